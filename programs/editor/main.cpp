#include "editor/editorwindow.h"
#include "editor/printcommand.h"
#include "editor/printdialog.h"

#include "i18n/translations.h"
#include "widgets/readerkeys.h"
#include "widgets/waylandmodal.h"
#include "widgets/windowsystem.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    chooseWindowSystem();
    ReaderApplication app(argc, argv);
    installWaylandModal(app);
    QApplication::setApplicationName(QStringLiteral("talvira-editor"));
    QApplication::setOrganizationName(QString());
    QApplication::setDesktopFileName(QStringLiteral("io.github.talvira.TalviraEditor"));
    QIcon icon;
    for (int size : {TALVIRA_ICON_SIZES})
        icon.addFile(QStringLiteral(":/icon/hicolor/%1x%1/apps/talvira-editor.png").arg(size));
    QApplication::setWindowIcon(icon);
    installTranslations(app, QStringLiteral("talvira-editor"));
    // The checker's findings and the route drawings in the same language.
    installTranslations(app, QStringLiteral("talvira-quizcheck"));
    QApplication::setApplicationDisplayName(EditorWindow::tr("Talvira quiz editor"));

    QCommandLineParser parser;
    parser.setApplicationDescription(EditorWindow::tr("Makes and changes the quizzes of Talvira by clicking the routes on the map."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("folder"), EditorWindow::tr("The quiz folder: the folder that holds mapo."),
                                 QStringLiteral("[FOLDER]"));
    const QCommandLineOption pdf(QStringLiteral("pdf"),
                                 EditorWindow::tr("Write the worksheets and the answer key of the quiz to a PDF file and end."),
                                 QStringLiteral("FILE"));
    parser.addOption(pdf);
    addPrintLayoutOptions(parser);
    parser.process(app);

    QString error;
    const std::optional<EditorMap> map = loadEditorMap(&error);
    if (!map) {
        QMessageBox::critical(nullptr, EditorWindow::tr("Talvira quiz editor"), error);
        return 1;
    }
    EditorWindow window(*map, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/recovery"));
    const QStringList folders = parser.positionalArguments();
    const QString folder = folders.value(0);
    if (parser.isSet(pdf)) {
        // From a terminal: what goes wrong is told there, not in a message box.
        if (const QuizReading r = folder.isEmpty() ? QuizReading() : readQuizFolder(folder); !r.error.isEmpty()) {
            std::fprintf(stderr, "talvira-editor: %s\n", qPrintable(r.error));
            return 1;
        }
        const std::optional<PrintLayout> layout = printLayoutFromOptions(parser, PrintLayout{}, &error);
        const QuizTexts texts = folder.isEmpty() ? readQuizBytes(bundledQuizFiles()).texts : readQuizFolder(folder).texts;
        if (!layout || !writeClassSetPdf(parser.value(pdf), texts, *map, *layout, &error)) {
            std::fprintf(stderr, "talvira-editor: %s\n", qPrintable(error));
            return 1;
        }
        return 0;
    }
    // A folder that cannot be read leaves the bundled quiz on show, with the message why.
    const QuizReading reading = folder.isEmpty() ? QuizReading() : readQuizFolder(folder);
    if (folder.isEmpty() ? !window.openLastQuiz() : (!reading.error.isEmpty() || !window.openFolder(folder)))
        window.newFromBundled();
    window.show();
    QTimer::singleShot(0, &window, [&window, folder, error = reading.error] {
        if (!error.isEmpty())
            window.openFolder(folder); // tells why, over the window
        else
            window.offerRecovery(folder);
    });
    return app.exec();
}
