// The editor's map is loaded on a thread of its own that starts before the application object.
// This test starts it the same way, in main, and makes the application object only once the
// thread has read the outline, while it still decodes the picture: the thread has used Qt first.
#include "editor/editorstartup.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

QStringList warnings;

void keepWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // What Qt says of the thread the application object is made in.
    if (type != QtDebugMsg && type != QtInfoMsg && message.contains(QLatin1String("thread")))
        warnings << message;
}

std::unique_ptr<EditorMapLoading> loading;
std::optional<EditorMap> outline;
QString outlineError;

} // namespace

class TestEditorStartup : public QObject
{
    Q_OBJECT

private slots:
    // Qt's main thread is the first that uses Qt. Were it the loading thread, the application
    // object would be made on a thread Qt does not take for its main one, and its timers (the
    // editor's recovery copies among them) would not run as they should.
    void theApplicationObjectIsMadeOnQtsMainThread()
    {
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
        bool fired = false;
        QTimer::singleShot(0, this, [&fired] { fired = true; });
        QTRY_VERIFY(fired);
    }

    // The window is built from the outline and given the picture afterwards: both describe the
    // same map as reading it whole does.
    void theOutlineAndThePictureMakeTheMap()
    {
        QVERIFY2(outline, qPrintable(outlineError));
        QVERIFY(outline->picture.isNull());
        QString error;
        const std::optional<QImage> picture = loading->takePicture(&error);
        QVERIFY2(picture, qPrintable(error));
        const std::optional<EditorMap> whole = loadEditorMap(&error);
        QVERIFY2(whole, qPrintable(error));
        QCOMPARE(outline->size, whole->picture.size());
        QCOMPARE(picture->size(), outline->size);
        QCOMPARE(outline->points.points.size(), whole->points.points.size());
        QVERIFY(*picture == whole->picture);
    }
};

int main(int argc, char **argv)
{
    loading = std::make_unique<EditorMapLoading>();
    outline = loading->takeOutline(&outlineError);
    qInstallMessageHandler(keepWarnings);
    QApplication app(argc, argv);
    qInstallMessageHandler(nullptr);
    TestEditorStartup test;
    const int failed = QTest::qExec(&test, argc, argv);
    loading.reset();
    return failed;
}

#include "tst_editorstartup.moc"
