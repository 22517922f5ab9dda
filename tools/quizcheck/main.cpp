#include "quizcheck.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's platform start looks into the runtime folder and warns when XDG_RUNTIME_DIR is unset
    // (root in a plain shell, cron); the checker opens no window, so an empty private one serves.
    std::optional<QTemporaryDir> runtimeDir;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        runtimeDir.emplace();
        if (runtimeDir->isValid())
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir->path()));
    }
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Reads a quiz folder as the program does and reports every problem.");
    parser.addHelpOption();
    parser.addOption({"points", "The generator's point list (map-graph.txt is read beside it).", "file"});
    parser.addPositionalArgument("DIR", "The working directory holding mapo, or the mapo folder.");
    parser.process(app);
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (parser.positionalArguments().size() != 1) {
        err << parser.helpText();
        return 2;
    }
    std::optional<PointMap> map;
    if (parser.isSet("points")) {
        QString error;
        map = readPointMap(parser.value("points"), &error);
        if (!map) {
            err << "talvira-quizcheck: " << error << "\n";
            return 2;
        }
    }
    const std::filesystem::path dir(QFile::encodeName(parser.positionalArguments().first()).toStdString());
    const CheckReport report = checkQuizFolder(dir, map ? &*map : nullptr);
    out << report.text();
    return report.clean() ? 0 : 1;
}
