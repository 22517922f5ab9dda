#include "quizcheck.h"

#include "cp1251.h"
#include "loader.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QTextStream>

#include <map>

namespace fs = std::filesystem;

namespace {

QString label(DataFile file)
{
    return QStringLiteral("mapo/") + QString::fromLatin1(dataFileName(file).data(), qsizetype(dataFileName(file).size()));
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

struct Collector : LoadObserver
{
    std::map<DataFile, fs::path> opened;
    std::optional<DataFile> missing;
    std::map<DataFile, std::int64_t> lines;
    std::map<std::pair<int, int>, TextPosition> tokenAt;
    std::optional<AnswerToken> invalid;
    std::optional<std::pair<DataFile, IoError>> failed;
    QList<bool> hintCut = QList<bool>(40, false);
    QList<std::int64_t> extraLines[2];

    void fileMissing(DataFile file, const fs::path &) override { missing = file; }
    void fileOpened(DataFile file, const fs::path &found) override { opened[file] = found; }
    void lineRead(DataFile file, std::int64_t number, std::uint64_t length) override
    {
        lines[file] = number;
        if (file == DataFile::Hints && number <= 40 && length > 60)
            hintCut[int(number - 1)] = true;
        const std::int64_t limit = file == DataFile::Questions ? 10 : 40;
        if (file != DataFile::Answers && number > limit)
            extraLines[file == DataFile::Questions ? 0 : 1] << number;
    }
    void tokenRead(const AnswerToken &token) override
    {
        if (token.value)
            tokenAt[{token.task, token.position}] = token.where;
        else
            invalid = token;
    }
    void fileFailed(DataFile file, const IoError &error) override { failed = {file, error}; }
};

// Byte offsets turned into the line and column a reader of the file sees. For the question and
// hint files only CR ends a line, as in the program; for the answer file CR, LF and CR LF do.
struct Position
{
    int line = 1;
    int column = 1;
};

Position positionOf(const QByteArray &bytes, qsizetype offset, bool lfEndsLine)
{
    Position p;
    for (qsizetype i = 0; i < offset && i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r') {
            if (i + 1 < offset && bytes[i + 1] == '\n')
                ++i;
            ++p.line;
            p.column = 1;
        } else if (c == '\n' && lfEndsLine) {
            ++p.line;
            p.column = 1;
        } else {
            ++p.column;
        }
    }
    return p;
}

int utf8SequenceLength(const QByteArray &bytes, qsizetype i)
{
    const auto b = [&](qsizetype k) { return k < bytes.size() ? uchar(bytes[k]) : 0; };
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
    if ((lead == 0xE0 && b(i + 1) < 0xA0) || (lead == 0xF0 && b(i + 1) < 0x90) || (lead == 0xF4 && b(i + 1) > 0x8F))
        return 0;
    return length;
}

class FileChecker
{
public:
    FileChecker(DataFile file, const QByteArray &bytes, QList<Problem> &problems)
        : m_file(file), m_name(label(file)), m_problems(problems)
    {
        const qsizetype eof = bytes.indexOf(char(26));
        m_bytes = eof < 0 ? bytes : bytes.left(eof);
        if (eof >= 0 && eof + 1 < bytes.size())
            add(eof, QStringLiteral("byte 26 (Ctrl+Z) ends the file here: the %1 bytes after it are never read")
                         .arg(bytes.size() - eof - 1));
    }

    void checkEncoding()
    {
        qsizetype high = 0, inSequences = 0, first = -1;
        for (qsizetype i = 0; i < m_bytes.size(); ++i) {
            if (uchar(m_bytes[i]) < 0x80)
                continue;
            const int length = utf8SequenceLength(m_bytes, i);
            if (length > 0) {
                if (first < 0)
                    first = i;
                inSequences += length;
                high += length;
                i += length - 1;
            } else {
                ++high;
            }
        }
        if (first >= 0 && inSequences * 2 >= high) {
            const QByteArray sample = m_bytes.mid(first, utf8SequenceLength(m_bytes, first));
            add(first, QStringLiteral("the file is UTF-8, not Windows-1251: \"%1\" is shown as \"%2\"")
                           .arg(QString::fromUtf8(sample), fromCp1251(std::string_view(sample.constData(), sample.size()))));
        }
    }

    void checkLineEnds()
    {
        qsizetype count = 0, first = -1;
        for (qsizetype i = 0; i < m_bytes.size(); ++i)
            if (m_bytes[i] == '\n' && (i == 0 || m_bytes[i - 1] != '\r')) {
                if (first < 0)
                    first = i;
                ++count;
            }
        if (count > 0)
            add(first, QStringLiteral("%1 line feed(s) without CR: the program ends no line there, the lines run together")
                           .arg(count));
    }

    void checkAmpersands(int lines)
    {
        int line = 1;
        for (qsizetype i = 0; i < m_bytes.size() && line <= lines; ++i) {
            if (m_bytes[i] == '\r') {
                ++line;
                continue;
            }
            if (m_bytes[i] != '&')
                continue;
            if (i + 1 < m_bytes.size() && m_bytes[i + 1] == '&') {
                ++i;
                continue;
            }
            add(i, QStringLiteral("a single \"&\" is not shown and underlines the next character"));
        }
    }

    void checkAfterLastInteger()
    {
        qsizetype i = 0;
        for (int tokens = 0; tokens < 160; ++tokens) {
            while (i < m_bytes.size() && uchar(m_bytes[i]) <= 32)
                ++i;
            if (i >= m_bytes.size())
                return;
            const qsizetype start = i;
            while (i < m_bytes.size() && uchar(m_bytes[i]) > 32 && i - start < 32)
                ++i;
        }
        while (i < m_bytes.size() && uchar(m_bytes[i]) <= 32)
            ++i;
        if (i < m_bytes.size())
            add(i, QStringLiteral("text after the 160th integer is ignored"));
    }

    void add(qsizetype offset, const QString &message)
    {
        const Position p = positionOf(m_bytes, offset, m_file == DataFile::Answers);
        m_problems << Problem{m_name, p.line, p.column, message};
    }

private:
    DataFile m_file;
    QString m_name;
    QByteArray m_bytes;
    QList<Problem> &m_problems;
};

QByteArray readAll(const fs::path &path)
{
    QFile file(QString::fromStdString(path.string()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

fs::path workingDirectoryFor(const fs::path &folder, QList<Problem> &problems)
{
    if (const auto mapo = findDataEntry(folder, dataDirectoryName)) {
        if (mapo->filename() != fs::path(std::string(dataDirectoryName)))
            problems << Problem{QString::fromStdString(mapo->filename().string()), 0, 0,
                                QStringLiteral("the folder is named \"mapo\" only in another letter case")};
        return folder;
    }
    fs::path name = folder.filename().empty() ? folder.parent_path().filename() : folder.filename();
    QString lower = QString::fromStdString(name.string()).toLower();
    if (lower == QLatin1String("mapo"))
        return (folder.filename().empty() ? folder.parent_path() : folder).parent_path();
    return folder;
}

void checkRoutes(const CheckReport &report, const Collector &c, const PointMap *map, QList<Problem> &problems)
{
    const QString ob = label(DataFile::Answers);
    auto at = [&](int k, int j) {
        const auto it = c.tokenAt.find({k, j});
        return it == c.tokenAt.end() ? TextPosition{} : it->second;
    };
    auto add = [&](int k, int j, const QString &message) {
        const TextPosition p = at(k, j);
        problems << Problem{ob, int(p.line), int(p.column), QStringLiteral("task %1, point %2: %3").arg(k).arg(j).arg(message)};
    };
    for (int k = 1; k <= 10; ++k) {
        const Route &route = report.state.AnswerTable[k];
        int firstZero = 0;
        bool any = false;
        for (int j = 1; j <= 16; ++j) {
            const std::int32_t v = route[j];
            if (v < 0)
                add(k, j, QStringLiteral("%1 is negative and cannot be typed into a route cell").arg(v));
            if (v == 0 && !firstZero)
                firstZero = j;
            if (v != 0 && firstZero) {
                add(k, j, QStringLiteral("%1 follows a 0 at point %2: the route has a gap").arg(v).arg(firstZero));
                firstZero = 0;
            }
            any |= v != 0;
        }
        if (!any)
            problems << Problem{ob, 0, 0, QStringLiteral("task %1 has no route").arg(k)};
        if (!map)
            continue;
        int previous = 0;
        for (int j = 1; j <= 16; ++j) {
            const int v = route[j];
            if (v == 0)
                continue;
            if (!map->points.contains(v))
                add(k, j, QStringLiteral("point %1 is not on the map").arg(v));
            else if (previous && map->points.contains(previous) && !map->joins.contains({previous, v}))
                add(k, j, QStringLiteral("no street joins %1 and %2 directly").arg(previous).arg(v));
            previous = v;
        }
    }
}

} // namespace

double taskTextWidth(const QString &text)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    font.setBold(true);
    return QFontMetricsF(font).horizontalAdvance(text);
}

std::optional<PointMap> readPointMap(const QString &pointsFile, QString *error)
{
    PointMap map;
    const QString graphFile = QFileInfo(pointsFile).dir().filePath(QStringLiteral("map-graph.txt"));
    for (const QString &path : {pointsFile, graphFile}) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            *error = QStringLiteral("cannot read %1").arg(path);
            return std::nullopt;
        }
        int lineNo = 0;
        while (!file.atEnd()) {
            ++lineNo;
            const QString line = QString::fromUtf8(file.readLine()).trimmed();
            if (line.isEmpty() || line.startsWith(u'#'))
                continue;
            const QStringList f = line.split(u'\t');
            bool ok1 = false, ok2 = false;
            if (path == pointsFile && f.size() >= 5) {
                MapPoint p{f[0].toInt(&ok1), QPointF(f[1].toDouble(&ok2), f[2].toDouble()), f[3],
                           f[4].split(QStringLiteral("; "), Qt::SkipEmptyParts)};
                if (ok1 && ok2) {
                    map.points.insert(p.number, p);
                    continue;
                }
            } else if (path == graphFile && f.size() >= 3) {
                const int a = f[0].toInt(&ok1), b = f[1].toInt(&ok2);
                if (ok1 && ok2) {
                    map.joins.insert({a, b}, f[2]);
                    map.joins.insert({b, a}, f[2]);
                    continue;
                }
            }
            *error = QStringLiteral("%1:%2: not a record of the point list").arg(path).arg(lineNo);
            return std::nullopt;
        }
    }
    return map;
}

CheckReport checkQuizFolder(const fs::path &folder, const PointMap *map)
{
    CheckReport report;
    QList<Problem> &problems = report.problems;
    const fs::path workingDir = workingDirectoryFor(folder, problems);
    Collector c;
    report.loadError = loadQuiz(report.state, workingDir, &c);
    report.hintCut = c.hintCut;

    if (c.missing)
        problems << Problem{label(*c.missing), 0, 0, QStringLiteral("missing: ") + whatIsLost(*c.missing)};
    for (const auto &[file, path] : c.opened) {
        if (path.filename() != fs::path(std::string(dataFileName(file))))
            problems << Problem{label(file), 0, 0,
                                QStringLiteral("found only as \"%1\", in another letter case")
                                    .arg(QString::fromStdString(path.filename().string()))};
        FileChecker checker(file, readAll(path), problems);
        checker.checkEncoding();
        if (file != DataFile::Answers)
            checker.checkLineEnds();
        if (file == DataFile::Questions)
            checker.checkAmpersands(10);
        if (file == DataFile::Answers && !c.failed)
            checker.checkAfterLastInteger();
    }
    for (int i = 0; i < 2; ++i)
        if (!c.extraLines[i].isEmpty())
            problems << Problem{label(i == 0 ? DataFile::Questions : DataFile::Hints), int(c.extraLines[i].first()), 1,
                                QStringLiteral("%1 line(s) beyond the %2 the quiz holds are never shown")
                                    .arg(c.extraLines[i].size())
                                    .arg(i == 0 ? 10 : 40)};
    if (c.invalid) {
        const QString token = fromCp1251(c.invalid->text);
        problems << Problem{label(DataFile::Answers), int(c.invalid->where.line), int(c.invalid->where.column),
                            QStringLiteral("task %1, point %2: \"%3\" is not an integer; the program shows \"%4\" "
                                           "and loads no later point")
                                .arg(c.invalid->task)
                                .arg(c.invalid->position)
                                .arg(token, c.failed ? c.failed->second.message : QString())};
    } else if (c.failed) {
        problems << Problem{label(c.failed->first), 0, 0,
                            QStringLiteral("cannot be read; the program shows \"%1\"").arg(c.failed->second.message)};
    }
    const bool questionsRead = c.opened.count(DataFile::Questions) && !(c.failed && c.failed->first == DataFile::Questions);
    if (questionsRead)
        for (int k = 1; k <= 10; ++k) {
            const QString text = fromCp1251(report.state.Questions[k]);
            if (text.isEmpty())
                problems << Problem{label(DataFile::Questions), k, 1, QStringLiteral("task %1 has no text").arg(k)};
            else if (taskTextWidth(text) > taskLabelVisibleWidth)
                problems << Problem{label(DataFile::Questions), k, 1,
                                    QStringLiteral("task %1 is %2 px wide; the task label shows %3 px")
                                        .arg(k)
                                        .arg(qRound(taskTextWidth(text)))
                                        .arg(taskLabelVisibleWidth)};
        }
    if (c.opened.count(DataFile::Answers))
        checkRoutes(report, c, map, problems);
    return report;
}

QString CheckReport::text() const
{
    QString out;
    QTextStream s(&out);
    for (int k = 1; k <= 10; ++k) {
        s << "Task " << k << ": " << fromCp1251(state.Questions[k]) << "\n";
        for (int m = 4 * k - 3; m <= 4 * k; ++m)
            s << "  hint " << (m - 4 * k + 4) << (hintCut.value(m - 1) ? " (cut at 60)" : "") << ": "
              << fromCp1251(state.HintLines[m].str()) << "\n";
        QStringList route;
        for (int j = 1; j <= 16; ++j)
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
