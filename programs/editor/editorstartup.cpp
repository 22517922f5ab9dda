#include "editor/editorstartup.h"

#include "editor/editorwindow.h"
#include "editor/printcommand.h"
#include "editor/printdialog.h"

#include "i18n/translations.h"
#include "widgets/readerkeys.h"
#include "widgets/waylandmodal.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>
#include <utility>

EditorMapLoading::EditorMapLoading()
{
    m_loading = std::thread([this] {
        QString unused;
        try {
            m_map = loadEditorMap(&unused);
        } catch (...) {
            m_map.reset(); // read again by take(), where the failure is told
        }
    });
}

EditorMapLoading::~EditorMapLoading()
{
    wait();
}

void EditorMapLoading::wait()
{
    if (m_loading.joinable())
        m_loading.join();
}

std::optional<EditorMap> EditorMapLoading::take(QString *error)
{
    wait();
    if (m_map)
        return std::exchange(m_map, std::nullopt);
    return loadEditorMap(error);
}

int runEditor(ReaderApplication &app, EditorMapLoading &map, const QStringList &arguments,
              const std::function<void(EditorWindow &)> &shown)
{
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
    // Help and a wrong option end the program here, through exit(): the decoding is over by then.
    map.wait();
    parser.process(arguments);

    QString error;
    const std::optional<EditorMap> editorMap = map.take(&error);
    if (!editorMap) {
        QMessageBox::critical(nullptr, EditorWindow::tr("Talvira quiz editor"), error);
        return 1;
    }
    EditorWindow window(*editorMap, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/recovery"));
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
        if (!layout || !writeClassSetPdf(parser.value(pdf), texts, *editorMap, *layout, &error)) {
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
    if (shown)
        shown(window);
    QTimer::singleShot(0, &window, [&window, folder, error = reading.error] {
        if (!error.isEmpty())
            window.openFolder(folder); // tells why, over the window
        else
            window.offerRecovery(folder);
    });
    return app.exec();
}
