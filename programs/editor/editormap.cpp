#include "editor/editormap.h"

#include "quiz/quizrules.h"
#include "mapdecoder/mappicture.h"

#include <QFile>

std::optional<EditorMap> loadEditorMap(QString *error)
{
    EditorMap map;
    const std::optional<QImage> picture = readMapPicture(QStringLiteral(":/map/map.jpg"), error);
    if (!picture)
        return std::nullopt;
    map.picture = *picture;
    std::optional<PointMap> points = readPointMap(QStringLiteral(":/map/map-points.txt"), error);
    if (!points)
        return std::nullopt;
    map.points = std::move(*points);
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
