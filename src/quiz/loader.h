#pragma once

#include "quiz/datafile.h"
#include "quiz/datareader.h"
#include "quiz/ioerror.h"
#include "quiz/quizstate.h"

#include <QByteArray>

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// A token of the answer file as the loader met it; value is empty for a token that is no
// integer text, on which the loading ends with code 106. continuesRun: the token is the rest
// of a run of bytes longer than maxTokenLength, whose start was the token before.
struct AnswerToken
{
    int task = 0;
    int position = 0;
    std::string text;
    TextPosition where;
    std::optional<std::int32_t> value;
    bool continuesRun = false;
};

// Told what the loader does, for a checker of the data files; every call has an empty default.
// Line numbers count from 1; length is the line's whole byte count before any cut.
class LoadObserver
{
public:
    virtual ~LoadObserver() = default;
    virtual void fileMissing(DataFile, const std::filesystem::path & /*expected*/) { }
    virtual void fileOpened(DataFile, const std::filesystem::path & /*found*/) { }
    // The bytes of the line being read, in one or more pieces, before its lineEnded.
    virtual void lineBytes(DataFile, std::string_view) { }
    // How the line being read ended, and where its CR or byte 26 stands; before its lineRead.
    virtual void lineEnded(DataFile, LineEnd, TextPosition /*where*/) { }
    virtual void lineRead(DataFile, std::int64_t /*number*/, std::uint64_t /*length*/) { }
    virtual void tokenRead(const AnswerToken &) { }
    // The answer file ended (or a byte 26 came) before this position: it and all later are 0.
    virtual void answersEnded(int /*task*/, int /*position*/) { }
    // The data of a file ended at where, at a byte 26 (endMark) or at the end of the file; for
    // the answer file only when that came before its last integer.
    virtual void dataEnded(DataFile, TextPosition /*where*/, bool /*endMark*/) { }
    // More follows the last integer of the answer file, from where on; the program never
    // reads it, and the loader looks for it only when it has an observer.
    virtual void textAfterAnswers(TextPosition /*where*/) { }
    // Read to its end and closed: count is its lines, or for the answer file its tokens.
    virtual void fileFinished(DataFile, std::int64_t /*count*/) { }
    virtual void fileFailed(DataFile, const IoError &) { }
};

// The entry called name in dir: the exact spelling, or else one that differs only in ASCII
// letter case (the first by byte order when several do). Any kind of entry; none when absent.
std::optional<std::filesystem::path> findDataEntry(const std::filesystem::path &dir,
                                                   std::string_view name);

// Reads one data file's bytes into state as the loader does, without opening or closing
// anything: for a checker reading from elsewhere and for fuzzing.
std::optional<IoError> readDataFile(DataFile file, ByteSource &source, QuizState &state,
                                    LoadObserver *observer = nullptr);

// Fills state from the data files in workingDir/mapo: counters to 0, the rank names, then the
// question, hint and answer files in this order. A missing file (absent or a directory) ends
// the loading silently; a failed open or read, an invalid answer token or a file another
// program holds open for writing (code 32) ends it with the error. What was stored before
// stays; EnteredRoute and CurrentAnswer are never touched. No file is created or written.
// The test for a writer takes a read lease and drops it at once; a writer opening the file at
// that instant makes the kernel send SIGURG, ignored by default: install no handler for it.
std::optional<IoError> loadQuiz(QuizState &state, const std::filesystem::path &workingDir = ".",
                                LoadObserver *observer = nullptr);

// The three files' bytes, in the order of DataFile; none for a file that is absent.
using QuizFileBytes = std::array<std::optional<QByteArray>, 3>;

// The same loading from bytes in memory, for a quiz not yet saved: an absent file ends it
// silently, as a missing one does. The observer hears what loadQuiz tells, each file opened
// as mapo/<its name>.
std::optional<IoError> loadQuiz(QuizState &state, const QuizFileBytes &files, LoadObserver *observer = nullptr);
