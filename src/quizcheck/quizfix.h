#pragma once

#include "quizcheck/quizcheck.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <filesystem>
#include <optional>

// Brings a quiz written on Linux (UTF-8, LF line ends) into the form the program reads:
// Windows-1251 with Windows line ends (CR LF), without a UTF-8 mark (BOM). A file that is not
// UTF-8 is taken to be Windows-1251 already and keeps its bytes; only its line ends change.

struct WindowsText
{
    QByteArray bytes;
    bool fromUtf8 = false;      // the text was UTF-8 and is now Windows-1251
    bool lineEnds = false;      // line feeds without CR became CR LF
    bool byteOrderMark = false; // the UTF-8 mark at the start was dropped
    // A character Windows-1251 lacks, where it stands (line and column in characters); then
    // bytes is empty: nothing is ever written with a stand-in for it.
    std::optional<Problem> refusal;

    bool changed() const { return fromUtf8 || lineEnds || byteOrderMark; }
};

// file names the text in a refusal.
WindowsText toWindowsText(const QByteArray &bytes, const QString &file);

struct FixedFile
{
    QString file;   // "mapo/vopr.txt"
    QString keptAs; // the original's new name beside it: "vopr.orig.txt"
    WindowsText text;
};

struct FixReport
{
    QList<FixedFile> fixed;  // written, each with its original kept
    QList<Problem> refused;  // when not empty, no file was written
    QString error;           // a file that could not be read or written; what was done stays

    QString text() const;
};

// Fixes the data files of folder (the folder holding mapo, or mapo itself) in place, keeping
// each original it changes beside it under a name not yet taken.
FixReport fixQuizFolder(const std::filesystem::path &folder);
