#include "editor/editormap.h"

#include "quiz/quizrules.h"
#include "mappoints/mappicture.h"

#include <QFile>

namespace {

const QString pictureResource = QStringLiteral(":/map/map.jpg");

} // namespace

std::optional<EditorMap> loadEditorMapOutline(QString *error)
{
    EditorMap map;
    std::optional<PointMap> points = readPointMap(QStringLiteral(":/map/map-points.txt"), error);
    if (!points)
        return std::nullopt;
    map.points = std::move(*points);
    const std::optional<QSize> size = readMapPictureSize(pictureResource, error);
    if (!size)
        return std::nullopt;
    map.size = *size;
    return map;
}

std::optional<QImage> decodeEditorMapPicture(QString *error)
{
    return readMapPicture(pictureResource, error);
}

std::optional<EditorMap> loadEditorMap(QString *error)
{
    std::optional<EditorMap> map = loadEditorMapOutline(error);
    if (!map)
        return std::nullopt;
    std::optional<QImage> picture = decodeEditorMapPicture(error);
    if (!picture)
        return std::nullopt;
    map->picture = std::move(*picture);
    return map;
}

QuizFileBytes bundledQuizFiles()
{
    QuizFileBytes files;
    for (DataFile f : {DataFile::Questions, DataFile::Hints, DataFile::Answers}) {
        QFile in(QStringLiteral(":/bundled/") + QString::fromLatin1(dataFileName(f).data(), qsizetype(dataFileName(f).size())));
        if (in.open(QIODevice::ReadOnly))
            files[std::size_t(f)] = in.readAll();
    }
    return files;
}

QuizState pupilState(const QuizTexts &texts)
{
    QuizState state;
    loadQuiz(state, encodeQuiz(texts));
    return state;
}
