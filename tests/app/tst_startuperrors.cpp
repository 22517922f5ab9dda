#include "support/formfixture.h"

#include "app/application.h"
#include "mapview/imagecontrol.h"
#include "mapview/mapview.h"
#include "mapview/scrollbox.h"

#include <QDirIterator>
#include <QFile>
#include <QMessageBox>
#include <QRegularExpression>
#include <QResource>

class TestStartupErrors : public QObject
{
    Q_OBJECT
private slots:
    void unreadableMapHeaderIsFatal();
    void mapThatFailsToDecodeIsShownOnce();
    void builtInFilesAreStoredAsTheyAre();
};

namespace {

struct SeenBox
{
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Closes every message box that comes up, remembering the last one.
std::function<void(QWidget *)> closeBoxes(SeenBox &seen)
{
    return [&seen](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            seen.title = box->windowTitle();
            seen.text = box->text();
            seen.icon = box->icon();
        }
        modal->close();
    };
}

} // namespace

// A map picture whose header cannot be read ends the program before its window exists.
void TestStartupErrors::unreadableMapHeaderIsFatal()
{
    SeenBox seen;
    ModalWatch boxes(closeBoxes(seen));
    bool shown = false;
    const int code = runTalvira(*static_cast<Application *>(qApp), QByteArray("GIF89a, no picture"),
                                [&](TForm1 &) { shown = true; });
    QCOMPARE(code, 1);
    QVERIFY(!shown);
    QCOMPARE(boxes.seen(), 1);
    QCOMPARE(seen.title, QStringLiteral("Application Error"));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    static const QRegularExpression pattern(
        QStringLiteral("^Exception EJPEG in module tst_startuperrors at [0-9A-F]{8,16}\\.\\nJPEG error #\\d+\\.$"));
    QVERIFY2(pattern.match(seen.text).hasMatch(), qPrintable(seen.text));
}

// The picture fails inside its first paint; the box comes once the paint is over, and the map
// stays black without a second box however often it is painted again.
void TestStartupErrors::mapThatFailsToDecodeIsShownOnce()
{
    QFile file(QStringLiteral(TESTJPEG_DIR "/corrupt-scan.jpg"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QuizFolder folder;
    folder.enter();
    SeenBox seen;
    ModalWatch boxes(closeBoxes(seen));
    TForm1 form(*JpegPicture::fromData(file.readAll()));
    form.showCentred();
    QTRY_COMPARE(boxes.seen(), 1);
    form.ScrollBox1->setPositions(0, 0);
    form.resize(form.size() + QSize(50, 50));
    form.repaint();
    runWaitingEvents(); // what could bring a second box, which must not come
    QCOMPARE(boxes.seen(), 1);
    QCOMPARE(seen.title, static_cast<Application *>(qApp)->title());
    QVERIFY2(seen.text.startsWith(QStringLiteral("JPEG error #")) && seen.text.endsWith(u'.'), qPrintable(seen.text));
    QVERIFY(form.Image1->isDecoded());
    QCOMPARE(form.activationCount(), 1);
}

// The quiz reads its map, glyphs, icons and the town's lists while it starts. A compressed one
// would bring the decompressor's code into the quiz's memory for it, a quarter of a megabyte, and
// the map would be copied out of the program rather than read where it lies.
void TestStartupErrors::builtInFilesAreStoredAsTheyAre()
{
    QStringList seen;
    QDirIterator files(QStringLiteral(":/"), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (path.startsWith(QLatin1String(":/qt-project.org/")))
            continue; // Qt's own, never read by the quiz
        seen << path;
        QVERIFY2(QResource(path).compressionAlgorithm() == QResource::NoCompression, qPrintable(path));
    }
    for (const char *expected : {":/map.jpg", ":/town/map-points.txt", ":/town/map-graph.txt", ":/glyphs/task.bmp"})
        QVERIFY2(seen.contains(QLatin1String(expected)), expected);
}

TALVIRA_WINDOW_TEST_MAIN(TestStartupErrors)

#include "tst_startuperrors.moc"
