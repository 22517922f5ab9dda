#include "quiz/loader.h"

#include "quiz/quizrules.h"
#include "quiz/sharedfile.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace {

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

static bool entryExists(const fs::path &path)
{
    std::error_code error;
    return fs::exists(fs::status(path, error));
}

// A name as the file system gives it (wide characters on Windows) against an ASCII name.
template <typename Char>
static bool sameIgnoringAsciiCase(std::basic_string_view<Char> a, std::string_view b)
{
    const auto fold = [](auto c) { return c >= 'A' && c <= 'Z' ? Char(c - 'A' + 'a') : Char(c); };
    return std::ranges::equal(a, b, {}, fold, fold);
}

std::optional<fs::path> findDataEntry(const fs::path &dir, std::string_view name)
{
    const fs::path exact = dir / fs::path(std::string(name));
    if (entryExists(exact))
        return exact;
    std::optional<fs::path> found;
    std::error_code error;
    for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
        const fs::path candidate = it->path();
        if (sameIgnoringAsciiCase<fs::path::value_type>(candidate.filename().native(), name) && entryExists(candidate)
            && (!found || candidate < *found))
            found = candidate;
    }
    return found;
}

static std::optional<fs::path> locateDataFile(const fs::path &workingDir, DataFile file)
{
    std::error_code error;
    const std::optional<fs::path> dir = findDataEntry(workingDir, dataDirectoryName);
    if (!dir || !fs::is_directory(*dir, error))
        return std::nullopt;
    const std::optional<fs::path> path = findDataEntry(*dir, dataFileName(file));
    if (!path || fs::is_directory(*path, error))
        return std::nullopt;
    return path;
}

// An observer with nothing to do where none is given; it has no state, so one serves all.
static LoadObserver &orSilent(LoadObserver *observer)
{
    static LoadObserver silent;
    return observer ? *observer : silent;
}

template <typename Table>
static std::optional<IoError> readLines(const Reading &r, Table &table, std::size_t cut, std::int64_t &count)
{
    while (!r.reader.atEnd()) {
        const std::int64_t n = count + 1;
        const bool stored = n <= Table::last;
        std::string line = r.reader.readLine(stored ? cut : 0);
        if (r.reader.error())
            break;
        if (stored)
            table[int(n)] = std::move(line);
        count = n;
        r.observer.lineRead(r.file, n, r.reader.lastLineLength());
    }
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
            const bool endedBefore = reader.integersEnded();
            const std::int32_t value = reader.readInteger();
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
            state.AnswerTable[k][j] = value;
        }
    }
    if (r.observed)
        if (const std::optional<TextPosition> after = reader.nextTokenPosition())
            r.observer.textAfterAnswers(*after);
    return std::nullopt;
}

static std::optional<IoError> readContents(DataFile file, ByteSource &source, QuizState &state,
                                           LoadObserver *observer, std::int64_t &count)
{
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
    return std::nullopt;
}

std::optional<IoError> readDataFile(DataFile file, ByteSource &source, QuizState &state,
                                    LoadObserver *observer)
{
    std::int64_t count = 0;
    return readContents(file, source, state, observer, count);
}

static std::optional<IoError> loadDataFile(DataFile file, const fs::path &path, QuizState &state,
                                           LoadObserver *observer)
{
    LoadObserver &report = orSilent(observer);
    SharedFile source;
    std::optional<IoError> error = source.open(path);
    std::int64_t count = 0;
    if (!error) {
        report.fileOpened(file, path);
        error = readContents(file, source, state, observer, count);
    }
    const std::optional<IoError> closeError = source.close();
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
