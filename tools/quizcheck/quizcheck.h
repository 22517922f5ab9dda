#pragma once

#include "mappoints/pointmap.h"
#include "quiz/ioerror.h"
#include "quiz/quizstate.h"

#include <QList>
#include <QString>

#include <filesystem>
#include <optional>

// Checks a folder of quiz data the way the program reads it: the core loader fills a QuizState,
// and every byte-level trap the loader passes over silently is reported with file, line and
// column. The task label's width needs a QGuiApplication for its font metrics.

struct Problem
{
    QString file;   // "mapo/vopr.txt", "mapo", the folder given, or the point list
    int line = 0;   // 0 when the problem is about the whole file
    int column = 0;
    QString message;
};

struct CheckReport
{
    QuizState state;
    std::optional<IoError> loadError;
    QList<bool> hintCut; // one per hint line: it was longer than hintLineCapacity bytes
    QList<Problem> problems;

    bool clean() const { return problems.isEmpty(); }
    QString text() const; // tasks, hints and routes, then every problem
};

// folder is the working directory holding mapo, or the mapo folder itself.
CheckReport checkQuizFolder(const std::filesystem::path &folder, const PointMap *map = nullptr);

