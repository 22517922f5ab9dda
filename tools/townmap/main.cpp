/*
 * Command-line generator that builds the town once and writes every derived file from it. The
 * order is: check the grid, write the quiz files and street graph, then render the map. After that
 * it checks the numerals and street names, writes the point list with numeral positions, and
 * writes the JPEG, glyph bitmaps and icons. Any fault or write failure throws, and is reported as
 * one message on stderr with exit code 1. Files written before the failure are left in place.
 */
#include "townmap/editoricon.h"
#include "townmap/glyphs.h"
#include "townmap/jpegwriter.h"
#include "townmap/plancheck.h"
#include "townmap/quizfiles.h"
#include "townmap/render.h"
#include "townmap/town.h"
#include "townmap/townpoints.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <exception>

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    // Creates the parent folder first. Truncating means a shorter new file leaves none of the old
    // bytes, and a short write counts as failure.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error(("cannot write " + path).toStdString());
}

void writeIcons(const QString &assets)
{
    writeFile(assets + "/icon/talvira.ico", icoFile());
    // One folder per icon size. The editor PNG shares it, so a single mkpath covers both.
    for (int size : {TALVIRA_ICON_SIZES}) {
        const QString path = QStringLiteral("%1/icon/hicolor/%2x%2/apps/talvira.png").arg(assets).arg(size);
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (!iconPicture(size).save(path, "PNG"))
            throw std::runtime_error(("cannot write " + path).toStdString());
        const QString editor = QStringLiteral("%1/icon/hicolor/%2x%2/apps/talvira-editor.png").arg(assets).arg(size);
        if (!editorIconPicture(size).save(editor, "PNG"))
            throw std::runtime_error(("cannot write " + editor).toStdString());
    }
}

} // namespace

int main(int argc, char *argv[])
{
    // Must be set before the application object exists, so the program renders without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Writes the town map of Берестань, its point list, the quiz and the button pictures.");
    parser.addHelpOption();
    parser.addOption({"assets", "Folder for the map, point list, glyphs and icon.", "dir", "assets"});
    parser.addOption({"data", "Folder for vopr.txt, pods.txt and ob.txt.", "dir", "data/mapo"});
    parser.addOption({"quiz-only", "Write only the quiz files and the point list without picture positions."});
    parser.addOption({"quality", "JPEG quality; without it the one nearest the usual file size.", "n"});
    parser.process(app);
    const QString assets = parser.value("assets");
    const QString data = parser.value("data");
    QTextStream out(stdout);
    try {
        const Town town = buildTown();
        // Grid faults stop the run before any file is written.
        if (const QStringList faults = gridFaults(town); !faults.isEmpty())
            throw std::runtime_error(faults.join(u'\n').toStdString());
        const QuizFiles quiz = quizFiles(town);
        writeFile(data + "/vopr.txt", quiz.questions);
        writeFile(data + "/pods.txt", quiz.hints);
        writeFile(data + "/ob.txt", quiz.answers);
        writeFile(assets + "/map-graph.txt", streetGraphText(townPointMap(town, nullptr)));
        // In quiz-only mode nothing is rendered, so the point list goes out without numeral
        // positions.
        if (parser.isSet("quiz-only")) {
            writeFile(assets + "/map-points.txt", pointListText(townPointMap(town, nullptr)));
            return 0;
        }
        const RenderedMap map = renderMap(town);
        for (const QString &warning : map.warnings)
            out << "warning: " << warning << "\n";
        out.flush();
        // Placement faults abort only after the quiz files and graph have already been written.
        if (const QStringList faults = numeralFaults(town, map) + streetNameFaults(town, map); !faults.isEmpty())
            throw std::runtime_error(faults.join(u'\n').toStdString());
        const NumeralStance stance = numeralStance(town, map);
        writeFile(assets + "/map-points.txt", pointListText(townPointMap(town, &map)));
        QByteArray jpeg;
        // An explicit --quality is used as given, and text that is not a number becomes 0 through
        // toInt. Otherwise the search fills jpeg, which is why it is only encoded below when still
        // empty.
        const int quality = parser.isSet("quality") ? parser.value("quality").toInt()
                                                    : qualityNearSize(map.image, mapJpegTargetBytes, &jpeg);
        if (jpeg.isEmpty())
            jpeg = encodeJpeg(map.image, quality);
        writeFile(assets + "/map.jpg", jpeg);
        for (const PixelArt &art : buttonGlyphs())
            writeFile(assets + "/glyphs/" + art.file, bmpFile(art));
        writeIcons(assets);
        out << "points " << town.points.size() << ", streets " << town.streets.size() << ", tasks "
            << town.tasks.size() << "\nnumerals up-right of their dot " << stance.upRight << " (of "
            << stance.upRightCorners << " points where that is a corner), elsewhere "
            << stance.elsewhere << "; gap median " << stance.medianGap << " px, largest " << stance.largestGap
            << " px\nmap.jpg quality " << quality << ", " << jpeg.size() << " bytes\n";
    } catch (const std::exception &e) {
        std::fprintf(stderr, "talvira-townmap: %s\n", e.what());
        return 1;
    }
    return 0;
}
