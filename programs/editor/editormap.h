#pragma once

#include "quiztexts/quiztexts.h"
#include "mapdecoder/jpegpicture.h"
#include "mappoints/pointmap.h"

#include <QImage>

#include <optional>

// The town map as the pupil's program shows it, with its point list and street graph: all
// three are built into the editor.
struct EditorMap
{
    QImage picture;
    PointMap points;
    // The picture's size, known from its header before the picture is decoded.
    QSize size;
};

std::optional<EditorMap> loadEditorMap(QString *error);

// The map in two steps: its point list and the picture's header (which gives the size), and then
// the picture decoded from that header's data, which takes the longer by far.
struct EditorMapOutline
{
    EditorMap map; // without its picture
    JpegPicture picture;
};
std::optional<EditorMapOutline> loadEditorMapOutline(QString *error);
std::optional<QImage> decodeEditorMapPicture(const JpegPicture &picture, QString *error);

// The bundled quiz, built into the editor as the program's data folder holds it.
QuizFileBytes bundledQuizFiles();

// The quiz as the pupil's program holds it after reading the files the editor would write.
QuizState pupilState(const QuizTexts &texts);
