/*
 * Checks a quiz folder, or the three data files given as bytes, by loading them through the
 * program's own loader and reporting what the pupil would see go wrong. A Collector observes the
 * load and records opened paths, line ends and lengths, answer tokens and where each file's data
 * ended; reportLoaded then turns these records into findings through a Reporter. The Reporter lets
 * a finding be marked as the cause of others, which problems() folds into a count on the cause.
 * FileAccess gives the checks that look past what the loader read the same bytes, on disk or in
 * memory.
 */
#include "quizcheck/quizcheck.h"

#include "design/layoutscale.h"
#include "text/cp1251.h"
#include "quiz/datareader.h"
#include "quiz/loader.h"
#include "text/mnemonics.h"
#include "quiz/quizrules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <QSet>

#include <algorithm>
#include <climits>
#include <functional>
#include <map>

namespace fs = std::filesystem;

namespace {

// Compared only against the first bytes of a file, at offset 0.
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// The name a report gives the file: its expected name inside the mapo folder, not the name found
// on disk.
QString label(DataFile file)
{
    return QStringLiteral("mapo/") + QString::fromLatin1(dataFileName(file).data(), qsizetype(dataFileName(file).size()));
}

QString pathText(const fs::path &path)
{
    return QString::fromStdString(path.string());
}

// The loss a missing or unreadable file causes, appended to the missing-file and failure messages;
// a value outside the three files gives an empty text.
QString whatIsLost(DataFile file)
{
    switch (file) {
    case DataFile::Questions:
        return QuizCheck::tr("no task texts, hints or routes are loaded");
    case DataFile::Hints:
        return QuizCheck::tr("no hints or routes are loaded");
    case DataFile::Answers:
        return QuizCheck::tr("no routes are loaded: every expected route is sixteen zeros");
    }
    return {};
}

QString hintName(std::int64_t line)
{
    return QuizCheck::tr("hint line %1 of task %2")
        .arg((line - 1) % hintLinesPerTask + 1)
        .arg((line - 1) / hintLinesPerTask + 1);
}

// Names every task from first through taskCount, with the singular form when first is the last
// task.
QString tasksWithoutText(int first)
{
    return first == taskCount ? QuizCheck::tr("task %1 has no text").arg(first)
                              : QuizCheck::tr("tasks %1 to %2 have no text").arg(first).arg(taskCount);
}

// Same as tasksWithoutText, for the routes left unread at the end of the answer file.
QString tasksWithoutRoute(int first)
{
    return first == taskCount ? QuizCheck::tr("task %1 has no route").arg(first)
                              : QuizCheck::tr("tasks %1 to %2 have no route").arg(first).arg(taskCount);
}

// Keeps quoted file text to 40 characters plus an ellipsis, so a long token or line does not swamp
// the message.
QString shortened(const QString &text)
{
    return text.size() <= 40 ? text : text.left(40) + QStringLiteral("…");
}

// Returns the length of a well-formed UTF-8 sequence starting at byte i, or 0 if there is none.
// Leads C0, C1 and F5 to FF are refused, each following byte must have the form 10xxxxxx, and a
// byte past the end reads as 0, which fails that test, so a sequence cut off by the end of bytes
// counts as no sequence.
int utf8SequenceLength(std::string_view bytes, std::size_t i)
{
    const auto b = [&](std::size_t k) { return k < bytes.size() ? uchar(bytes[k]) : 0; };
    const uchar lead = b(i);
    int length = 0;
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
    // The second-byte limits refuse overlong forms after E0 and F0, and after F4 anything above
    // U+10FFFF; for example E0 followed by 9F is refused.
    if ((lead == 0xE0 && b(i + 1) < 0xA0) || (lead == 0xF0 && b(i + 1) < 0x90) || (lead == 0xF4 && b(i + 1) > 0x8F))
        return 0;
    return length;
}

// What the byte scans of one file found, at the places the core's reader gave.
struct ByteFindings
{
    bool startsWithByteOrderMark = false;
    // highBytes counts every byte from 0x80 up, inSequences only those inside a valid UTF-8
    // sequence; looksLikeUtf8 weighs the two.
    qsizetype highBytes = 0, inSequences = 0;
    std::optional<TextPosition> firstSequence;
    // The raw bytes of the first sequence, quoted both as UTF-8 and as Windows-1251 in the
    // encoding report.
    std::string firstSequenceBytes;
    qsizetype lineFeeds = 0;
    std::optional<TextPosition> firstLineFeed;
    // Numbers of the lines whose bytes hold an LF, so the LF finding can explain a too-long line
    // among them.
    QSet<std::int64_t> linesWithLineFeed;

    // Scans bytes that begin at start; the line files' bytes come a line at a time.
    void scan(std::string_view bytes, TextPosition start)
    {
        std::size_t from = 0;
        // Only a piece starting at file offset 0 can carry the mark; its three bytes are skipped
        // so they count neither as high bytes nor as a sequence.
        if (start.offset == 0 && bytes.substr(0, byteOrderMark.size()) == byteOrderMark) {
            startsWithByteOrderMark = true;
            from = byteOrderMark.size();
        }
        // Turns an index in bytes into a file position: the column and offset advance one per byte
        // from start, the line stays start's line.
        const auto at = [&](std::size_t i) {
            return TextPosition{start.line, start.column + std::int64_t(i), start.offset + i};
        };
        for (std::size_t i = from; i < bytes.size(); ++i) {
            const uchar c = uchar(bytes[i]);
            // An LF inside the bytes is one the loader did not take as a line end; only the first
            // is placed, every one is counted.
            if (c == '\n') {
                if (!lineFeeds++)
                    firstLineFeed = at(i);
                linesWithLineFeed.insert(start.line);
                continue;
            }
            if (c < 0x80)
                continue;
            // A high byte outside any valid sequence counts as high only, which is how
            // Windows-1251 text looks.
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
            // Jumps over the sequence's continuation bytes; the loop's own step moves past the
            // last one.
            i += std::size_t(length) - 1;
        }
    }

    // True when at least one sequence was found and sequences hold at least half the high bytes: 4
    // of 6 high bytes in sequences passes, as 8 >= 6, while 2 of 6 fails, as 4 < 6.
    bool looksLikeUtf8() const { return firstSequence && inSequences * 2 >= highBytes; }
};

// Gathers what the line callbacks report about one line file: currentLine collects a line's pieces
// until its end is seen, and lines ends as the number of the last line read.
struct LineFileFindings
{
    ByteFindings bytes;
    std::string currentLine;
    std::int64_t lines = 0;
    // Set once any line ends in CR LF; it decides how stray LFs are worded and whether lone CRs
    // are reported at all.
    bool crLf = false;
    QList<TextPosition> loneCrs; // inside the lines the quiz holds
    QList<std::pair<std::int64_t, std::uint64_t>> longLines; // number and length, within the table
    QList<std::int64_t> extraLines;
};

// Where a run of answer bytes longer than a token began, as two or more tokens of the loader.
struct SplitRun
{
    // The first token of the run, whose position and point the split is reported at; length is the
    // run's total byte count and rest the text of the tokens after the first.
    AnswerToken first;
    std::uint64_t length = 0;
    std::string rest;
};

// One line of the answer file as the teacher wrote it and as the loader read it.
struct AnswerLine
{
    int numbers = 0;     // runs of bytes without a blank
    int tokens = 0;      // tokens the loader read from it (a long run gives two)
    // Stays -1 until a token arrives; an index i stands for task i / routeLength + 1, point i %
    // routeLength + 1.
    int firstIndex = -1; // the place of its first token among the 160, from 0
};

// Records the loader's callbacks during one load; the report functions read it afterwards through
// a const reference.
struct Collector : LoadObserver
{
    // The path each file was found at, whose case may differ from the expected name; FilesOnDisk
    // reads the files again through it.
    std::map<DataFile, fs::path> opened;
    // Only the last file reported missing is kept.
    std::optional<DataFile> missing;
    std::map<DataFile, LineFileFindings> lineFiles;
    // Per file, the position where its data ended and whether an end-of-file mark stopped it
    // there.
    std::map<DataFile, std::pair<TextPosition, bool>> dataEnd;
    // Tokens that parsed as numbers, keyed by task and point; RouteChecker places its findings at
    // them.
    std::map<std::pair<int, int>, AnswerToken> tokens;
    std::optional<AnswerToken> previousToken;
    QList<SplitRun> splits;
    // The last token that did not parse as a number.
    std::optional<AnswerToken> invalid;
    std::optional<std::pair<int, int>> answersEndedAt;
    std::optional<TextPosition> textAfterAnswersAt;
    std::optional<std::pair<DataFile, IoError>> failed;
    std::map<std::int64_t, AnswerLine> answerLines;
    // One flag per hint line, line m at index m-1, set when the line is longer than
    // hintLineCapacity.
    QList<bool> hintCut = QList<bool>(hintLineCount, false);

    void fileMissing(DataFile file, const fs::path &) override { missing = file; }
    void fileOpened(DataFile file, const fs::path &found) override { opened[file] = found; }
    void lineBytes(DataFile file, std::string_view bytes) override { lineFiles[file].currentLine.append(bytes); }
    // The line's pieces are scanned only once its end arrives. where marks the line end, so the
    // line began length bytes before it: a 10-byte line whose end is at offset 25 began at offset
    // 15, column 1.
    void lineEnded(DataFile file, LineEnd end, TextPosition where) override
    {
        LineFileFindings &f = lineFiles[file];
        const std::uint64_t length = f.currentLine.size();
        f.bytes.scan(f.currentLine, {where.line, 1, where.offset - length});
        f.currentLine.clear();
        f.crLf |= end == LineEnd::CrLf;
        // Lone CRs are kept only within the lines the quiz holds, where a split shifts stored
        // texts.
        if (end == LineEnd::LoneCr && where.line <= tableSize(file))
            f.loneCrs << where;
    }
    // number only grows, so lines ends as the count of lines read. A line past the table is only
    // counted as extra; length is checked only for hint lines within the table.
    void lineRead(DataFile file, std::int64_t number, std::uint64_t length) override
    {
        LineFileFindings &f = lineFiles[file];
        f.lines = number;
        if (number > tableSize(file))
            f.extraLines << number;
        else if (file == DataFile::Hints && length > hintLineCapacity) {
            hintCut[int(number - 1)] = true;
            f.longLines << std::pair{number, length};
        }
    }
    // A token that continues a run holds bytes of the run its predecessor began. The first
    // continuation opens a SplitRun from the previous token; further continuations, whose
    // predecessor also continues, add to it: a run read as three tokens gives one SplitRun whose
    // length is the three texts' sum.
    void tokenRead(const AnswerToken &token) override
    {
        if (token.continuesRun && previousToken) {
            if (splits.isEmpty() || !previousToken->continuesRun)
                splits << SplitRun{*previousToken, previousToken->text.size(), {}};
            splits.last().length += token.text.size();
            splits.last().rest += token.text;
        }
        // answerLines is keyed by the line a token starts on; firstIndex comes from that line's
        // first token only.
        AnswerLine &line = answerLines[token.where.line];
        if (line.firstIndex < 0)
            line.firstIndex = (token.task - 1) * routeLength + token.position - 1;
        ++line.tokens;
        // A continuation adds no number, so a split run counts once, as it stands in the file.
        line.numbers += !token.continuesRun;
        previousToken = token;
        // A token without a value is kept apart from the valid ones and overwrites any earlier
        // invalid one.
        if (token.value)
            tokens[{token.task, token.position}] = token;
        else
            invalid = token;
    }
    void answersEnded(int task, int position) override { answersEndedAt = {task, position}; }
    void dataEnded(DataFile file, TextPosition where, bool endMark) override { dataEnd[file] = {where, endMark}; }
    void textAfterAnswers(TextPosition where) override { textAfterAnswersAt = where; }
    void fileFailed(DataFile file, const IoError &error) override { failed = {file, error}; }

    // Lines the quiz holds: taskCount for the questions file, hintLineCount for any other file.
    static std::int64_t tableSize(DataFile file) { return file == DataFile::Questions ? taskCount : hintLineCount; }
};

// The bytes of the files the loader read, for the findings that look beyond what it reads:
// on disk or in memory.
class FileAccess
{
public:
    virtual ~FileAccess() = default;
    // nullopt when the size is unknown, which makes reportEndMark report nothing.
    virtual std::optional<std::uintmax_t> size(DataFile file) const = 0;
    // Up to length bytes from offset; an empty array when nothing can be read.
    virtual QByteArray read(DataFile file, std::uint64_t offset, qint64 length) const = 0;
};

class FilesOnDisk final : public FileAccess
{
public:
    // Reads through the paths in the Collector, which must outlive it; opened.at throws for a file
    // that was not opened, so callers ask only about opened files.
    explicit FilesOnDisk(const Collector &c) : m_c(c) { }
    std::optional<std::uintmax_t> size(DataFile file) const override
    {
        std::error_code error;
        const std::uintmax_t size = fs::file_size(m_c.opened.at(file), error);
        return error ? std::nullopt : std::optional(size);
    }
    QByteArray read(DataFile file, std::uint64_t offset, qint64 length) const override
    {
        QFile in(QString::fromStdString(m_c.opened.at(file).string()));
        // Opens the file anew for each read; a file that cannot be opened or seeked gives no
        // bytes.
        if (!in.open(QIODevice::ReadOnly) || !in.seek(qint64(offset)))
            return {};
        return in.read(length);
    }

private:
    const Collector &m_c;
};

class FilesInMemory final : public FileAccess
{
public:
    // Holds a reference, so the QuizFileBytes must outlive the checker. An absent file has no size
    // and reads as empty.
    explicit FilesInMemory(const QuizFileBytes &files) : m_files(files) { }
    std::optional<std::uintmax_t> size(DataFile file) const override
    {
        const auto &bytes = m_files[std::size_t(file)];
        return bytes ? std::optional(std::uintmax_t(bytes->size())) : std::nullopt;
    }
    QByteArray read(DataFile file, std::uint64_t offset, qint64 length) const override
    {
        const auto &bytes = m_files[std::size_t(file)];
        // mid clips a range that runs past the end, so a long read returns only what is there.
        return bytes ? bytes->mid(qsizetype(offset), qsizetype(length)) : QByteArray();
    }

private:
    const QuizFileBytes &m_files;
};

// What a problem may follow from: a report of such a kind that another problem explains is
// left out and counted in that one's message.
enum class Follows { Nothing, Route, AnswersEnded, TextAfterAnswers, FirstAnswer, FewerLines, LongLine, ExtraLines };

// One report with what is needed to decide whether a cause explains it: its kind, file, route
// point and line.
struct Finding
{
    Problem problem;
    Follows kind = Follows::Nothing;
    std::optional<DataFile> file;
    std::pair<int, int> point{0, 0}; // task and route position of a Route finding
    std::int64_t line = 0;           // of a LongLine finding
};

// Line m of a line file is what the program stores as text m, whatever the file's line ends.
QuizPlace placeOfLine(DataFile file, std::int64_t line)
{
    if (file == DataFile::Questions && line >= 1 && line <= taskCount)
        return {QuizPlace::TaskText, int(line), 0};
    if (file == DataFile::Hints && line >= 1 && line <= hintLineCount)
        return {QuizPlace::HintLine, int((line - 1) / hintLinesPerTask + 1), int((line - 1) % hintLinesPerTask + 1)};
    return {};
}

// Position 0 stands for the task's whole route.
QuizPlace routePoint(int task, int position)
{
    return {QuizPlace::Route, task, position};
}

// Collects findings in the order they are added and the causes registered among them; problems()
// decides at the end which findings are shown.
class Reporter
{
public:
    Finding &add(const QString &file, const QString &message)
    {
        m_findings << Finding();
        m_findings.last().problem = Problem{file, 0, 0, message, {}};
        return m_findings.last();
    }
    // The place follows from the line, through placeOfLine; the returned reference lets a caller
    // set point or line, and stays valid only until the next add.
    Finding &add(DataFile file, TextPosition at, const QString &message, Follows kind = Follows::Nothing)
    {
        m_findings << Finding{Problem{label(file), int(at.line), int(at.column), message, placeOfLine(file, at.line)}, kind, file};
        return m_findings.last();
    }
    // For findings whose place is not the line's, such as a route point in the answer file.
    Finding &add(DataFile file, TextPosition at, const QString &message, QuizPlace place, Follows kind = Follows::Nothing)
    {
        Finding &added = add(file, at, message, kind);
        added.problem.place = place;
        return added;
    }
    // The finding added last causes those that explains() accepts.
    void causes(std::function<bool(const Finding &)> explains)
    {
        m_causes << Cause{m_findings.size() - 1, std::move(explains)};
    }

    // Every finding that no cause explains; a cause counts what it explains, and a finding that
    // several explain goes to the one found last.
    QList<Problem> problems() const
    {
        QHash<qsizetype, qsizetype> causeOf; // finding -> its cause's place
        for (qsizetype c = 0; c < m_causes.size(); ++c)
            causeOf.insert(m_causes[c].finding, c);
        QList<int> counts(m_causes.size(), 0);
        QList<bool> folded(m_findings.size(), false);
        for (qsizetype i = 0; i < m_findings.size(); ++i)
            for (qsizetype c = m_causes.size() - 1; c >= 0 && !causeOf.contains(i); --c)
                if (m_causes[c].explains(m_findings[i])) {
                    folded[i] = true;
                    ++counts[c];
                    break;
                }
        QList<Problem> out;
        for (qsizetype i = 0; i < m_findings.size(); ++i) {
            if (folded[i])
                continue;
            out << m_findings[i].problem;
            // A cause that explained nothing gets no note.
            if (const int count = causeOf.contains(i) ? counts[causeOf[i]] : 0)
                out.last().message += QuizCheck::tr(" (%n more report(s) follow from this and are left out)", nullptr, count);
        }
        return out;
    }

private:
    struct Cause
    {
        qsizetype finding;
        std::function<bool(const Finding &)> explains;
    };
    QList<Finding> m_findings;
    QList<Cause> m_causes;
};

// What the pupil sees of a byte-order mark at the start of each file.
QString byteOrderMarkEffect(DataFile file)
{
    switch (file) {
    case DataFile::Questions:
        return QuizCheck::tr("the pupil sees \"п»ї\" before the text of task 1");
    case DataFile::Hints:
        return QuizCheck::tr("the pupil sees \"п»ї\" before hint line 1 of task 1");
    case DataFile::Answers:
        return QuizCheck::tr("the first number reads as \"п»ї…\", which is not a whole number: the program shows an error box "
                  "and loads no route");
    }
    return {};
}

// For the answer file the mark spoils the first number, so the invalid-number finding at task 1,
// point 1 is folded into this one.
void reportByteOrderMark(Reporter &r, DataFile file)
{
    r.add(file, {},
          QuizCheck::tr("the file begins with an invisible UTF-8 mark (BOM, the bytes EF BB BF), which the program reads as text: "
             "%1")
              .arg(byteOrderMarkEffect(file)));
    if (file == DataFile::Answers)
        r.causes([](const Finding &f) { return f.kind == Follows::FirstAnswer; });
}

// Reports a byte-order mark, UTF-8 text and stray LFs of a line file, each at the first place
// found.
void reportBytes(Reporter &r, DataFile file, const LineFileFindings &lines)
{
    const ByteFindings &f = lines.bytes;
    if (f.startsWithByteOrderMark)
        reportByteOrderMark(r, file);
    if (f.looksLikeUtf8())
        r.add(file, *f.firstSequence,
              QuizCheck::tr("the file is in UTF-8, not in Windows-1251: \"%1\" is shown as \"%2\"")
                  .arg(QString::fromStdString(f.firstSequenceBytes), fromCp1251(f.firstSequenceBytes)));
    // Without LFs no lines were joined, so nothing below applies.
    if (f.lineFeeds == 0)
        return;
    r.add(file, *f.firstLineFeed,
          lines.crLf ? QuizCheck::tr("%n line end(s) without CR (LF only) among the Windows line ends (CR LF): the program joins "
                          "each of these lines with the next one, and every later line moves up", nullptr,
                          int(f.lineFeeds))
                     : QuizCheck::tr("the lines end in LF only, as on Linux, not in Windows line ends (CR LF): the program reads "
                          "the whole file as one line"));
    // The joined lines are what make the file too short and a line too long.
    const bool explainsShortfall = lines.lines + f.lineFeeds >= Collector::tableSize(file);
    const QSet<std::int64_t> joined = f.linesWithLineFeed;
    // Captures file and the line set by value, since the predicate runs in problems(), after this
    // function returns.
    r.causes([=](const Finding &g) {
        return g.file == file
            && ((g.kind == Follows::FewerLines && explainsShortfall) || (g.kind == Follows::LongLine && joined.contains(g.line)));
    });
}

// Reports lone CRs that split a line inside a CR LF file, and the lines past the table.
void reportLineEnds(Reporter &r, DataFile file, const LineFileFindings &f)
{
    // A file whose every line ends in a lone CR is read line by line as intended; a lone CR
    // among CR LF line ends is one an editor may not show.
    bool first = true;
    if (f.crLf)
        for (const TextPosition &at : f.loneCrs) {
            // A lone CR that ends the last line read moves no line after it, so it is not
            // reported.
            if (at.line >= f.lines)
                continue;
            const QString what = file == DataFile::Questions
                ? QuizCheck::tr("the text of task %1 in two, and every later task text moves one task on").arg(at.line)
                : QuizCheck::tr("%1 in two, and every later hint line moves one line on").arg(hintName(at.line));
            r.add(file, at, QuizCheck::tr("a lone CR (a line end without LF) stands inside the line: the program splits %1").arg(what));
            // Only the first lone CR becomes the cause of the extra-lines finding; std::exchange
            // yields true just once.
            if (std::exchange(first, false))
                r.causes([file](const Finding &g) { return g.file == file && g.kind == Follows::ExtraLines; });
        }
    // Placed at the first extra line; the lines counted are all those past the table, whatever
    // their cause.
    if (!f.extraLines.isEmpty())
        r.add(file, {f.extraLines.first(), 1, 0},
              QuizCheck::tr("%n line(s) beyond the %1 the quiz holds are never shown", nullptr, int(f.extraLines.size()))
                  .arg(Collector::tableSize(file)),
              Follows::ExtraLines);
}

// Reports text hidden after an end-of-file mark, only when the loader stopped at one and bytes
// follow it.
void reportEndMark(Reporter &r, DataFile file, const Collector &c, const FileAccess &files)
{
    const auto end = c.dataEnd.find(file);
    if (end == c.dataEnd.end() || !end->second.second)
        return;
    const std::optional<std::uintmax_t> size = files.size(file);
    const TextPosition at = end->second.first;
    // The mark takes one byte at at.offset, so a 100-byte file with the mark at offset 90 hides 9
    // characters; the count is capped at INT_MAX for the plural form.
    if (size && *size > at.offset + 1)
        r.add(file, at,
              QuizCheck::tr("an end-of-file mark (Ctrl+Z, character 26) stands here: the program never reads the %n character(s) "
                 "after it", nullptr,
                 int(std::min<std::uintmax_t>(*size - at.offset - 1, INT_MAX))));
}

// Reports each & that parseMnemonics takes as a marker, naming the character after it that gets
// underlined.
void reportAmpersands(Reporter &r, DataFile file, std::int64_t line, const std::string &text, const QString &where)
{
    // Windows-1251 is one byte a character, so a place in the decoded text is a column too.
    const QString decoded = fromCp1251(text);
    for (const qsizetype at : parseMnemonics(decoded).markers) {
        // Columns count from 1 and the byte offset is left 0, as only line and column are printed.
        const TextPosition p{line, at + 1, 0};
        const QString next = decoded.mid(at + 1, 1);
        if (next.isEmpty())
            r.add(file, p, QuizCheck::tr("a single \"&\" at the end of %1 is not shown").arg(where));
        else
            r.add(file, p, QuizCheck::tr("a single \"&\" is not shown in %1 and underlines the next character, %2")
                               .arg(where, next == QLatin1String(" ") ? QuizCheck::tr("a blank") : u'"' + next + u'"'));
    }
}

// Blanks and tabs only; an empty text counts as empty too.
bool looksEmpty(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
}

// nullopt when the loader reported no end for the file, which suppresses the short-file findings.
std::optional<TextPosition> endOf(const Collector &c, DataFile file)
{
    const auto end = c.dataEnd.find(file);
    return end == c.dataEnd.end() ? std::nullopt : std::optional(end->second.first);
}

// Checks each task text the loader stored, up to the lines actually read, then reports a file
// shorter than taskCount lines.
void reportQuestions(Reporter &r, const CheckReport &report, const Collector &c)
{
    const DataFile file = DataFile::Questions;
    const std::int64_t lines = c.lineFiles.count(file) ? c.lineFiles.at(file).lines : 0;
    for (int k = 1; k <= taskCount && k <= lines; ++k) {
        const std::string &bytes = report.state.Questions[k];
        // An empty task gets no further checks.
        if (looksEmpty(bytes)) {
            r.add(file, {k, 1, 0}, QuizCheck::tr("task %1 has no text: the pupil sees an empty task line").arg(k));
            continue;
        }
        reportAmpersands(r, file, k, bytes, QuizCheck::tr("the text of task %1").arg(k));
        // Measured against the window's task label on common screens; marked LongLine with line k,
        // so a stray LF that joined this line explains it.
        if (const std::optional<TextOverflow> cut = overflowOnCommonScreens(WindowDesign::control("Label3"), fromCp1251(bytes)))
            r.add(file, {k, 1, 0},
                  QuizCheck::tr("the text of task %1 does not fit into the task line of the window: on a screen of %2 dpi the "
                     "pupil does not see its end (it is %3 pixels wide, the line shows %4)")
                      .arg(k)
                      .arg(cut->dpi)
                      .arg(qRound(cut->width))
                      .arg(cut->room),
                  Follows::LongLine)
                .line = k;
    }
    // FewerLines lets the LF finding fold this in when the joins account for the shortfall.
    if (lines < taskCount)
        if (const std::optional<TextPosition> end = endOf(c, file))
            r.add(file, *end,
                  lines == 0 ? QuizCheck::tr("the file is empty: %1").arg(tasksWithoutText(1))
                             : QuizCheck::tr("the file ends after line %1: %2").arg(lines).arg(tasksWithoutText(int(lines) + 1)),
                  Follows::FewerLines);
}

// Checks hint texts as stored, then long and missing hint lines.
void reportHints(Reporter &r, const CheckReport &report, const Collector &c)
{
    const DataFile file = DataFile::Hints;
    const LineFileFindings f = c.lineFiles.count(file) ? c.lineFiles.at(file) : LineFileFindings();
    for (int m = 1; m <= hintLineCount && m <= f.lines; ++m) {
        const std::string &bytes = report.state.HintLines[m].str();
        if (looksEmpty(bytes))
            r.add(file, {m, 1, 0}, QuizCheck::tr("%1 is empty: the Hint shows an empty line there").arg(hintName(m)));
        else
            reportAmpersands(r, file, m, bytes, QuizCheck::tr("%1 (the Hint window)").arg(hintName(m)));
    }
    // Column hintLineCapacity + 1 is the first character dropped; length is the full line, capped
    // at INT_MAX.
    for (const auto &[m, length] : f.longLines)
        r.add(file, {m, std::int64_t(hintLineCapacity) + 1, 0},
              QuizCheck::tr("%1 is %n character(s) long: the program keeps the first %2, the pupil never sees the rest",
                            nullptr, int(std::min<std::uint64_t>(length, INT_MAX)))
                  .arg(hintName(m))
                  .arg(hintLineCapacity),
              Follows::LongLine)
            .line = m;
    if (f.lines < hintLineCount)
        if (const std::optional<TextPosition> end = endOf(c, file))
            r.add(file, *end,
                  f.lines == 0 ? QuizCheck::tr("the file is empty: every hint line is empty")
                               : QuizCheck::tr("the file has %1 of the %2 hint lines (%3 for each task): from %4 on every hint "
                                    "line is empty, and where a line is missing further up, every later task shows "
                                    "hints that are one line off")
                                     .arg(f.lines)
                                     .arg(hintLineCount)
                                     .arg(hintLinesPerTask)
                                     .arg(hintName(f.lines + 1)),
                  Follows::FewerLines);
}

QString tokenText(const std::string &bytes)
{
    return shortened(fromCp1251(bytes));
}

// An answer index from 0 as task and point: index routeLength is task 2, point 1.
std::pair<int, int> pointOf(int answerIndex)
{
    return {answerIndex / routeLength + 1, answerIndex % routeLength + 1};
}

// Reports split runs, the invalid number, an early end and unread text of the answer file.
void reportAnswerReading(Reporter &r, const Collector &c)
{
    const DataFile file = DataFile::Answers;
    for (const SplitRun &run : c.splits) {
        r.add(file, run.first.where,
              QuizCheck::tr("task %1, point %2: \"%3\" is %4 characters without a blank: the program reads its first %5 as one "
                 "number and the rest, \"%6\", as another, so every later point moves on")
                  .arg(run.first.task)
                  .arg(run.first.position)
                  .arg(tokenText(run.first.text + run.rest))
                  .arg(run.length)
                  .arg(maxTokenLength)
                  .arg(tokenText(run.rest)),
              routePoint(run.first.task, run.first.position));
        const std::pair<int, int> at{run.first.task, run.first.position};
        // Every route finding at a later point, and the end and unread-text findings, follow from
        // the shift; pairs compare by task, then point.
        r.causes([at](const Finding &f) {
            return (f.kind == Follows::Route && f.point > at) || f.kind == Follows::AnswersEnded
                || f.kind == Follows::TextAfterAnswers;
        });
    }
    if (c.invalid) {
        // A token of exactly maxTokenLength bytes may be a longer run cut short, so the message
        // adds the limit.
        const bool cut = c.invalid->text.size() == maxTokenLength;
        // An invalid first number is marked FirstAnswer, so a byte-order mark can explain it.
        const bool first = c.invalid->task == 1 && c.invalid->position == 1;
        r.add(file, c.invalid->where,
              QuizCheck::tr("task %1, point %2: \"%3\" is not a whole number%4; the program shows \"%5\" in an error box and "
                 "loads no later point")
                  .arg(c.invalid->task)
                  .arg(c.invalid->position)
                  .arg(tokenText(c.invalid->text),
                       cut ? QuizCheck::tr(" (the program reads at most %1 characters as one number)").arg(maxTokenLength)
                           : QString(),
                       c.failed ? c.failed->second.message : QString()),
              routePoint(c.invalid->task, c.invalid->position), first ? Follows::FirstAnswer : Follows::Nothing);
    }
    if (c.answersEndedAt) {
        const auto [k, j] = *c.answersEndedAt;
        // Numbers read before the end: ending at task 3, point 5 means 2 * routeLength + 4 were
        // read.
        const int read = (k - 1) * routeLength + j - 1;
        QString message;
        // j 1 means task k got no number; otherwise task k is partly filled and only later tasks
        // are without a route.
        if (j == 1)
            message = QuizCheck::tr("the file ends after %1 of the %2 numbers: %3").arg(read).arg(answerCount).arg(tasksWithoutRoute(k));
        else if (k == taskCount)
            message = QuizCheck::tr("the file ends after %1 of the %2 numbers: points %3 to %4 of task %5 are 0")
                          .arg(read).arg(answerCount).arg(j).arg(routeLength).arg(k);
        else
            message = QuizCheck::tr("the file ends after %1 of the %2 numbers: points %3 to %4 of task %5 are 0, and %6")
                          .arg(read).arg(answerCount).arg(j).arg(routeLength).arg(k).arg(tasksWithoutRoute(k + 1));
        // Reported only when the loader gave the file's end position.
        if (const std::optional<TextPosition> end = endOf(c, file))
            r.add(file, *end, message, routePoint(k, j), Follows::AnswersEnded);
    }
    // Placed where the unread text begins; a split run or the last faulty answer line can fold it.
    if (c.textAfterAnswersAt)
        r.add(file, *c.textAfterAnswersAt, QuizCheck::tr("the text after the %1th number is never read").arg(answerCount),
              Follows::TextAfterAnswers);
}

// The numbers after the last one the loader reads, on the same line: counted by the answer
// file's own reader, so that a line of 17 numbers shows as one.
int numbersLeftOnLine(const FileAccess &files, TextPosition from)
{
    // Reads at most 64 KiB from where the unread text starts and cuts it at the first CR, LF or
    // Ctrl+Z, so only the rest of this line is counted.
    QByteArray rest = files.read(DataFile::Answers, from.offset, 1 << 16);
    const auto lineEnd = std::find_if(rest.begin(), rest.end(), [](char b) { return b == '\r' || b == '\n' || b == '\x1a'; });
    rest.truncate(lineEnd - rest.begin());
    struct Counter : LoadObserver
    {
        int numbers = 0;
        std::uint64_t end = 0;
        void tokenRead(const AnswerToken &t) override
        {
            numbers += !t.continuesRun;
            // end is relative to rest, as the source is rest itself.
            end = t.where.offset + t.text.size();
        }
    };
    int numbers = 0;
    // Each pass runs the answer reader on what is left into a scratch state, adds the numbers it
    // started, and drops everything up to the end of its last token; a pass that reads no token
    // ends the loop.
    while (!rest.isEmpty()) {
        Counter counter;
        QuizState scratch;
        MemorySource source(rest);
        readDataFile(DataFile::Answers, source, scratch, &counter);
        if (counter.end == 0)
            break;
        numbers += counter.numbers;
        rest = rest.mid(qsizetype(counter.end));
    }
    return numbers;
}

// Where most lines of the answer file hold one route of 16 numbers each, a line with more or
// fewer numbers is the one cause of every route that moves after it.
void reportAnswerLines(Reporter &r, const Collector &c, const FileAccess &files)
{
    // After an invalid number or a failed read the later routes are not loaded, and with one line
    // there is nothing to compare, so no line is judged.
    if (c.invalid || c.failed || c.answerLines.size() < 2)
        return;
    QList<std::pair<std::int64_t, AnswerLine>> lines(c.answerLines.begin(), c.answerLines.end());
    // Numbers the loader left unread on its last line still count toward that line.
    if (c.textAfterAnswersAt && c.textAfterAnswersAt->line == lines.last().first)
        lines.last().second.numbers += numbersLeftOnLine(files, *c.textAfterAnswersAt);
    const auto routeLines = std::count_if(lines.begin(), lines.end(), [](const auto &l) { return l.second.numbers == routeLength; });
    // Goes on only when most lines hold a route: of 10 lines at least 6 must hold routeLength
    // numbers.
    if (routeLines * 2 <= lines.size())
        return;
    // Task k is read as written when line k begins with it and holds its 16 numbers.
    QList<bool> shifted(taskCount + 1, true);
    for (int k = 1; k <= taskCount && k <= lines.size(); ++k)
        shifted[k] = lines[k - 1].second.firstIndex != (k - 1) * routeLength || lines[k - 1].second.tokens < routeLength;
    // The last line whose count is wrong; only it explains the early end and the unread text.
    const auto lastFaulty = std::find_if(lines.rbegin(), lines.rend(), [](const auto &l) { return l.second.numbers != routeLength; });
    for (auto l = lines.begin(); l != lines.end(); ++l) {
        const auto &[number, line] = *l;
        if (line.numbers == routeLength)
            continue;
        const std::pair<int, int> start = pointOf(line.firstIndex);
        const bool last = std::next(l) == lines.end();
        QString effect;
        // A short last line leaves the route's end 0; a short earlier line takes the next line's
        // numbers; a long line spills into the next task, or past the table when its route is the
        // last one.
        if (line.numbers < routeLength)
            effect = last ? QuizCheck::tr("the program reads 0 for the missing numbers at the end of the route of task %1").arg(start.first)
                          : QuizCheck::tr("the program fills the route of task %1 up with numbers from the next line, and every "
                               "later route moves").arg(start.first);
        else if (const int next = line.firstIndex + routeLength; next < answerCount)
            effect = QuizCheck::tr("the program puts its last numbers into the route of task %1, and every later route moves")
                         .arg(pointOf(next).first);
        else
            effect = QuizCheck::tr("the program never reads the numbers after the %1th").arg(routeLength);
        // Placed at the line's start and at its first route as a whole, point 0.
        r.add(DataFile::Answers, {number, 1, 0},
              QuizCheck::tr("line %1 holds %n number(s); a route line holds %2, ending in zeros: %3", nullptr, line.numbers)
                  .arg(number)
                  .arg(routeLength)
                  .arg(effect),
              routePoint(start.first, 0));
        // Compares addresses, since lastFaulty is a reverse iterator and l a forward one.
        const bool lastCause = &*lastFaulty == &*l;
        // Folds route findings from this line's first point on, but only in tasks whose line does
        // not hold them as written.
        r.causes([start, shifted, lastCause](const Finding &f) {
            return (f.kind == Follows::Route && f.point >= start && shifted[f.point.first])
                || (lastCause && (f.kind == Follows::AnswersEnded || f.kind == Follows::TextAfterAnswers));
        });
    }
}

// Judges the routes as the loader stored them, each problem at the token it came from.
class RouteChecker
{
public:
    // m_emptyFrom is the first task the loader left without any number: an end at task 5, point 1
    // gives 5, at task 5, point 3 gives 6, and no end gives taskCount + 1.
    RouteChecker(const Collector &c, const PointMap *map, Reporter &r)
        : m_c(c), m_map(map), m_r(r),
          m_emptyFrom(c.answersEndedAt ? c.answersEndedAt->first + (c.answersEndedAt->second > 1) : taskCount + 1)
    {
    }

    void check(const QuizState &state)
    {
        for (int k = 1; k <= taskCount; ++k)
            checkTask(k, state.AnswerTable[k]);
    }

private:
    // Walks the route once: firstZero is the first 0 of the current run of zeros, previous the
    // last nonzero point, so a map join is checked across a gap too.
    void checkTask(int k, const Route &route)
    {
        int firstZero = 0;
        int previous = 0;
        bool any = false;
        for (int j = 1; j <= routeLength; ++j) {
            const std::int32_t v = route[j];
            any |= v != 0;
            if (v == 0) {
                firstZero = firstZero ? firstZero : j;
                continue;
            }
            // A negative point gets this report but no map check.
            if (v < 0)
                add(k, j, QuizCheck::tr("%1 is below zero and cannot be typed into a route cell").arg(v));
            if (firstZero)
                add(k, j, QuizCheck::tr("%1 comes after a 0 at point %2: the route has a gap").arg(v).arg(firstZero));
            firstZero = 0;
            if (m_map && v > 0)
                checkOnMap(k, j, previous, v);
            previous = v;
        }
        // An all-zero route is reported only for a task the loader reached and whose first number
        // was read as valid; tasks lost to an early end are left to that finding.
        if (!any && k < m_emptyFrom && m_c.tokens.count({k, 1}))
            add(k, 0, QuizCheck::tr("task %1 has no route: all its %2 numbers are 0, so only an empty row is right")
                          .arg(k)
                          .arg(routeLength));
    }

    void checkOnMap(int k, int j, int previous, int v)
    {
        // A join is checked only when the previous point is on the map, so an unknown point yields
        // one report, not two.
        if (!m_map->points.contains(v))
            add(k, j, QuizCheck::tr("point %1 is not on the map").arg(v));
        else if (previous > 0 && m_map->points.contains(previous) && !m_map->joins.contains({previous, v}))
            add(k, j, QuizCheck::tr("no street joins %1 and %2 directly").arg(previous).arg(v));
    }

    // j 0: about the whole task, placed at its first number.
    void add(int k, int j, const QString &message)
    {
        // A finding about the whole task is placed at its first number; without a token the
        // position is TextPosition's default.
        const auto token = m_c.tokens.find({k, std::max(j, 1)});
        const TextPosition p = token == m_c.tokens.end() ? TextPosition{} : token->second.where;
        // Route kind and point let split runs and faulty answer lines fold this; a whole-task
        // finding counts as point 1.
        m_r.add(DataFile::Answers, p, j ? QuizCheck::tr("task %1, point %2: %3").arg(k).arg(j).arg(message) : message,
                routePoint(k, j), Follows::Route)
            .point = {k, std::max(j, 1)};
    }

    const Collector &m_c;
    const PointMap *m_map;
    Reporter &m_r;
    // Tasks from here on lost their numbers to an early end of file.
    const int m_emptyFrom;
};

QString failureText(DataFile file, const IoError &error)
{
    const QString box = QuizCheck::tr("the program shows \"%1\" in an error box, and %2").arg(error.message, whatIsLost(file));
    // heldOpenForWritingCode is the code the open returns when another program writes the file; it
    // gets its own wording.
    if (error.code == heldOpenForWritingCode)
        return QuizCheck::tr("another program holds the file open for writing (an editor that has not closed it?): %1").arg(box);
    return QuizCheck::tr("cannot be read: %1").arg(box);
}

// The working directory the program would be started in, or none when the folder given
// cannot hold a quiz; what is wrong with it is reported.
std::optional<fs::path> workingDirectoryFor(const fs::path &folder, Reporter &r)
{
    // The error_code turns failing queries into false instead of exceptions.
    std::error_code error;
    const QString given = pathText(folder);
    if (!fs::exists(folder, error)) {
        r.add(given, QuizCheck::tr("no such folder"));
        return std::nullopt;
    }
    if (!fs::is_directory(folder, error)) {
        r.add(given, QuizCheck::tr("is a file, not a folder: give the folder that holds mapo, or mapo itself"));
        return std::nullopt;
    }
    // The folder holds mapo, so it is the working directory. The entry found may differ in letter
    // case, which is reported but accepted.
    if (const auto mapo = findDataEntry(folder, dataDirectoryName)) {
        const QString found = pathText(mapo->filename());
        if (!fs::is_directory(*mapo, error)) {
            r.add(found, QuizCheck::tr("is a file, not a folder: the program finds no quiz, every task text is empty and every "
                            "route sixteen zeros"));
            return std::nullopt;
        }
        if (mapo->filename() != fs::path(std::string(dataDirectoryName)))
            r.add(found, QuizCheck::tr("the folder is named \"mapo\" only in another letter case"));
        return folder;
    }
    // A trailing separator gives an empty filename, so the name is taken from the parent path: for
    // "quiz/mapo/" the name is mapo and the working directory quiz.
    const fs::path name = folder.filename().empty() ? folder.parent_path().filename() : folder.filename();
    // A folder named mapo in any case is mapo itself, and the program would start in its parent.
    if (QString::fromStdString(name.string()).toLower() == QLatin1String("mapo"))
        return (folder.filename().empty() ? folder.parent_path() : folder).parent_path();
    r.add(given, QuizCheck::tr("holds no folder \"mapo\": the program started here finds no quiz, every task text is empty and "
                    "every route sixteen zeros"));
    return std::nullopt;
}

// Tells a directory standing in the file's place apart from a file that is absent.
void reportMissing(Reporter &r, const fs::path &workingDir, DataFile file)
{
    std::error_code error;
    const auto dir = findDataEntry(workingDir, dataDirectoryName);
    const auto entry = dir ? findDataEntry(*dir, dataFileName(file)) : std::nullopt;
    if (entry && fs::is_directory(*entry, error))
        r.add(label(file), QuizCheck::tr("is a folder, not a file, so the program counts it as missing: %1").arg(whatIsLost(file)));
    else
        r.add(label(file), QuizCheck::tr("missing: %1").arg(whatIsLost(file)));
}

// Sorts problems by data file in the order questions, hints, answers; a folder finding gets 0 and
// comes first.
int fileOrder(const QString &file)
{
    for (DataFile f : {DataFile::Questions, DataFile::Hints, DataFile::Answers})
        if (file == label(f))
            return int(f) + 1;
    return 0;
}

} // namespace

// Scans the bytes as a single piece; only the counts matter here, not the positions.
bool looksLikeUtf8(std::string_view bytes)
{
    ByteFindings findings;
    findings.scan(bytes, {});
    return findings.looksLikeUtf8();
}

// Looks first beside the program, at the map folder given relative to its directory; the list from
// the build's map folder is a second choice. When none is a file, looked, if given, receives the
// places tried.
std::optional<QString> findPointList(QStringList *looked)
{
    const QString bin = QCoreApplication::applicationDirPath();
    QStringList places{QDir::cleanPath(bin + QStringLiteral("/" TALVIRA_MAP_DIR_FROM_BIN "/map-points.txt"))};
    // Only a program inside the build tree takes the sources' list, never an installed one.
    const QString build = QDir::cleanPath(QStringLiteral(TALVIRA_BUILD_DIR));
    if (bin == build || bin.startsWith(build + u'/'))
        places << QStringLiteral(TALVIRA_BUILD_MAP_DIR "/map-points.txt");
    for (const QString &place : places)
        if (QFileInfo(place).isFile())
            return place;
    if (looked)
        *looked = places;
    return std::nullopt;
}

namespace {

// The findings on what the loader read, wherever the bytes came from.
void reportLoaded(Reporter &r, CheckReport &report, const Collector &c, const FileAccess &files, const PointMap *map)
{
    // Byte and line-end checks need the line callbacks, which a file has only if the loader
    // reported lines for it; the end mark is looked for in every opened file.
    for (const auto &[file, path] : c.opened) {
        if (c.lineFiles.count(file)) {
            reportBytes(r, file, c.lineFiles.at(file));
            reportLineEnds(r, file, c.lineFiles.at(file));
        }
        reportEndMark(r, file, c, files);
    }
    const auto firstAnswer = c.tokens.find({1, 1});
    // The first answer as read, valid or not; a byte-order mark at its front makes it the mark's
    // finding.
    const AnswerToken *first = firstAnswer != c.tokens.end() ? &firstAnswer->second : c.invalid ? &*c.invalid : nullptr;
    // The task and point test matters for the invalid token, which may stand at any point.
    if (first && first->task == 1 && first->position == 1 && first->text.starts_with(byteOrderMark))
        reportByteOrderMark(r, DataFile::Answers);
    // Texts are judged only for files that were opened and did not fail.
    const auto read = [&](DataFile file) { return c.opened.count(file) && !(c.failed && c.failed->first == file); };
    if (read(DataFile::Questions))
        reportQuestions(r, report, c);
    if (read(DataFile::Hints))
        reportHints(r, report, c);
    // Answer checks run whenever the file was opened, even after a failure.
    if (c.opened.count(DataFile::Answers)) {
        reportAnswerReading(r, c);
        reportAnswerLines(r, c, files);
        RouteChecker(c, map, r).check(report.state);
    }
    // A failure from an invalid number is already reported at its token.
    if (c.failed && !(c.failed->second.code == invalidNumericInputCode))
        r.add(label(c.failed->first), failureText(c.failed->first, c.failed->second));
    report.problems = r.problems();
    // Stable, so findings at the same place keep the order they were added in.
    std::stable_sort(report.problems.begin(), report.problems.end(), [](const Problem &a, const Problem &b) {
        return std::tuple(fileOrder(a.file), a.line, a.column) < std::tuple(fileOrder(b.file), b.line, b.column);
    });
}

} // namespace

// Without a working directory only the folder findings are returned, and report.state is left as
// constructed.
CheckReport checkQuizFolder(const fs::path &folder, const PointMap *map)
{
    CheckReport report;
    report.routesOnMap = map != nullptr;
    Reporter r;
    const std::optional<fs::path> workingDir = workingDirectoryFor(folder, r);
    if (!workingDir) {
        report.problems = r.problems();
        return report;
    }
    Collector c;
    // loadError keeps the loader's own result alongside the findings.
    report.loadError = loadQuiz(report.state, *workingDir, &c);
    report.hintCut = c.hintCut;
    if (c.missing)
        reportMissing(r, *workingDir, *c.missing);
    // A name differing from the expected one was still opened by the loader, so only the case is
    // reported.
    for (const auto &[file, path] : c.opened)
        if (path.filename() != fs::path(std::string(dataFileName(file))))
            r.add(label(file), QuizCheck::tr("found only as \"%1\", in another letter case").arg(pathText(path.filename())));
    reportLoaded(r, report, c, FilesOnDisk(c), map);
    return report;
}

// Same checks on bytes in memory: no folder to judge, and a missing file is one without bytes.
CheckReport checkQuizFiles(const QuizFileBytes &files, const PointMap *map)
{
    CheckReport report;
    report.routesOnMap = map != nullptr;
    Reporter r;
    Collector c;
    report.loadError = loadQuiz(report.state, files, &c);
    report.hintCut = c.hintCut;
    if (c.missing)
        r.add(label(*c.missing), QuizCheck::tr("missing: %1").arg(whatIsLost(*c.missing)));
    reportLoaded(r, report, c, FilesInMemory(files), map);
    return report;
}

// Lists every task with its hint lines and route as loaded, then the problems; "No problems." is
// written only when the routes were also checked against a map.
QString CheckReport::text() const
{
    QString out;
    QTextStream s(&out);
    for (int k = 1; k <= taskCount; ++k) {
        s << QuizCheck::tr("Task %1: %2").arg(k).arg(fromCp1251(state.Questions[k])) << "\n";
        for (int m = firstHintLine(k); m < firstHintLine(k) + hintLinesPerTask; ++m) {
            const int n = (m - 1) % hintLinesPerTask + 1;
            const QString hint = fromCp1251(state.HintLines[m].str());
            // value() gives false past the list's end, so a missing flag reads as not cut.
            s << (hintCut.value(m - 1) ? QuizCheck::tr("  hint %1 (cut at %2): %3").arg(n).arg(hintLineCapacity).arg(hint)
                                       : QuizCheck::tr("  hint %1: %2").arg(n).arg(hint))
              << "\n";
        }
        QStringList route;
        for (int j = 1; j <= routeLength; ++j)
            route << QString::number(state.AnswerTable[k][j]);
        s << QuizCheck::tr("  route: %1").arg(route.join(u' ')) << "\n";
    }
    if (problems.isEmpty()) {
        if (routesOnMap)
            s << QuizCheck::tr("No problems.") << "\n";
        return out;
    }
    s << QuizCheck::tr("%n problem(s):", nullptr, int(problems.size())) << "\n";
    for (const Problem &p : problems) {
        s << p.file;
        if (p.line > 0)
            s << ":" << p.line << ":" << p.column;
        s << ": " << p.message << "\n";
    }
    return out;
}
