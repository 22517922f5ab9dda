/*
 * Checks a quiz folder by loading it with the program's own loader while a Collector observer
 * records what the reader met. It notes files opened or missing, each line's raw bytes and line
 * end, the answer tokens, where each file's data ended, and any read failure. Once loading is
 * done, the report functions turn these findings and the loaded QuizState into Problems with file,
 * line and column. RouteChecker judges the stored routes against the point map. The problems are
 * then sorted by file, line and column. CheckReport::text prints every task's text, hints and
 * route, followed by the problems.
 */
#include "quizcheck/quizcheck.h"

#include "design/layoutscale.h"
#include "quiz/cp1251.h"
#include "quiz/loader.h"
#include "quiz/mnemonics.h"
#include "quiz/quizrules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>
#include <map>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

QString label(DataFile file)
{
    // dataFileName yields a string_view, which is decoded as Latin-1 here.
    return QStringLiteral("mapo/") + QString::fromLatin1(dataFileName(file).data(), qsizetype(dataFileName(file).size()));
}

QString pathText(const fs::path &path)
{
    return QString::fromStdString(path.string());
}

QString whatIsLost(DataFile file)
{
    switch (file) {
    case DataFile::Questions:
        return QStringLiteral("no task texts, hints or routes are loaded");
    case DataFile::Hints:
        return QStringLiteral("no hints or routes are loaded");
    case DataFile::Answers:
        return QStringLiteral("no routes are loaded: every expected route is sixteen zeros");
    }
    return {};
}

QString hintName(std::int64_t line)
{
    return QStringLiteral("hint line %1 of task %2")
        .arg((line - 1) % hintLinesPerTask + 1)
        .arg((line - 1) / hintLinesPerTask + 1);
}

// "task 4", "tasks 4 to 10"
QString tasksName(int first, int last)
{
    return first == last ? QStringLiteral("task %1").arg(first) : QStringLiteral("tasks %1 to %2").arg(first).arg(last);
}

QString shortened(const QString &text)
{
    // Text longer than 40 characters keeps its first 40 and gains an ellipsis.
    return text.size() <= 40 ? text : text.left(40) + QStringLiteral("…");
}

// Returns the byte length of a well-formed UTF-8 sequence starting at i, or 0 when there is none.
// Reads past the end give 0, which fails the continuation test, so a truncated sequence counts as
// none.
int utf8SequenceLength(std::string_view bytes, std::size_t i)
{
    const auto b = [&](std::size_t k) { return k < bytes.size() ? uchar(bytes[k]) : 0; };
    const uchar lead = b(i);
    int length = 0;
    // C0, C1 and F5 to FF never lead a sequence, and plain continuation bytes never do either, so
    // all of them give 0.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    else
        return 0;
    for (int k = 1; k < length; ++k)
        if ((b(i + k) & 0xC0) != 0x80)
            return 0;
    // Refuses overlong three- and four-byte forms and code points above U+10FFFF; for example, E0
    // 80 80 fails because its second byte is below A0.
    if ((lead == 0xE0 && b(i + 1) < 0xA0) || (lead == 0xF0 && b(i + 1) < 0x90) || (lead == 0xF4 && b(i + 1) > 0x8F))
        return 0;
    return length;
}

// What the byte scans of one file found, at the places the core's reader gave.
struct ByteFindings
{
    bool startsWithByteOrderMark = false;
    // highBytes counts every byte of 0x80 or more, and inSequences counts those inside valid UTF-8
    // sequences; their ratio is what separates UTF-8 from Windows-1251.
    qsizetype highBytes = 0, inSequences = 0;
    std::optional<TextPosition> firstSequence;
    std::string firstSequenceBytes;
    qsizetype lineFeeds = 0;
    std::optional<TextPosition> firstLineFeed;

    // Scans bytes that begin at start; the line files' bytes come a line at a time.
    void scan(std::string_view bytes, TextPosition start)
    {
        std::size_t from = 0;
        // A byte-order mark can only stand at byte 0 of the file, so later lines are never tested
        // for it.
        if (start.offset == 0 && bytes.substr(0, byteOrderMark.size()) == byteOrderMark) {
            startsWithByteOrderMark = true;
            from = byteOrderMark.size();
        }
        const auto at = [&](std::size_t i) {
            // The column and offset of byte i are counted from the start position; the line stays
            // the same.
            return TextPosition{start.line, start.column + std::int64_t(i), start.offset + i};
        };
        for (std::size_t i = from; i < bytes.size(); ++i) {
            const uchar c = uchar(bytes[i]);
            if (c == '\n') {
                // Every line feed is counted, but only the place of the first is kept.
                if (!lineFeeds++)
                    firstLineFeed = at(i);
                continue;
            }
            if (c < 0x80)
                continue;
            const int length = utf8SequenceLength(bytes, i);
            if (length == 0) {
                ++highBytes;
                continue;
            }
            if (!firstSequence) {
                firstSequence = at(i);
                firstSequenceBytes = std::string(bytes.substr(i, std::size_t(length)));
            }
            highBytes += length;
            inSequences += length;
            // This skips the rest of the sequence; the loop's own ++i steps past its last byte.
            i += std::size_t(length) - 1;
        }
    }

    // At least half of the high bytes must lie in valid sequences. For example, one valid pair
    // among 10 high bytes gives 2 * 2 = 4 < 10, so a stray match in Windows-1251 text is not taken
    // for UTF-8.
    bool looksLikeUtf8() const { return firstSequence && inSequences * 2 >= highBytes; }
};

struct LineFileFindings
{
    ByteFindings bytes;
    std::string currentLine;
    std::int64_t lines = 0;
    bool crLf = false;
    QList<TextPosition> loneCrs; // inside the lines the quiz holds
    QList<std::pair<std::int64_t, std::uint64_t>> longLines; // number and length, within the table
    QList<std::int64_t> extraLines;
};

// Where a run of answer bytes longer than a token began, as two or more tokens of the loader.
struct SplitRun
{
    AnswerToken first;
    std::uint64_t length = 0;
    std::string rest;
};

// Load observer whose callbacks only record; all judging happens after loadQuiz returns. A line's
// bytes can arrive in several lineBytes calls, and they are joined in currentLine until lineEnded.
struct Collector : LoadObserver
{
    std::map<DataFile, fs::path> opened;
    std::optional<DataFile> missing;
    std::map<DataFile, LineFileFindings> lineFiles;
    std::map<DataFile, std::pair<TextPosition, bool>> dataEnd;
    std::map<std::pair<int, int>, AnswerToken> tokens;
    std::optional<AnswerToken> previousToken;
    QList<SplitRun> splits;
    std::optional<AnswerToken> invalid;
    std::optional<std::pair<int, int>> answersEndedAt;
    std::optional<TextPosition> textAfterAnswersAt;
    std::optional<std::pair<DataFile, IoError>> failed;
    // One flag per hint line, at index number - 1.
    QList<bool> hintCut = QList<bool>(hintLineCount, false);

    void fileMissing(DataFile file, const fs::path &) override { missing = file; }
    void fileOpened(DataFile file, const fs::path &found) override { opened[file] = found; }
    void lineBytes(DataFile file, std::string_view bytes) override { lineFiles[file].currentLine.append(bytes); }
    void lineEnded(DataFile file, LineEnd end, TextPosition where) override
    {
        LineFileFindings &f = lineFiles[file];
        const std::uint64_t length = f.currentLine.size();
        // where is the line end, so the line began at where.offset minus its length, in column 1;
        // for example, an end at offset 120 after 20 bytes means the line starts at offset 100.
        f.bytes.scan(f.currentLine, {where.line, 1, where.offset - length});
        f.currentLine.clear();
        f.crLf |= end == LineEnd::CrLf;
        // A lone CR beyond the table's lines is not kept, since those lines are never shown.
        if (end == LineEnd::LoneCr && where.line <= tableSize(file))
            f.loneCrs << where;
    }
    void lineRead(DataFile file, std::int64_t number, std::uint64_t length) override
    {
        LineFileFindings &f = lineFiles[file];
        f.lines = number;
        // Lines past the table are only listed as extra; within the table, a hint line longer than
        // hintLineCapacity is marked as cut.
        if (number > tableSize(file))
            f.extraLines << number;
        else if (file == DataFile::Hints && length > hintLineCapacity) {
            hintCut[int(number - 1)] = true;
            f.longLines << std::pair{number, length};
        }
    }
    void tokenRead(const AnswerToken &token) override
    {
        // A continuing token is a later piece of one blank-free byte run. If the previous token
        // opened the run, a new SplitRun starts from it; otherwise the last SplitRun grows. So
        // pieces A, B, C give one run with first A and rest BC.
        if (token.continuesRun && previousToken) {
            if (splits.isEmpty() || !previousToken->continuesRun)
                splits << SplitRun{*previousToken, previousToken->text.size(), {}};
            splits.last().length += token.text.size();
            splits.last().rest += token.text;
        }
        previousToken = token;
        // Valid tokens are keyed by task and position. A token without a value is the invalid
        // number, and only the last one is kept.
        if (token.value)
            tokens[{token.task, token.position}] = token;
        else
            invalid = token;
    }
    void answersEnded(int task, int position) override { answersEndedAt = {task, position}; }
    void dataEnded(DataFile file, TextPosition where, bool endMark) override { dataEnd[file] = {where, endMark}; }
    void textAfterAnswers(TextPosition where) override { textAfterAnswersAt = where; }
    void fileFailed(DataFile file, const IoError &error) override { failed = {file, error}; }

    static std::int64_t tableSize(DataFile file) { return file == DataFile::Questions ? taskCount : hintLineCount; }
};

class Reporter
{
public:
    Reporter(QList<Problem> &problems) : m_problems(problems) { }

    // File-level problems carry line and column 0, which text() prints without a place.
    void add(const QString &file, const QString &message) { m_problems << Problem{file, 0, 0, message}; }
    void add(DataFile file, TextPosition at, const QString &message)
    {
        m_problems << Problem{label(file), int(at.line), int(at.column), message};
    }

private:
    QList<Problem> &m_problems;
};

// What the pupil sees of a byte-order mark at the start of each file.
QString byteOrderMarkEffect(DataFile file)
{
    switch (file) {
    case DataFile::Questions:
        return QStringLiteral("the pupil sees \"п»ї\" before the text of task 1");
    case DataFile::Hints:
        return QStringLiteral("the pupil sees \"п»ї\" before hint line 1 of task 1");
    case DataFile::Answers:
        return QStringLiteral("the first number reads as \"п»ї…\", which is not an integer");
    }
    return {};
}

void reportByteOrderMark(Reporter &r, DataFile file)
{
    r.add(file, {},
          QStringLiteral("the file begins with the bytes EF BB BF (a UTF-8 byte-order mark), which the program reads "
                         "as text: %1")
              .arg(byteOrderMarkEffect(file)));
}

// A byte-order mark, UTF-8 text and bare line feeds are each reported once per file, at the first
// place found.
void reportBytes(Reporter &r, DataFile file, const ByteFindings &f)
{
    if (f.startsWithByteOrderMark)
        reportByteOrderMark(r, file);
    if (f.looksLikeUtf8())
        r.add(file, *f.firstSequence,
              QStringLiteral("the file is UTF-8, not Windows-1251: \"%1\" is shown as \"%2\"")
                  .arg(QString::fromStdString(f.firstSequenceBytes), fromCp1251(f.firstSequenceBytes)));
    if (f.lineFeeds > 0)
        r.add(file, *f.firstLineFeed,
              QStringLiteral("%1 line feed(s) without CR: the program ends no line there, the lines run together")
                  .arg(f.lineFeeds));
}

void reportLineEnds(Reporter &r, DataFile file, const LineFileFindings &f)
{
    // A file whose every line ends in a lone CR is read line by line as intended; a lone CR
    // among CR LF line ends is one an editor may not show.
    if (f.crLf)
        for (const TextPosition &at : f.loneCrs) {
            // A lone CR at or after the last line read is skipped, because no later line follows
            // it to be moved.
            if (at.line >= f.lines)
                continue;
            const QString what = file == DataFile::Questions
                ? QStringLiteral("the text of task %1 in two, and every later task text moves one task on").arg(at.line)
                : QStringLiteral("%1 in two, and every later hint line moves one line on").arg(hintName(at.line));
            r.add(file, at, QStringLiteral("a CR without LF (a lone CR) ends the line here: the program splits %1").arg(what));
        }
    // One problem covers all the extra lines, placed at the first of them.
    if (!f.extraLines.isEmpty())
        r.add(file, {f.extraLines.first(), 1, 0},
              QStringLiteral("%1 line(s) beyond the %2 the quiz holds are never shown")
                  .arg(f.extraLines.size())
                  .arg(Collector::tableSize(file)));
}

void reportEndMark(Reporter &r, DataFile file, const Collector &c)
{
    const auto end = c.dataEnd.find(file);
    // Only a file whose data ended at a Ctrl+Z mark is checked; the recorded place is that mark's
    // byte.
    if (end == c.dataEnd.end() || !end->second.second)
        return;
    std::error_code error;
    const std::uintmax_t size = fs::file_size(c.opened.at(file), error);
    const TextPosition at = end->second.first;
    // offset is the mark's own byte, so size - offset - 1 bytes follow it; a mark at offset 99 in
    // a 150-byte file leaves 50 unread. If the size cannot be read, nothing is reported.
    if (!error && size > at.offset + 1)
        r.add(file, at,
              QStringLiteral("byte 26 (Ctrl+Z) ends the file here: the %1 bytes after it are never read")
                  .arg(size - at.offset - 1));
}

void reportAmpersands(Reporter &r, DataFile file, std::int64_t line, const std::string &text, const QString &where)
{
    // Windows-1251 is one byte a character, so a place in the decoded text is a column too.
    const QString decoded = fromCp1251(text);
    // markers are 0-based places of a single "&" in the decoded text, hence the + 1 for the
    // column.
    for (const qsizetype at : parseMnemonics(decoded).markers) {
        const TextPosition p{line, at + 1, 0};
        const QString next = decoded.mid(at + 1, 1);
        if (next.isEmpty())
            r.add(file, p, QStringLiteral("a single \"&\" at the end of %1 is not shown").arg(where));
        else
            r.add(file, p, QStringLiteral("a single \"&\" is not shown in %1 and underlines the next character, %2")
                               .arg(where, next == QLatin1String(" ") ? QStringLiteral("a blank") : u'"' + next + u'"'));
    }
}

bool looksEmpty(std::string_view text)
{
    // An empty string also counts as empty, because all_of holds on an empty range.
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
}

std::optional<TextPosition> endOf(const Collector &c, DataFile file)
{
    const auto end = c.dataEnd.find(file);
    return end == c.dataEnd.end() ? std::nullopt : std::optional(end->second.first);
}

void reportQuestions(Reporter &r, const CheckReport &report, const Collector &c)
{
    const DataFile file = DataFile::Questions;
    // Only the lines actually read are judged one by one; the tasks past the end are covered by
    // the single summary below.
    const std::int64_t lines = c.lineFiles.count(file) ? c.lineFiles.at(file).lines : 0;
    for (int k = 1; k <= taskCount && k <= lines; ++k) {
        const std::string &bytes = report.state.Questions[k];
        if (looksEmpty(bytes)) {
            r.add(file, {k, 1, 0}, QStringLiteral("task %1 has no text: the pupil sees an empty task line").arg(k));
            continue;
        }
        reportAmpersands(r, file, k, bytes, QStringLiteral("the text of task %1").arg(k));
        // When the text does not fit the task label on a common screen, cut holds the text's
        // width, that screen's dpi and the room the label has.
        if (const std::optional<TextOverflow> cut = overflowOnCommonScreens(WindowDesign::control("Label3"), fromCp1251(bytes)))
            r.add(file, {k, 1, 0},
                  QStringLiteral("the text of task %1 is %2 px wide on a screen of %3 dpi, where the task label "
                                 "shows %4 px: the pupil does not see its end")
                      .arg(k)
                      .arg(qRound(cut->width))
                      .arg(cut->dpi)
                      .arg(cut->room));
    }
    if (lines < taskCount)
        if (const std::optional<TextPosition> end = endOf(c, file))
            r.add(file, *end,
                  QStringLiteral("the file %1: %2 no text")
                      .arg(lines == 0 ? QStringLiteral("is empty") : QStringLiteral("ends after line %1").arg(lines),
                           tasksName(int(lines) + 1, taskCount) + (lines + 1 == taskCount ? " has" : " have")));
}

void reportHints(Reporter &r, const CheckReport &report, const Collector &c)
{
    const DataFile file = DataFile::Hints;
    // When the file was not read line by line, the default findings have 0 lines, so only the
    // summary can be reported.
    const LineFileFindings f = c.lineFiles.count(file) ? c.lineFiles.at(file) : LineFileFindings();
    for (int m = 1; m <= hintLineCount && m <= f.lines; ++m) {
        const std::string &bytes = report.state.HintLines[m].str();
        if (looksEmpty(bytes))
            r.add(file, {m, 1, 0}, QStringLiteral("%1 is empty: the Hint shows an empty line there").arg(hintName(m)));
        else
            reportAmpersands(r, file, m, bytes, QStringLiteral("%1 (the Hint dialog)").arg(hintName(m)));
    }
    for (const auto &[m, length] : f.longLines)
        r.add(file, {m, std::int64_t(hintLineCapacity) + 1, 0},
              QStringLiteral("%1 is %2 bytes long: the program keeps the first %3, the pupil never sees the rest")
                  .arg(hintName(m))
                  .arg(length)
                  .arg(hintLineCapacity));
    if (f.lines < hintLineCount)
        if (const std::optional<TextPosition> end = endOf(c, file))
            r.add(file, *end,
                  f.lines == 0 ? QStringLiteral("the file is empty: every hint line is empty")
                               : QStringLiteral("the file has %1 of the %2 hint lines: from %3 on every hint line is empty")
                                     .arg(f.lines)
                                     .arg(hintLineCount)
                                     .arg(hintName(f.lines + 1)));
}

QString tokenText(const std::string &bytes)
{
    return shortened(fromCp1251(bytes));
}

void reportAnswerReading(Reporter &r, const Collector &c)
{
    const DataFile file = DataFile::Answers;
    for (const SplitRun &run : c.splits)
        r.add(file, run.first.where,
              QStringLiteral("task %1, point %2: a run of %3 bytes without a blank, \"%4\": the program reads its first "
                             "%5 bytes as one number and the rest, \"%6\", as another, so every later point moves on")
                  .arg(run.first.task)
                  .arg(run.first.position)
                  .arg(run.length)
                  .arg(tokenText(run.first.text + run.rest))
                  .arg(maxTokenLength)
                  .arg(tokenText(run.rest)));
    if (c.invalid) {
        // A token of exactly maxTokenLength bytes may be a longer run that the reader cut, so the
        // message says so.
        const bool cut = c.invalid->text.size() == maxTokenLength;
        r.add(file, c.invalid->where,
              QStringLiteral("task %1, point %2: \"%3\" is not an integer%4; the program shows \"%5\" in an error box "
                             "and loads no later point")
                  .arg(c.invalid->task)
                  .arg(c.invalid->position)
                  .arg(tokenText(c.invalid->text),
                       cut ? QStringLiteral(" (the program reads at most %1 bytes as one number)").arg(maxTokenLength)
                           : QString(),
                       c.failed ? c.failed->second.message : QString()));
    }
    if (c.answersEndedAt) {
        const auto [k, j] = *c.answersEndedAt;
        // This counts the numbers read before the place where the answers ended; with routeLength
        // 16, an end at task 3, point 5 gives 2 * 16 + 4 = 36.
        const int read = (k - 1) * routeLength + j - 1;
        QString lost = j == 1 ? tasksName(k, taskCount) + (k == taskCount ? " has" : " have") + " no route"
                              : QStringLiteral("points %1 to %2 of task %3 are 0").arg(j).arg(routeLength).arg(k);
        // When task k was read in part, the whole tasks after it have no route either.
        if (j > 1 && k < taskCount)
            lost += QStringLiteral(" and ") + tasksName(k + 1, taskCount) + (k + 1 == taskCount ? " has" : " have")
                + " no route";
        if (const std::optional<TextPosition> end = endOf(c, file))
            r.add(file, *end,
                  QStringLiteral("the file ends after %1 of the %2 numbers: %3").arg(read).arg(answerCount).arg(lost));
    }
    if (c.textAfterAnswersAt && c.splits.isEmpty())
        r.add(file, *c.textAfterAnswersAt, QStringLiteral("text after the %1th integer is ignored").arg(answerCount));
}

// The first route position that a split run has moved; routes from there on are not judged.
std::pair<int, int> firstMovedPoint(const Collector &c)
{
    // Without a split, nothing was moved, so the position lies past the last task.
    if (c.splits.isEmpty())
        return {taskCount + 1, 1};
    const AnswerToken &t = c.splits.first().first;
    // The token after the split's first piece is the first one moved. For example, a split at (3,
    // 16) moves (4, 1) on, and one at (3, 5) moves (3, 6).
    return t.position == routeLength ? std::pair{t.task + 1, 1} : std::pair{t.task, t.position + 1};
}

// Judges the routes as the loader stored them, each problem at the token it came from.
class RouteChecker
{
public:
    RouteChecker(const Collector &c, const PointMap *map, QList<Problem> &problems)
        : m_c(c), m_map(map), m_problems(problems), m_moved(firstMovedPoint(c)),
          m_emptyFrom(c.answersEndedAt ? c.answersEndedAt->first + (c.answersEndedAt->second > 1) : taskCount + 1)
    {
    }

    void check(const QuizState &state)
    {
        // The pairs compare task first, then point, so checking stops at the first task whose
        // point 1 was moved.
        for (int k = 1; k <= taskCount && std::pair{k, 1} < m_moved; ++k)
            checkTask(k, state.AnswerTable[k]);
    }

private:
    void checkTask(int k, const Route &route)
    {
        int firstZero = 0;
        int previous = 0;
        bool any = false;
        for (int j = 1; j <= routeLength && std::pair{k, j} < m_moved; ++j) {
            const std::int32_t v = route[j];
            any |= v != 0;
            if (v == 0) {
                // Only the first zero of a run is kept, so the gap message names where the gap
                // began.
                firstZero = firstZero ? firstZero : j;
                continue;
            }
            if (v < 0)
                add(k, j, QStringLiteral("%1 is negative and cannot be typed into a route cell").arg(v));
            if (firstZero)
                add(k, j, QStringLiteral("%1 follows a 0 at point %2: the route has a gap").arg(v).arg(firstZero));
            // Resetting after a nonzero value means a later run of zeros starts a new gap.
            firstZero = 0;
            // Map checks need a map and skip negative values, which were already reported.
            if (m_map && v > 0)
                checkOnMap(k, j, previous, v);
            // Zeros do not reset previous, so after a gap the next point is checked against the
            // last point before the gap.
            previous = v;
        }
        // An all-zero route counts as a problem only if all its numbers were read unmoved, the
        // answers did not end in or before it, and its first number exists as a valid token.
        const bool wholeTaskRead = std::pair{k, routeLength} < m_moved && k < m_emptyFrom;
        if (!any && wholeTaskRead && m_c.tokens.count({k, 1}))
            add(k, 0, QStringLiteral("task %1 has no route: all its %2 numbers are 0, so only an empty row is right")
                          .arg(k)
                          .arg(routeLength));
    }

    void checkOnMap(int k, int j, int previous, int v)
    {
        // joins is looked up with the ordered pair {previous, v}; a missing previous point is
        // reported at its own place, not again here.
        if (!m_map->points.contains(v))
            add(k, j, QStringLiteral("point %1 is not on the map").arg(v));
        else if (previous > 0 && m_map->points.contains(previous) && !m_map->joins.contains({previous, v}))
            add(k, j, QStringLiteral("no street joins %1 and %2 directly").arg(previous).arg(v));
    }

    // j 0: about the whole task, placed at its first number.
    void add(int k, int j, const QString &message)
    {
        // j 0 takes the place of point 1's token; with no such token the problem gets line and
        // column 0.
        const auto token = m_c.tokens.find({k, std::max(j, 1)});
        const TextPosition p = token == m_c.tokens.end() ? TextPosition{} : token->second.where;
        m_problems << Problem{label(DataFile::Answers), int(p.line), int(p.column),
                              j ? QStringLiteral("task %1, point %2: %3").arg(k).arg(j).arg(message) : message};
    }

    const Collector &m_c;
    const PointMap *m_map;
    QList<Problem> &m_problems;
    const std::pair<int, int> m_moved;
    const int m_emptyFrom;
};

QString failureText(DataFile file, const IoError &error)
{
    const QString box = QStringLiteral("the program shows \"%1\" in an error box, and %2").arg(error.message, whatIsLost(file));
    // A file held open for writing gets its own explanation; any other read failure is given as
    // unreadable.
    if (error.code == heldOpenForWritingCode)
        return QStringLiteral("another program holds the file open for writing (an editor that has not closed it?): ")
            + box;
    return QStringLiteral("cannot be read: ") + box;
}

// The working directory the program would be started in, or none when the folder given
// cannot hold a quiz; what is wrong with it is reported.
std::optional<fs::path> workingDirectoryFor(const fs::path &folder, Reporter &r)
{
    std::error_code error;
    const QString given = pathText(folder);
    // The error_code overloads give false on failure instead of throwing.
    if (!fs::exists(folder, error)) {
        r.add(given, QStringLiteral("no such folder"));
        return std::nullopt;
    }
    if (!fs::is_directory(folder, error)) {
        r.add(given, QStringLiteral("is a file, not a folder: give the folder that holds mapo, or mapo itself"));
        return std::nullopt;
    }
    // findDataEntry may match a name in another letter case, as the check below shows.
    if (const auto mapo = findDataEntry(folder, dataDirectoryName)) {
        const QString found = pathText(mapo->filename());
        if (!fs::is_directory(*mapo, error)) {
            r.add(found, QStringLiteral("is a file, not a folder: the program finds no quiz, every task text is empty "
                                        "and every route sixteen zeros"));
            return std::nullopt;
        }
        if (mapo->filename() != fs::path(std::string(dataDirectoryName)))
            r.add(found, QStringLiteral("the folder is named \"mapo\" only in another letter case"));
        return folder;
    }
    // A path ending in a separator has an empty filename, so the parent's name is tested. For
    // example, "/q/mapo/" gives "mapo", and the working directory becomes "/q".
    const fs::path name = folder.filename().empty() ? folder.parent_path().filename() : folder.filename();
    if (QString::fromStdString(name.string()).toLower() == QLatin1String("mapo"))
        return (folder.filename().empty() ? folder.parent_path() : folder).parent_path();
    r.add(given, QStringLiteral("holds no folder \"mapo\": the program started here finds no quiz, every task text is "
                                "empty and every route sixteen zeros"));
    return std::nullopt;
}

void reportMissing(Reporter &r, const fs::path &workingDir, DataFile file)
{
    std::error_code error;
    const auto dir = findDataEntry(workingDir, dataDirectoryName);
    const auto entry = dir ? findDataEntry(*dir, dataFileName(file)) : std::nullopt;
    // An entry with the file's name that is a folder is told apart from a truly missing file.
    if (entry && fs::is_directory(*entry, error))
        r.add(label(file), QStringLiteral("is a folder, not a file, so the program counts it as missing: ") + whatIsLost(file));
    else
        r.add(label(file), QStringLiteral("missing: ") + whatIsLost(file));
}

int fileOrder(const QString &file)
{
    // Questions, Hints and Answers sort in that order; folder-level entries get 0 and come first.
    for (DataFile f : {DataFile::Questions, DataFile::Hints, DataFile::Answers})
        if (file == label(f))
            return int(f) + 1;
    return 0;
}

} // namespace

CheckReport checkQuizFolder(const fs::path &folder, const PointMap *map)
{
    CheckReport report;
    Reporter r(report.problems);
    const std::optional<fs::path> workingDir = workingDirectoryFor(folder, r);
    // Without a working directory, only the folder problems are reported, and the state stays as
    // default.
    if (!workingDir)
        return report;
    Collector c;
    report.loadError = loadQuiz(report.state, *workingDir, &c);
    report.hintCut = c.hintCut;

    if (c.missing)
        reportMissing(r, *workingDir, *c.missing);
    for (const auto &[file, path] : c.opened) {
        if (path.filename() != fs::path(std::string(dataFileName(file))))
            r.add(label(file), QStringLiteral("found only as \"%1\", in another letter case").arg(pathText(path.filename())));
        if (c.lineFiles.count(file)) {
            reportBytes(r, file, c.lineFiles.at(file).bytes);
            reportLineEnds(r, file, c.lineFiles.at(file));
        }
        reportEndMark(r, file, c);
    }
    const auto firstAnswer = c.tokens.find({1, 1});
    // The first answer is either the valid token at (1, 1) or the invalid one, which is used only
    // if it too stands at (1, 1).
    const AnswerToken *first = firstAnswer != c.tokens.end() ? &firstAnswer->second : c.invalid ? &*c.invalid : nullptr;
    // The answers file has no line scan, so its byte-order mark is found at the start of its first
    // token.
    if (first && first->task == 1 && first->position == 1 && first->text.starts_with(byteOrderMark))
        reportByteOrderMark(r, DataFile::Answers);
    // A file whose reading failed is not judged for content, since its loaded state is partial.
    const auto read = [&](DataFile file) { return c.opened.count(file) && !(c.failed && c.failed->first == file); };
    if (read(DataFile::Questions))
        reportQuestions(r, report, c);
    if (read(DataFile::Hints))
        reportHints(r, report, c);
    // Answers are judged even after a failure, because the tokens read before it are recorded.
    if (c.opened.count(DataFile::Answers)) {
        reportAnswerReading(r, c);
        RouteChecker(c, map, report.problems).check(report.state);
    }
    // A failure on an invalid number was already reported by reportAnswerReading, together with
    // its error-box text.
    if (c.failed && !(c.failed->second.code == invalidNumericInputCode))
        r.add(label(c.failed->first), failureText(c.failed->first, c.failed->second));
    // The stable sort keeps problems at the same place in the order they were added.
    std::stable_sort(report.problems.begin(), report.problems.end(), [](const Problem &a, const Problem &b) {
        return std::tuple(fileOrder(a.file), a.line, a.column) < std::tuple(fileOrder(b.file), b.line, b.column);
    });
    return report;
}

QString CheckReport::text() const
{
    QString out;
    QTextStream s(&out);
    for (int k = 1; k <= taskCount; ++k) {
        s << "Task " << k << ": " << fromCp1251(state.Questions[k]) << "\n";
        // firstHintLine(k) is the file line where task k's block of hintLinesPerTask lines begins.
        for (int m = firstHintLine(k); m < firstHintLine(k) + hintLinesPerTask; ++m)
            s << "  hint " << ((m - 1) % hintLinesPerTask + 1) << (hintCut.value(m - 1) ? QStringLiteral(" (cut at %1)").arg(hintLineCapacity) : QString()) << ": "
              << fromCp1251(state.HintLines[m].str()) << "\n";
        QStringList route;
        for (int j = 1; j <= routeLength; ++j)
            route << QString::number(state.AnswerTable[k][j]);
        s << "  route: " << route.join(u' ') << "\n";
    }
    if (problems.isEmpty()) {
        s << "No problems.\n";
        return out;
    }
    s << problems.size() << " problem(s):\n";
    for (const Problem &p : problems) {
        s << p.file;
        if (p.line > 0)
            s << ":" << p.line << ":" << p.column;
        s << ": " << p.message << "\n";
    }
    return out;
}
