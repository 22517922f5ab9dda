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
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <utility>

EditorMapLoading::EditorMapLoading() : m_outline(m_outlineRead.get_future())
{
    // Qt takes the first thread that uses it for its main thread, the one the application object
    // must be made in; the loading thread uses Qt at once, so this thread has to come first.
    QThread::currentThread();
    m_loading = std::jthread([this] {
        // A failure is read again by the take functions, where it is told.
        QString unused;
        std::optional<EditorMapOutline> outline;
        try {
            outline = loadEditorMapOutline(&unused);
        } catch (...) {
            outline.reset();
        }
        m_outlineRead.set_value(outline ? std::optional(outline->map) : std::nullopt);
        try {
            if (outline)
                m_picture = decodeEditorMapPicture(outline->picture, &unused);
        } catch (...) {
            m_picture.reset();
        }
    });
}

void EditorMapLoading::wait()
{
    if (m_loading.joinable())
        m_loading.join();
}

std::optional<EditorMap> EditorMapLoading::takeOutline(QString *error)
{
    if (std::optional<EditorMap> outline = m_outline.valid() ? m_outline.get() : std::nullopt)
        return outline;
    if (std::optional<EditorMapOutline> outline = loadEditorMapOutline(error))
        return std::move(outline->map);
    return std::nullopt;
}

std::optional<QImage> EditorMapLoading::takePicture(QString *error)
{
    wait();
    if (m_picture)
        return std::exchange(m_picture, std::nullopt);
    if (const std::optional<EditorMapOutline> outline = loadEditorMapOutline(error))
        return decodeEditorMapPicture(outline->picture, error);
    return std::nullopt;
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
    const QCommandLineOption help = parser.addHelpOption();
    parser.setApplicationDescription(EditorWindow::tr("Makes and changes the quizzes of Talvira by clicking the routes on the map."));
    parser.addPositionalArgument(QStringLiteral("folder"), EditorWindow::tr("The quiz folder: the folder that holds mapo."),
                                 QStringLiteral("[FOLDER]"));
    const QCommandLineOption pdf(QStringLiteral("pdf"),
                                 EditorWindow::tr("Write the worksheets and the answer key of the quiz to a PDF file and end."),
                                 QStringLiteral("FILE"));
    parser.addOption(pdf);
    addPrintLayoutOptions(parser);
    if (!parser.parse(arguments) || parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        // Qt tells the help or the wrong option and ends the program through exit(), which must
        // not come while the map is being decoded.
        map.wait();
        parser.process(arguments);
    }

    QString error;
    std::optional<EditorMap> editorMap = map.takeOutline(&error);
    const auto takePicture = [&] {
        std::optional<QImage> picture = map.takePicture(&error);
        if (picture)
            editorMap->picture = std::move(*picture);
        return picture.has_value();
    };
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
        if (!takePicture()) {
            std::fprintf(stderr, "talvira-editor: %s\n", qPrintable(error));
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
    if (!takePicture()) {
        QMessageBox::critical(nullptr, EditorWindow::tr("Talvira quiz editor"), error);
        return 1;
    }
    window.showMapPicture();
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
