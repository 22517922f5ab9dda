/*
 * Loads the editor's built-in town map, point list and bundled quiz files from resources. The map
 * comes in two steps: loadEditorMapOutline reads the points and the picture header, and
 * decodeEditorMapPicture later decodes the picture from that header. loadEditorMap runs both in
 * order. pupilState passes quiz texts through the pupil's file encoding and back.
 */
#include "editor/editormap.h"

#include "quiz/quizrules.h"
#include "mappoints/mappicture.h"

#include <QFile>

namespace {

const QString pictureResource = QStringLiteral(":/map/map.jpg");

} // namespace

std::optional<EditorMapOutline> loadEditorMapOutline(QString *error)
{
    std::optional<PointMap> points = readPointMap(QStringLiteral(":/map/map-points.txt"), error);
    // The points are read first, so a bad point list stops the load before the picture is opened.
    if (!points)
        return std::nullopt;
    std::optional<JpegPicture> picture = readMapPictureHeader(pictureResource, error);
    if (!picture)
        return std::nullopt;
    EditorMapOutline outline { EditorMap(), std::move(*picture) };
    outline.map.points = std::move(*points);
    outline.map.size = outline.picture.size();
    return outline;
}

std::optional<QImage> decodeEditorMapPicture(const JpegPicture &picture, QString *error)
{
    return decodeMapPicture(picture, pictureResource, error);
}

std::optional<EditorMap> loadEditorMap(QString *error)
{
    std::optional<EditorMapOutline> outline = loadEditorMapOutline(error);
    if (!outline)
        return std::nullopt;
    std::optional<QImage> picture = decodeEditorMapPicture(outline->picture, error);
    if (!picture)
        return std::nullopt;
    outline->map.picture = std::move(*picture);
    return std::move(outline->map);
}

QuizFileBytes bundledQuizFiles()
{
    QuizFileBytes files;
    for (DataFile f : {DataFile::Questions, DataFile::Hints, DataFile::Answers}) {
        QFile in(QStringLiteral(":/bundled/") + QString::fromLatin1(dataFileName(f).data(), qsizetype(dataFileName(f).size())));
        // A file that cannot be opened leaves its slot as it was built, and the other files are
        // still read.
        if (in.open(QIODevice::ReadOnly))
            files[std::size_t(f)] = in.readAll();
    }
    return files;
}

QuizState pupilState(const QuizTexts &texts)
{
    QuizState state;
    // The state is built by encoding and then loading, not by copying fields, so it matches what
    // reading those bytes gives.
    loadQuiz(state, encodeQuiz(texts));
    return state;
}
