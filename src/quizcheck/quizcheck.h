#pragma once

#include "mappoints/pointmap.h"
#include "quiz/ioerror.h"
#include "quiz/loader.h"
#include "quiz/quizstate.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <optional>
#include <string_view>

// Checks a folder of quiz data the way the program reads it: the core loader fills a QuizState,
// and every byte-level trap the loader passes over silently is reported with file, line and
// column. The task label's width needs a QGuiApplication for its font metrics.

// The translation context of every text the checker prints, for lupdate and for a program that
// shows the checker's findings: they come translated once the program has installed the
// checker's translation (installTranslations(app, "talvira-quizcheck")).
class QuizCheck
{
    Q_DECLARE_TR_FUNCTIONS(QuizCheck)
};

// Where in the quiz a problem lies, as the pupil's program reads the files: a task's text, one
// of its hint lines or a point of its route; the whole quiz when it lies in none of them.
struct QuizPlace
{
    enum Part { WholeQuiz, TaskText, HintLine, Route };
    Part part = WholeQuiz;
    int task = 0;  // 1 to 10; 0 for the whole quiz
    int index = 0; // the hint line (1 to 4) or the route point (1 to 16); 0 for the whole route

    friend bool operator==(const QuizPlace &, const QuizPlace &) = default;
};

struct Problem
{
    QString file;   // "mapo/vopr.txt", "mapo", the folder given, or the point list
    int line = 0;   // 0 when the problem is about the whole file
    int column = 0;
    QString message; // what follows from it and is left out is counted at its end
    QuizPlace place;
};

// The map's point list when none is given: the one installed beside the program, or for a
// program run from the build tree the one in the sources' assets/. None when neither is there;
// looked then holds the places tried.
std::optional<QString> findPointList(QStringList *looked = nullptr);

struct CheckReport
{
    QuizState state;
    std::optional<IoError> loadError;
    QList<bool> hintCut; // one per hint line: it was longer than hintLineCapacity bytes
    QList<Problem> problems;
    bool routesOnMap = false; // the routes were checked against the map's point list

    bool clean() const { return problems.isEmpty(); }
    // Tasks, hints and routes, then every problem; "No problems." only for a clean quiz whose
    // routes were checked on the map.
    QString text() const;
};

// folder is the working directory holding mapo, or the mapo folder itself.
CheckReport checkQuizFolder(const std::filesystem::path &folder, const PointMap *map = nullptr);
// The same findings on the three files' bytes in memory, each file named as in mapo/.
CheckReport checkQuizFiles(const QuizFileBytes &files, const PointMap *map = nullptr);

// Whether a data file's bytes are UTF-8 rather than Windows-1251, by the rule the checker reports
// by: valid UTF-8 sequences hold at least half of the bytes from 128 up. A byte-order mark at the
// start does not count.
bool looksLikeUtf8(std::string_view bytes);
