/*
 * Loads the question, hint and answer files into a QuizState, either from a directory on disk or
 * from bytes in memory. On disk, loadQuiz finds each file by name with an ASCII case fallback,
 * opens it without blocking, refuses it when another process has it open for writing, then reads
 * it through a DataReader and closes it. readContents picks line reading or answer reading by
 * file, and a LoadObserver, or a shared silent one, hears each step, with line events passed on by
 * LineForwarder. Files are read in a fixed order and the first missing file or error stops the
 * loading.
 */
#include "quiz/loader.h"

#include "quiz/quizrules.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Owns one descriptor and closes it when it goes out of scope, so every early return from
// loadDataFile still closes the file.
class FileHandle
{
public:
    FileHandle() = default;
    FileHandle(const FileHandle &) = delete;
    FileHandle &operator=(const FileHandle &) = delete;
    ~FileHandle() { close(); }

    int fd() const { return m_fd; }
    void reset(int fd) { m_fd = fd; }

    // Closing a descriptor that was only read fails only on a broken device; EINTR still closes.
    std::optional<IoError> close()
    {
        if (m_fd < 0)
            return std::nullopt;
        const int result = ::close(m_fd);
        // Cleared before the result is checked, so a second close, including the destructor's,
        // does nothing.
        m_fd = -1;
        if (result != 0 && errno != EINTR)
            return ioErrorForErrno(errno);
        return std::nullopt;
    }

private:
    int m_fd = -1;
};

// Hands a reader's line events on to a load observer, naming the file being read.
class LineForwarder final : public ReadObserver
{
public:
    LineForwarder(DataFile file, LoadObserver &observer) : m_file(file), m_observer(observer) { }
    void lineBytes(std::string_view bytes) override { m_observer.lineBytes(m_file, bytes); }
    void lineEnded(LineEnd end, TextPosition where) override { m_observer.lineEnded(m_file, end, where); }

private:
    DataFile m_file;
    LoadObserver &m_observer;
};

// One data file being read; observed is false when the program reads without an observer, so
// that nothing beyond what the program needs is read.
struct Reading
{
    DataFile file;
    DataReader &reader;
    LoadObserver &observer;
    bool observed;
};

} // namespace

// A status error leaves a status that does not exist, so an unreadable path or a dangling link
// counts as absent.
static bool entryExists(const fs::path &path)
{
    std::error_code error;
    return fs::exists(fs::status(path, error));
}

static bool sameIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return std::ranges::equal(a, b, {}, fold, fold);
}

std::optional<fs::path> findDataEntry(const fs::path &dir, std::string_view name)
{
    const fs::path exact = dir / fs::path(std::string(name));
    if (entryExists(exact))
        return exact;
    std::optional<fs::path> found;
    std::error_code error;
    // An iteration error ends the scan, keeping whatever match was found by then; among several
    // case-folded matches the smallest path wins, so "MAPO" is chosen over "Mapo" because 'A'
    // sorts before 'a'.
    for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
        const fs::path candidate = it->path();
        if (sameIgnoringAsciiCase(candidate.filename().native(), name) && entryExists(candidate)
            && (!found || candidate < *found))
            found = candidate;
    }
    return found;
}

static std::optional<fs::path> locateDataFile(const fs::path &workingDir, DataFile file)
{
    std::error_code error;
    const std::optional<fs::path> dir = findDataEntry(workingDir, dataDirectoryName);
    // The data directory must be a directory; an entry of that name that is a plain file counts as
    // missing.
    if (!dir || !fs::is_directory(*dir, error))
        return std::nullopt;
    const std::optional<fs::path> path = findDataEntry(*dir, dataFileName(file));
    // A directory named like a data file counts as missing; if is_directory fails it returns
    // false, and the path is kept.
    if (!path || fs::is_directory(*path, error))
        return std::nullopt;
    return path;
}

// There is no deny-write sharing here, but a read lease is refused exactly while some process
// has the file open for writing. The lease is dropped at once. Should a writer open the file
// in between, the kernel signals the lease break; F_SETSIG makes that signal SIGURG, whose
// default action is to ignore it, instead of SIGIO, which would end the program.
static bool heldOpenForWriting(int fd)
{
    // If the signal cannot be redirected, no lease is tried and the file is treated as not held.
    if (::fcntl(fd, F_SETSIG, SIGURG) != 0)
        return false;
    if (::fcntl(fd, F_SETLEASE, F_RDLCK) == 0) {
        ::fcntl(fd, F_SETLEASE, F_UNLCK);
        return false;
    }
    return errno == EAGAIN; // EACCES, EPERM, EINVAL: leases are not ours to take here
}

static std::optional<IoError> openShared(const fs::path &path, FileHandle &file)
{
    // Opened without blocking, so that a FIFO named like a data file cannot hang the window;
    // reads block again as for any file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return ioErrorForErrno(errno);
    // Stored at once, so the handle closes the descriptor even when the writer test below refuses
    // the file.
    file.reset(fd);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (heldOpenForWriting(fd))
        return ioErrorForCode(heldOpenForWritingCode);
    return std::nullopt;
}

// An observer with nothing to do where none is given; it has no state, so one serves all.
static LoadObserver &orSilent(LoadObserver *observer)
{
    // Holds no state, so one instance serves every caller.
    static LoadObserver silent;
    return observer ? *observer : silent;
}

template <typename Table>
static std::optional<IoError> readLines(const Reading &r, Table &table, std::size_t cut, std::int64_t &count)
{
    while (!r.reader.atEnd()) {
        const std::int64_t n = count + 1;
        // Lines past the table's last index are still read and counted, but with keep 0 nothing of
        // them is kept: with 10 questions, an 11th line only raises the count to 11.
        const bool stored = n <= Table::last;
        std::string line = r.reader.readLine(stored ? cut : 0);
        // A line whose read failed is neither stored nor counted.
        if (r.reader.error())
            break;
        if (stored)
            table[int(n)] = std::move(line);
        count = n;
        r.observer.lineRead(r.file, n, r.reader.lastLineLength());
    }
    // The end is reported only when the whole file was read without error.
    if (!r.reader.error())
        r.observer.dataEnded(r.file, r.reader.position(), r.reader.atEndMark());
    return r.reader.error();
}

static AnswerToken answerToken(int k, int j, const DataReader &reader, std::optional<std::int32_t> value)
{
    return {k, j, reader.lastToken(), reader.lastTokenPosition(), value, reader.lastTokenContinuesRun()};
}

static std::optional<IoError> readAnswers(const Reading &r, QuizState &state, std::int64_t &count)
{
    DataReader &reader = r.reader;
    for (int k = 1; k <= taskCount; ++k) {
        for (int j = 1; j <= routeLength; ++j) {
            // Remembered so that answersEnded and dataEnded are told once, on the first cell read
            // after the end, not on every later one.
            const bool endedBefore = reader.integersEnded();
            const std::int32_t value = reader.readInteger();
            // On an invalid token the observer still hears it, with no value; cells read before it
            // stay stored and the failed cell is left unchanged.
            if (const std::optional<IoError> &error = reader.error()) {
                if (error->code == invalidNumericInputCode)
                    r.observer.tokenRead(answerToken(k, j, reader, std::nullopt));
                return error;
            }
            if (!reader.integersEnded()) {
                ++count;
                r.observer.tokenRead(answerToken(k, j, reader, value));
            } else if (!endedBefore) {
                r.observer.answersEnded(k, j);
                r.observer.dataEnded(r.file, reader.position(), reader.atEndMark());
            }
            // Once integers have ended readInteger gives 0, so every remaining cell of all tasks
            // is set to 0.
            state.AnswerTable[k][j] = value;
        }
    }
    // Looking ahead reads past the last integer, so it is done only when someone is listening.
    if (r.observed)
        if (const std::optional<TextPosition> after = reader.nextTokenPosition())
            r.observer.textAfterAnswers(*after);
    return std::nullopt;
}

static std::optional<IoError> readContents(DataFile file, ByteSource &source, QuizState &state,
                                           LoadObserver *observer, std::int64_t &count)
{
    // The forwarder is handed to the reader only with an observer, so an unobserved reader reports
    // no line events.
    LineForwarder lines(file, orSilent(observer));
    DataReader reader(source, observer ? &lines : nullptr);
    const Reading r{file, reader, orSilent(observer), observer != nullptr};
    switch (file) {
    case DataFile::Questions:
        return readLines(r, state.Questions, std::string::npos, count);
    case DataFile::Hints:
        return readLines(r, state.HintLines, hintLineCapacity, count);
    case DataFile::Answers:
        return readAnswers(r, state, count);
    }
    // Reached only for a value outside the three named files; nothing is read then.
    return std::nullopt;
}

std::optional<IoError> readDataFile(DataFile file, ByteSource &source, QuizState &state,
                                    LoadObserver *observer)
{
    std::int64_t count = 0;
    // The count is needed only by loadDataFile's report, so it is dropped here.
    return readContents(file, source, state, observer, count);
}

static std::optional<IoError> loadDataFile(DataFile file, const fs::path &path, QuizState &state,
                                           LoadObserver *observer)
{
    LoadObserver &report = orSilent(observer);
    FileHandle handle;
    std::optional<IoError> error = openShared(path, handle);
    std::int64_t count = 0;
    if (!error) {
        report.fileOpened(file, path);
        FileSource source(handle.fd());
        error = readContents(file, source, state, observer, count);
    }
    // Closing always happens, but a close error is kept only when opening and reading succeeded,
    // so the first error is the one reported.
    const std::optional<IoError> closeError = handle.close();
    if (!error)
        error = closeError;
    if (error)
        report.fileFailed(file, *error);
    else
        report.fileFinished(file, count);
    return error;
}

static void startLoading(QuizState &state)
{
    // Counters and rank names are set before any file is looked for, so they hold even when the
    // first file is missing.
    state.RankNo = 0;
    state.TaskNo = 0;
    storeRankNames(state);
}

std::optional<IoError> loadQuiz(QuizState &state, const fs::path &workingDir, LoadObserver *observer)
{
    LoadObserver &report = orSilent(observer);
    startLoading(state);
    for (DataFile file : {DataFile::Questions, DataFile::Hints, DataFile::Answers}) {
        const std::optional<fs::path> path = locateDataFile(workingDir, file);
        if (!path) {
            report.fileMissing(file, workingDir / dataDirectoryName / dataFileName(file));
            // A missing file is not an error: the files before it stay loaded and the later ones
            // are never looked for.
            return std::nullopt;
        }
        if (std::optional<IoError> error = loadDataFile(file, *path, state, observer))
            return error;
    }
    return std::nullopt;
}

std::optional<IoError> loadQuiz(QuizState &state, const QuizFileBytes &files, LoadObserver *observer)
{
    LoadObserver &report = orSilent(observer);
    startLoading(state);
    for (DataFile file : {DataFile::Questions, DataFile::Hints, DataFile::Answers}) {
        const fs::path path = fs::path(std::string(dataDirectoryName)) / dataFileName(file);
        // The array is indexed by the DataFile value, which matches the order of QuizFileBytes;
        // the path built above is only used in reports.
        const std::optional<QByteArray> &bytes = files[std::size_t(file)];
        if (!bytes) {
            report.fileMissing(file, path);
            return std::nullopt;
        }
        report.fileOpened(file, path);
        MemorySource source(*bytes);
        std::int64_t count = 0;
        if (std::optional<IoError> error = readContents(file, source, state, observer, count)) {
            report.fileFailed(file, *error);
            return error;
        }
        report.fileFinished(file, count);
    }
    return std::nullopt;
}
