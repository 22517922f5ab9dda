/*
 * Command-line front end of the quiz checker. It parses the folder and its options, then loads the
 * map's point list when one is given or installed. It runs checkQuizFolder on the folder, prints
 * the report, and can draw each task's route onto the map picture. The exit status follows the
 * help text: 0 clean, 1 problems found, 2 when arguments, the point list or the drawing fail.
 */
#include "mapdecoder/mappicture.h"
#include "mappoints/routedrawing.h"
#include "quizcheck/quizcheck.h"

#include "quiz/loader.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// The installed program's map picture and point list, found from this executable's folder so
// that any installation prefix works.
QString installedPointsFile()
{
    // The macro is a string literal that is pasted between the two others, so the relative part is
    // joined at compile time; cleanPath then removes any "." and ".." segments.
    return QDir::cleanPath(QCoreApplication::applicationDirPath()
                           + QStringLiteral("/" TALVIRA_MAP_DIR_FROM_BIN "/map-points.txt"));
}

QString pictureName(int task)
{
    // Two digits with zero fill: task 3 gives task03.png, so the files sort in task order.
    return QStringLiteral("task%1.png").arg(task, 2, 10, QLatin1Char('0'));
}

bool drawRoutes(const CheckReport &report, const PointMap &map, const QString &pointsFile, const QString &outDir,
                QTextStream &out, QString *error)
{
    // map.jpg is looked for in whatever folder holds the point list, default or given.
    const QString mapFile = QFileInfo(pointsFile).dir().filePath(QStringLiteral("map.jpg"));
    const std::optional<QImage> picture = readMapPicture(mapFile, error);
    if (!picture)
        return false;
    const QDir dir(outDir);
    // mkpath(".") creates the folder along with any missing parents, and it succeeds when the
    // folder already exists.
    if (!dir.mkpath(QStringLiteral("."))) {
        *error = QStringLiteral("cannot make the folder %1").arg(outDir);
        return false;
    }
    // Light compression: zlib's default level takes three times as long for 7 % smaller files.
    for (int k = 1; k <= taskCount; ++k)
        if (!drawRoute(*picture, map, report.state, k).image.save(dir.filePath(pictureName(k)), "PNG", 80)) {
            *error = QStringLiteral("cannot write %1").arg(dir.filePath(pictureName(k)));
            return false;
        }
    // The first file is printed with its full path and the last by name alone, since both lie in
    // the same folder.
    out << "Routes drawn on the map: " << dir.filePath(pictureName(1)) << " to " << pictureName(taskCount) << "\n";
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    // This must be set before QGuiApplication is constructed, because the platform plugin is
    // chosen then; offscreen lets the checker run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's platform start looks into the runtime folder and warns when XDG_RUNTIME_DIR is unset
    // (root in a plain shell, cron); the checker opens no window, so an empty private one serves.
    std::optional<QTemporaryDir> runtimeDir;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        // runtimeDir lives until main returns, so the directory exists for the whole run and is
        // removed at the end.
        runtimeDir.emplace();
        if (runtimeDir->isValid())
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir->path()));
    }
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Reads a quiz folder as the program does and reports every problem with file, line and column.\n"
        "Exit status: 0 when the quiz is clean, 1 when a problem was found, 2 when the checker could not run.");
    parser.addHelpOption();
    parser.addOption({"points",
                      "The map's point list; the street graph map-graph.txt and the map picture map.jpg are read "
                      "beside it. Default: "
                          + installedPointsFile(),
                      "file"});
    parser.addOption({"draw", "Draws each task's route on the map into task01.png to task10.png in this folder.", "folder"});
    parser.addPositionalArgument("FOLDER", "The folder holding mapo (where the program is started), or mapo itself.");
    // process itself handles --help and unparsable options by printing and ending the program.
    parser.process(app);
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (parser.positionalArguments().size() != 1) {
        err << parser.helpText();
        return 2;
    }
    const QString pointsFile = parser.isSet("points") ? parser.value("points") : installedPointsFile();
    std::optional<PointMap> map;
    QString error;
    // A list given with --points must load, or the run fails. The default list is used only when
    // it exists; without it, routes are checked without a map.
    if (parser.isSet("points") || QFileInfo::exists(pointsFile)) {
        map = readPointMap(pointsFile, &error);
        if (!map) {
            err << "talvira-quizcheck: " << error << "\n";
            return 2;
        }
    }
    const std::filesystem::path dir(QFile::encodeName(parser.positionalArguments().first()).toStdString());
    // encodeName turns the folder name into the local 8-bit encoding the filesystem uses.
    const CheckReport report = checkQuizFolder(dir, map ? &*map : nullptr);
    out << report.text();
    if (!map)
        out << "Routes not checked against the map: there is no point list at " << pointsFile
            << "; give one with --points.\n";
    if (parser.isSet("draw")) {
        if (!map)
            error = QStringLiteral("cannot draw the routes without the map's point list (--points)");
        // The short-circuit keeps drawRoutes, and the *map dereference, from running when there is
        // no map.
        if (!map || !drawRoutes(report, *map, pointsFile, parser.value("draw"), out, &error)) {
            // Flushing stdout first makes the report appear before the error when both streams go
            // to one terminal.
            out.flush();
            err << "talvira-quizcheck: " << error << "\n";
            return 2;
        }
    }
    return report.clean() ? 0 : 1;
}
