// A class set printed as the teacher prints it: Ctrl+P in the editor, the desktop's print dialog,
// a CUPS printer that writes PDF files; what comes out is the set the PDF export writes.
#include "editorfixture.h"
#include "printfixture.h"

#include "editor/printdialog.h"
#include "editor/recentquizzes.h"
#include "support/modalwatch.h"

#include <QComboBox>
#include <QPrintDialog>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <pwd.h>
#include <unistd.h>

namespace {

// Where cups-pdf writes: ~/PDF of the printing user as the password database names it.
QDir cupsPdfFolder()
{
    const passwd *user = getpwuid(getuid());
    return QDir(QString::fromLocal8Bit(user ? user->pw_dir : qgetenv("HOME").constData()) + QStringLiteral("/PDF"));
}

QStringList pdfsNamed(const QDir &folder, const QString &start)
{
    QStringList found;
    for (const QString &name : folder.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name))
        if (name.startsWith(start))
            found << folder.filePath(name);
    return found;
}

} // namespace

class TestCupsPrint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        editorSettings().clear();
        if (!qEnvironmentVariableIsSet("CUPS_SERVER"))
            QSKIP("no CUPS server of the test's own: run through cups-session.sh");
    }

    // The worksheets and the answer key come out as two print jobs, each with the pages the
    // PDF export writes for the same layout, from the layout the teacher chose last time.
    void printsThroughTheDesktopsPrintDialog()
    {
        PrintLayout layout;
        layout.tasksPerSheet = 2;
        layout.colour = false;
        layout.answerKeyApart = true;
        storePrintLayout(layout);

        QTemporaryDir parent;
        const QString name = QStringLiteral("Marshruty-%1").arg(QCoreApplication::applicationPid());
        const QString folder = QDir(parent.path()).filePath(name);
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/mapo")));
        for (const char *file : {"vopr.txt", "pods.txt", "ob.txt"}) {
            QFile out(folder + QStringLiteral("/mapo/") + QString::fromLatin1(file));
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(bundledFile(QString::fromLatin1(file)));
        }
        QTemporaryDir recovery;
        EditorWindow w(editorMap(), recovery.path());
        QVERIFY(w.openFolder(folder));
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));

        const QDir output = cupsPdfFolder();
        QVERIFY(pdfsNamed(output, name).isEmpty());
        QString printerShown;
        bool layoutOffered = false;
        ModalWatch watch([&](QWidget *modal) {
            auto *dialog = qobject_cast<QPrintDialog *>(modal);
            if (!dialog)
                return;
            layoutOffered = dialog->findChild<PrintLayoutWidget *>() != nullptr;
            auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
            QVERIFY(printers);
            printers->setFocus();
            QTest::keyClicks(printers, QStringLiteral("TalviraTest"));
            printerShown = printers->currentText();
            QTimer::singleShot(0, dialog, [dialog] { QTest::keyClick(dialog, Qt::Key_Return); });
        });
        QTest::keyClick(&w, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(watch.seen(), 1);
        QCOMPARE(printerShown, QStringLiteral("TalviraTest"));
        QVERIFY(layoutOffered);

        // cups-pdf names a job's file after its title: the quiz's name, then the key's.
        QTRY_COMPARE_WITH_TIMEOUT(pdfsNamed(output, name).size(), 2, 90000);
        const QStringList printed = pdfsNamed(output, name);
        QTemporaryDir direct;
        QString error;
        const std::optional<QStringList> exported = writeClassSetPdf(direct.filePath(name + QStringLiteral(".pdf")), quiz(w).texts(),
                                                                     editorMap(), layout, &error);
        QVERIFY2(exported, qPrintable(error));
        // The key's title is the quiz's name and more, so it sorts after the worksheets.
        QTRY_COMPARE_WITH_TIMEOUT(pdfPages(printed[0]), pdfPages(exported->at(0)), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(pdfPages(printed[1]), pdfPages(exported->at(1)), 20000);
        QVERIFY(pdfPages(printed[0]) > 1);
        for (const QString &file : printed)
            QFile::remove(file);
    }
};

QTEST_MAIN(TestCupsPrint)
#include "tst_cupsprint.moc"
