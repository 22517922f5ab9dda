#pragma once

#include "townmap/town.h"

#include <QByteArray>
#include <QString>

// The three data files of the quiz, as Windows-1251 text with CR LF line ends.
struct QuizFiles
{
    QByteArray questions; // vopr.txt
    QByteArray hints;     // pods.txt
    QByteArray answers;   // ob.txt
};

// Throws std::runtime_error when a text cannot be written in Windows-1251, a hint line is longer
// than 60 bytes, or a task text is wider than the task label shows.
QuizFiles quizFiles(const Town &town);
