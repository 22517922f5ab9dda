#pragma once

#include "quiz/loader.h"

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>

// Routes compared point by point: QList's own == of an empty list can hand memcmp a null pointer.
inline bool sameRoute(const QList<int> &a, const QList<int> &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

// A quiz as the editor holds it: decoded texts and routes without their trailing zeros.
struct QuizTexts
{
    QStringList questions = QStringList(taskCount);
    QStringList hints = QStringList(hintLineCount);
    QList<QList<int>> routes = QList<QList<int>>(taskCount);

    QString hint(int task, int line) const { return hints.value((task - 1) * hintLinesPerTask + line - 1); }
    friend bool operator==(const QuizTexts &a, const QuizTexts &b)
    {
        return a.questions == b.questions && a.hints == b.hints
            && std::equal(a.routes.begin(), a.routes.end(), b.routes.begin(), b.routes.end(), sameRoute);
    }
};


// What reading found beside the texts: each entry a sentence for the teacher about what saving
// will change, and whether the reading failed as the program's would.
struct QuizReading
{
    QuizTexts texts;
    QStringList changes;          // empty when saving writes the files as they are
    QString error;                // non-empty: the folder cannot be edited
    QuizFileBytes original;       // the bytes read, for a caller that compares
};

// Reads a quiz folder (the folder holding mapo, or mapo itself) through the program's loader.
// Texts are decoded as the teacher meant them: UTF-8 and a byte-order mark are recognised as
// the checker recognises them, line feeds and lone CRs end lines, a Ctrl+Z ends the file.
QuizReading readQuizFolder(const QString &folder);

// The same reading over bytes in memory, through the loader's own file reader.
QuizReading readQuizBytes(const QuizFileBytes &files);

// The three files as the program wants them: Windows-1251, CR LF after every line, ten task
// lines, forty hint lines and ten lines of sixteen numbers. For saving: none when a text holds
// a character that Windows-1251 lacks (charactersLacking names them).
std::optional<QuizFileBytes> encodeQuizForSaving(const QuizTexts &texts);
// The same for showing and checking what would be saved: such a character becomes "?".
QuizFileBytes encodeQuiz(const QuizTexts &texts);

// The characters of text that Windows-1251 cannot hold, each once, in order of first use.
QStringList charactersLacking(const QString &text);

// What to write instead of a character Windows-1251 lacks, for the common ones a teacher meets
// in texts from elsewhere ("→" gives "-", "−" gives "-", "⋯" gives "…"); empty for any other.
// Every replacement is held by Windows-1251.
QString replacementFor(const QString &lacking);

// The folder mapo below a quiz folder (any letter case), folder itself when it is named mapo, or
// none.
std::optional<QString> mapoFolder(const QString &folder);

// The quiz folder that folder stands for: itself when it holds mapo, the folder around it when it
// is mapo itself (as a file manager's "Open in Talvira" on mapo starts the quiz around it), or
// none when it is neither.
std::optional<QString> quizFolderOf(const QString &folder);

// Writes the three files into mapoDir with QSaveFile: all three are written to temporary
// files beside their targets and renamed over them only when all three were written whole.
// Each rename replaces one file atomically; the three renames are not one atomic step. On
// failure no file is replaced and error tells why. writeBytes is where the bytes go, a
// test's way to make one write fail.
using WriteBytes = std::function<qint64(DataFile, QIODevice &, const QByteArray &)>;
bool saveQuizFiles(const QuizFileBytes &files, const QString &mapoDir, QString *error,
                   const WriteBytes &writeBytes = {});
