#pragma once

#include <QList>
#include <QPageLayout>
#include <QRect>
#include <QRectF>
#include <QString>

#include <optional>

class QPrinter;
struct EditorMap;
struct QuizTexts;

// How a class set is laid out on paper: the teacher's choices, remembered between runs.
struct PrintLayout
{
    int tasksPerSheet = 1; // 1, 2 or 4
    bool hints = false;    // the task's hint lines under its text
    bool nameLine = true;  // a line for the pupil's name and class on each worksheet
    bool colour = true;    // false: greys only, for a black-and-white printer
    bool answerKeyApart = false; // the answer key as a print job or file of its own

    friend bool operator==(const PrintLayout &, const PrintLayout &) = default;
};

// What went where, in millimetres from the paper's top-left corner: each map's frame, the part
// of the town map it shows, and the box of every numeral and route badge printed on it.
struct PrintedMark
{
    int number = 0;
    QRectF box;
};

struct PrintedMap
{
    int task = 0;
    QRectF frame;
    QRect mapArea;        // in map pixels
    double mmPerMapPixel = 0;
    QList<PrintedMark> numerals; // the map's point numbers, as printed
    QList<PrintedMark> badges;   // the route's order on an answer page: 1, 2, ...
    int crowded = 0;             // numerals and badges that found no place clear of the others
};

struct PrintedSheet
{
    QPageLayout::Orientation orientation = QPageLayout::Landscape;
    bool answerKey = false;
    QList<PrintedMap> maps;
};

enum class PrintPart { Worksheets, AnswerKey, Both };

// The smallest height of a printed numeral or badge number, so that a pupil reads it at arm's length.
inline constexpr double smallestNumeralMm = 3.0;

// Prints the worksheets of every task that has a text or a route, the answer key, or both (the
// key after the worksheets), tasksPerSheet to a sheet, each sheet turned to suit its maps; a task
// whose map would crowd its numerals into each other in a quarter of a sheet gets half a sheet,
// and one still crowded there a sheet of its own. The
// printer's paper size is kept; its orientation and margins are set here. None when the printer
// or file cannot be written to.
std::optional<QList<PrintedSheet>> printQuizSet(QPrinter &printer, const QuizTexts &texts, const EditorMap &map,
                                                const PrintLayout &layout, PrintPart part = PrintPart::Both);

// The PDF file offered for a quiz: named after its folder and kept in it; for a quiz not yet
// saved, in the documents folder under the name given.
QString offeredPdfFile(const QString &quizFolder, const QString &unsavedName);
// The file of the answer key beside the worksheets' file, named with the words given.
QString answerKeyFile(const QString &worksheetsFile, const QString &answerKeyWords);
// Why file cannot be written, for the teacher; empty when it can be. Leaves no file behind.
QString pdfFileProblem(const QString &file);
