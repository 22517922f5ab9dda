/*
 * Runs the quiz checker from the command line without opening a window. With --fix it first
 * rewrites the folder's files; it then finds and reads the map's point list, checks the folder
 * against it and prints the report. With --draw it also writes a picture of each task's route. The
 * exit status is 0 for a clean quiz, 1 when problems were found, and 2 when a step could not be
 * done, including when no point list was found.
 */
#include "i18n/translations.h"
#include "mappoints/mappicture.h"
#include "mappoints/routedrawing.h"
#include "quiz/loader.h"
#include "quizcheck/quizcheck.h"
#include "quizcheck/quizfix.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

QString pictureName(int task)
{
    // Numbers are padded to two digits, so task 3 gives task03.png.
    return QStringLiteral("task%1.png").arg(task, 2, 10, QLatin1Char('0'));
}

bool drawRoutes(const CheckReport &report, const PointMap &map, const QString &pointsFile, const QString &outDir,
                QTextStream &out, QString *error)
{
    // The map picture is read from the point list's folder.
    const QString mapFile = QFileInfo(pointsFile).dir().filePath(QStringLiteral("map.jpg"));
    const std::optional<QImage> picture = readMapPicture(mapFile, error);
    if (!picture)
        return false;
    const QDir dir(outDir);
    // mkpath(".") makes outDir and any missing parent folders, and succeeds when they already
    // exist.
    if (!dir.mkpath(QStringLiteral("."))) {
        *error = QuizCheck::tr("cannot make the folder %1").arg(outDir);
        return false;
    }
    // Light compression: zlib's default level takes three times as long for 7 % smaller files.
    for (int k = 1; k <= taskCount; ++k)
        if (!drawRoute(*picture, map, report.state, k).image.save(dir.filePath(pictureName(k)), "PNG", 80)) {
            *error = QuizCheck::tr("cannot write %1").arg(dir.filePath(pictureName(k)));
            // The first picture that cannot be written stops the drawing; pictures already written
            // stay.
            return false;
        }
    // The first file is named with its folder and the last by name only.
    out << QuizCheck::tr("Routes drawn on the map: %1 to %2").arg(dir.filePath(pictureName(1)), pictureName(taskCount))
        << "\n";
    return true;
}

void setUpOptions(QCommandLineParser &parser)
{
    parser.setApplicationDescription(
        QuizCheck::tr("Reads a quiz folder as the program does and reports every problem with file, line and column.\n"
                      "Exit status: 0 when the quiz is clean, 1 when a problem was found, 2 when the checker could not "
                      "do its work (the routes not checked on the map included)."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("points"),
                      QuizCheck::tr("The map's point list map-points.txt (each point's number with its place and "
                                    "streets); the street graph map-graph.txt and the map picture map.jpg are read "
                                    "beside it. Without it the program's own list is used."),
                      QuizCheck::tr("file")});
    parser.addOption({QStringLiteral("draw"),
                      QuizCheck::tr("Draws each task's route on the map into task01.png to task10.png in this folder."),
                      QuizCheck::tr("folder")});
    parser.addOption({QStringLiteral("fix"),
                      QuizCheck::tr("Before checking, rewrites files saved in UTF-8 or with Linux line ends (LF) in "
                                    "Windows-1251 with Windows line ends (CR LF), keeping each original beside it as "
                                    "NAME.orig.txt.")});
    parser.addPositionalArgument(QuizCheck::tr("FOLDER"),
                                 QuizCheck::tr("The folder holding mapo (where the program is started), or mapo itself."));
}

} // namespace

int main(int argc, char *argv[])
{
    // The offscreen platform lets QGuiApplication start where there is no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's platform start looks into the runtime folder and warns when XDG_RUNTIME_DIR is unset
    // (root in a plain shell, cron); the checker opens no window, so an empty private one serves.
    std::optional<QTemporaryDir> runtimeDir;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        runtimeDir.emplace();
        // If no temporary folder could be made, the variable stays unset; runtimeDir keeps the
        // folder until main returns, and QTemporaryDir removes it then.
        if (runtimeDir->isValid())
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir->path()));
    }
    QGuiApplication app(argc, argv);
    installTranslations(app, QStringLiteral("talvira-quizcheck"));
    QCommandLineParser parser;
    setUpOptions(parser);
    // process handles --help and unknown options itself and exits the program.
    parser.process(app);
    QTextStream out(stdout);
    QTextStream err(stderr);
    // Exactly one folder must be given; otherwise the help text goes to stderr and the exit status
    // is 2.
    if (parser.positionalArguments().size() != 1) {
        err << parser.helpText();
        return 2;
    }
    // encodeName turns the argument into a file name in the local 8-bit encoding for
    // std::filesystem.
    const std::filesystem::path dir(QFile::encodeName(parser.positionalArguments().first()).toStdString());
    // Fixing comes before the check, so the check sees the rewritten files.
    if (parser.isSet(QStringLiteral("fix"))) {
        const FixReport fix = fixQuizFolder(dir);
        out << fix.text();
        if (!fix.error.isEmpty()) {
            // stdout is flushed first so the fix report appears before the error when both go to
            // one terminal.
            out.flush();
            err << "talvira-quizcheck: " << fix.error << "\n";
            return 2;
        }
    }
    QStringList looked;
    const std::optional<QString> pointsFile =
        parser.isSet(QStringLiteral("points")) ? parser.value(QStringLiteral("points")) : findPointList(&looked);
    std::optional<PointMap> map;
    QString error;
    if (pointsFile) {
        // A point list that was given or found but cannot be read ends the run with status 2.
        map = readPointMap(*pointsFile, &error);
        if (!map) {
            err << "talvira-quizcheck: " << error << "\n";
            return 2;
        }
    }
    // Without a map the check still runs, with no map to check the routes against.
    const CheckReport report = checkQuizFolder(dir, map ? &*map : nullptr);
    out << report.text();
    if (!map) {
        // Last, where a teacher looks for the verdict: a quiz whose routes are unchecked is not clean.
        out << QuizCheck::tr("The routes were not checked on the map: the map's point list was not found (looked for "
                             "%1); give it with --points FILE.")
                   .arg(looked.join(QStringLiteral(", ")))
            << "\n";
        // An unchecked map gives status 2 even when the report is clean.
        return 2;
    }
    // Drawing needs the map, so it runs only after the map checks, and after the report is
    // printed.
    if (parser.isSet(QStringLiteral("draw")) && !drawRoutes(report, *map, *pointsFile, parser.value(QStringLiteral("draw")), out, &error)) {
        out.flush();
        err << "talvira-quizcheck: " << error << "\n";
        return 2;
    }
    // With everything checked, clean() alone decides between 0 and 1.
    return report.clean() ? 0 : 1;
}
