/*
 * Reads a quiz folder's three data files into editable texts and routes, and writes them back.
 * readQuizFolder first runs the program's own loader to catch files it cannot open, then reads
 * each present file's bytes and hands them to readQuizBytes, which feeds them to readDataFile
 * while a FailureWatch collects the raw lines. finish decodes those lines, trims the routes and
 * lists every way saving would change the files, comparing the originals with encodeQuiz's output.
 * encodeQuizForSaving refuses text Windows-1251 lacks, charactersLacking and replacementFor help
 * find and replace such text, and saveQuizFiles commits the three files only after all are
 * written.
 */
#include "quiztexts/quiztexts.h"

#include "text/cp1251.h"
#include "quizcheck/quizcheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

#include <map>
#include <memory>

namespace fs = std::filesystem;

namespace {

// Gives the texts below their translation context, QuizReading.
class Words
{
    Q_DECLARE_TR_FUNCTIONS(QuizReading)
};

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

QString fileName(DataFile file)
{
    return QString::fromLatin1(dataFileName(file).data(), qsizetype(dataFileName(file).size()));
}

// encodeName uses the local 8-bit file name encoding, and the other direction uses decodeName, so
// a path survives the round trip.
fs::path toPath(const QString &path)
{
    return fs::path(QFile::encodeName(path).toStdString());
}

// Collects what the loader reads of the two line files, whole lines before any cut.
struct LineCollector : LoadObserver
{
    struct Line
    {
        std::string bytes;
        LineEnd end;
    };
    std::map<DataFile, std::vector<Line>> lines;
    std::map<DataFile, bool> endMark;
    // Holds the bytes of the line being read; the loader may hand a line over in several pieces,
    // which are appended until lineEnded.
    std::string current;

    void lineBytes(DataFile, std::string_view bytes) override { current.append(bytes); }
    void lineEnded(DataFile file, LineEnd end, TextPosition) override
    {
        // current is cleared after the move, so the next line always starts empty.
        lines[file].push_back({std::move(current), end});
        current.clear();
    }
    // A true mark is reported by decodeLines as a Ctrl+Z end.
    void dataEnded(DataFile file, TextPosition, bool mark) override { endMark[file] = mark; }
};

// The lines of one line file as the teacher wrote them, with what saving will change.
QStringList decodeLines(DataFile file, const LineCollector &c, QStringList &changes)
{
    // A file the loader never read has no entry and yields no lines.
    const auto found = c.lines.find(file);
    if (found == c.lines.end())
        return {};
    std::vector<std::string> lines;
    bool lineFeeds = false, loneCrs = false;
    // A loader line can still hold bare LFs, so each LF here starts a new line and marks the file
    // as having LF line ends.
    for (const LineCollector::Line &line : found->second) {
        loneCrs |= line.end == LineEnd::LoneCr;
        std::string_view rest = line.bytes;
        while (true) {
            const std::size_t lf = rest.find('\n');
            if (lf == std::string_view::npos)
                break;
            lineFeeds = true;
            lines.emplace_back(rest.substr(0, lf));
            rest.remove_prefix(lf + 1);
        }
        // A line feed that ends the file begins no further line.
        if (!rest.empty() || &line != &found->second.back() || line.bytes.empty() || line.bytes.back() != '\n'
            || line.end != LineEnd::EndOfData)
            lines.emplace_back(rest);
    }
    const QString name = fileName(file);
    // Only the first line can begin with the mark, and it is removed before the encoding is
    // judged.
    if (!lines.empty() && std::string_view(lines.front()).starts_with(byteOrderMark)) {
        lines.front().erase(0, byteOrderMark.size());
        changes << Words::tr("%1 begins with a UTF-8 byte-order mark, which is left out").arg(name);
    }
    // Lines are joined with LF so looksLikeUtf8 judges the file as a whole, and every line is then
    // decoded the same way.
    std::string all;
    for (const std::string &line : lines)
        all += line + '\n';
    const bool utf8 = looksLikeUtf8(all);
    if (utf8)
        changes << Words::tr("%1 is in UTF-8").arg(name);
    if (lineFeeds)
        changes << Words::tr("%1 has line feeds without CR as line ends").arg(name);
    if (loneCrs)
        changes << Words::tr("%1 has CRs without a line feed as line ends").arg(name);
    if (c.endMark.count(file) && c.endMark.at(file))
        changes << Words::tr("%1 ends at a Ctrl+Z byte: what follows it is left out").arg(name);
    const qsizetype table = file == DataFile::Questions ? taskCount : hintLineCount;
    if (qsizetype(lines.size()) > table)
        changes << Words::tr("%1 has %2 lines beyond the %3 the quiz holds: they are left out")
                       .arg(name)
                       .arg(qsizetype(lines.size()) - table)
                       .arg(table);
    QStringList texts;
    for (qsizetype i = 0; i < qsizetype(lines.size()) && i < table; ++i)
        texts << (utf8 ? QString::fromUtf8(lines[std::size_t(i)]) : fromCp1251(lines[std::size_t(i)]));
    return texts;
}

// Route positions run from 1 to routeLength; only trailing zeros are dropped, so 5 7 0 3 0 0
// becomes 5 7 0 3.
QList<int> trimmedRoute(const Route &route)
{
    QList<int> points;
    for (int j = 1; j <= routeLength; ++j)
        points << route[j];
    while (!points.isEmpty() && points.last() == 0)
        points.removeLast();
    return points;
}

// Fills what the reading found from the loader's results.
QuizReading finish(const QuizState &loaded, const std::optional<IoError> &error, const LineCollector &c,
                   const QuizFileBytes &bytes, std::optional<DataFile> failedFile)
{
    QuizReading r;
    r.original = bytes;
    QuizState state = loaded;
    // Only an invalid-number failure in the answers slot whose bytes begin with the UTF-8 mark is
    // recovered; any other error ends the reading with r.error set.
    if (error && failedFile == DataFile::Answers && error->code == invalidNumericInputCode && bytes[2]
        && bytes[2]->startsWith(QByteArray(byteOrderMark.data(), qsizetype(byteOrderMark.size())))) {
        // The program stumbles over the mark; what the teacher wrote after it reads well.
        const QByteArray rest = bytes[2]->mid(qsizetype(byteOrderMark.size()));
        MemorySource source(rest);
        // The table is emptied so nothing from the failed reading mixes with the reread.
        state.AnswerTable = {};
        if (const std::optional<IoError> again = readDataFile(DataFile::Answers, source, state)) {
            r.error = Words::tr("%1: %2").arg(fileName(DataFile::Answers), again->message);
            return r;
        }
        r.changes << Words::tr("%1 begins with a UTF-8 byte-order mark, which is left out").arg(fileName(DataFile::Answers));
    } else if (error) {
        r.error = Words::tr("%1 cannot be read: %2")
                      .arg(failedFile ? fileName(*failedFile) : QStringLiteral("mapo"), error->message);
        return r;
    }
    // decodeLines caps each list at its table's size, so the index stays inside the table.
    for (const auto &[file, table] : {std::pair{DataFile::Questions, &r.texts.questions}, {DataFile::Hints, &r.texts.hints}}) {
        const QStringList lines = decodeLines(file, c, r.changes);
        for (qsizetype i = 0; i < lines.size(); ++i)
            (*table)[i] = lines[i];
    }
    // Answer rows are numbered from 1, routes from 0.
    for (int k = 1; k <= taskCount; ++k)
        r.texts.routes[k - 1] = trimmedRoute(state.AnswerTable[k]);
    // The texts are encoded as saving would and compared with the originals; a difference with no
    // cause named above gets the general message. A missing file always differs, and each is also
    // listed by name.
    const QuizFileBytes saved = encodeQuiz(r.texts);
    bool differs = false;
    for (std::size_t f = 0; f < saved.size(); ++f)
        differs |= saved[f] != bytes[f];
    if (differs && r.changes.isEmpty())
        r.changes << Words::tr("the files are not laid out as the editor writes them");
    for (std::size_t f = 0; f < bytes.size(); ++f)
        if (!bytes[f])
            r.changes << Words::tr("%1 is missing and will be written").arg(fileName(DataFile(f)));
    return r;
}

// Adds the file the loader reported as failed to what LineCollector gathers.
struct FailureWatch : LineCollector
{
    std::optional<DataFile> failed;
    void fileFailed(DataFile file, const IoError &) override { failed = file; }
};

} // namespace

std::optional<QString> mapoFolder(const QString &folder)
{
    const QFileInfo info(folder);
    // Anything not an existing directory, including a missing path, has no mapo folder.
    if (!info.isDir())
        return std::nullopt;
    if (const auto mapo = findDataEntry(toPath(folder), dataDirectoryName))
        if (fs::is_directory(*mapo))
            return QFile::decodeName(QByteArray::fromStdString(mapo->string()));
    // Its own name, also when given as "mapo/", as a shell completes it.
    const QString absolute = QDir(folder).absolutePath();
    // absolutePath drops a trailing slash, so "x/mapo/" compares as "mapo".
    if (QFileInfo(absolute).fileName().compare(QLatin1String("mapo"), Qt::CaseInsensitive) == 0)
        return absolute;
    return std::nullopt;
}

std::optional<QString> quizFolderOf(const QString &folder)
{
    const std::optional<QString> mapo = mapoFolder(folder);
    if (!mapo)
        return std::nullopt;
    // The folder holding mapo, made absolute: "/q/mapo" gives "/q".
    return QFileInfo(QFileInfo(*mapo).absolutePath()).absoluteFilePath();
}

QuizReading readQuizFolder(const QString &folder)
{
    const std::optional<QString> mapo = mapoFolder(folder);
    QuizReading r;
    if (!mapo) {
        r.error = QFileInfo(folder).isDir() ? Words::tr("%1 holds no folder \"mapo\": it is not a quiz folder").arg(folder)
                                           : Words::tr("%1 is not a folder").arg(folder);
        return r;
    }
    // The program's own reading first, for what keeps it from reading a file at all (a file
    // that cannot be opened, or one another program holds open for writing).
    FailureWatch watch;
    QuizState state;
    const std::optional<IoError> error = loadQuiz(state, toPath(QFileInfo(*mapo).path()), &watch);
    // An invalid number is not final here, since finish can reread an answers file that begins
    // with the UTF-8 mark.
    if (error && error->code != invalidNumericInputCode) {
        r.error = Words::tr("%1 cannot be read: %2")
                      .arg(watch.failed ? fileName(*watch.failed) : QStringLiteral("mapo"), error->message);
        return r;
    }
    // Then every file there is, also those after a missing one, which the program never reaches
    // but saving would replace.
    QuizFileBytes bytes;
    // A missing file keeps an empty slot, which finish reports as one saving will write.
    for (DataFile file : {DataFile::Questions, DataFile::Hints, DataFile::Answers}) {
        const auto entry = findDataEntry(toPath(*mapo), dataFileName(file));
        if (!entry || !fs::is_regular_file(*entry))
            continue;
        QFile in(QFile::decodeName(QByteArray::fromStdString(entry->string())));
        if (!in.open(QIODevice::ReadOnly)) {
            r.error = Words::tr("%1 cannot be read: %2").arg(fileName(file), in.errorString());
            return r;
        }
        bytes[std::size_t(file)] = in.readAll();
    }
    return readQuizBytes(bytes);
}

QuizReading readQuizBytes(const QuizFileBytes &files)
{
    FailureWatch watch;
    QuizState state;
    std::optional<IoError> error;
    for (DataFile file : {DataFile::Questions, DataFile::Hints, DataFile::Answers}) {
        const auto &bytes = files[std::size_t(file)];
        if (!bytes)
            continue;
        MemorySource source(*bytes);
        // Reading stops at the first file that fails, so the lines of later files are not
        // collected.
        error = readDataFile(file, source, state, &watch);
        if (error) {
            // Set here too, so failed names the file whose reading returned the error.
            watch.failed = file;
            break;
        }
    }
    return finish(state, error, watch, files, watch.failed);
}

// Each question and hint line ends with CR LF; each of the taskCount answer lines holds
// routeLength numbers separated by single spaces, a short or missing route padded with 0 and a
// longer one cut. One refused text makes the whole result empty.
static std::optional<QuizFileBytes> encodeWith(const QuizTexts &texts, Unencodable policy)
{
    QuizFileBytes files;
    QByteArray questions, hints, answers;
    for (const QString &text : texts.questions) {
        const std::optional<QByteArray> bytes = toCp1251(text, policy);
        if (!bytes)
            return std::nullopt;
        questions += *bytes + "\r\n";
    }
    for (const QString &text : texts.hints) {
        const std::optional<QByteArray> bytes = toCp1251(text, policy);
        if (!bytes)
            return std::nullopt;
        hints += *bytes + "\r\n";
    }
    for (int k = 0; k < taskCount; ++k) {
        const QList<int> route = texts.routes.value(k);
        for (int j = 0; j < routeLength; ++j) {
            if (j)
                answers += ' ';
            answers += QByteArray::number(j < route.size() ? route[j] : 0);
        }
        answers += "\r\n";
    }
    files[std::size_t(DataFile::Questions)] = questions;
    files[std::size_t(DataFile::Hints)] = hints;
    files[std::size_t(DataFile::Answers)] = answers;
    return files;
}

std::optional<QuizFileBytes> encodeQuizForSaving(const QuizTexts &texts)
{
    return encodeWith(texts, Unencodable::Refuse);
}

QuizFileBytes encodeQuiz(const QuizTexts &texts)
{
    // Relies on the QuestionMark policy producing bytes for every text.
    return *encodeWith(texts, Unencodable::QuestionMark);
}

// Each character Windows-1251 lacks is listed once, in order of first appearance; a surrogate pair
// is always listed, while a null character is skipped because toCp1251Char returning 0 is what
// marks a lacking one.
QStringList charactersLacking(const QString &text)
{
    QStringList lacking;
    for (qsizetype i = 0; i < text.size(); ++i) {
        QString character(text[i]);
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            character += text[++i];
        else if (text[i].isNull() || toCp1251Char(text[i]) != 0)
            continue;
        if (!lacking.contains(character))
            lacking << character;
    }
    return lacking;
}

QString replacementFor(const QString &lacking)
{
    // Arrows, dashes and quotes of word processors and web pages; Windows-1251 has «», “”„,
    // ‘’‚, – — and … of its own, which need no stand-in.
    static const QHash<QString, QString> table{
        {QStringLiteral("→"), QStringLiteral("-")},  {QStringLiteral("←"), QStringLiteral("-")},
        {QStringLiteral("↔"), QStringLiteral("-")},  {QStringLiteral("⇒"), QStringLiteral("-")},
        {QStringLiteral("⟶"), QStringLiteral("-")},  {QStringLiteral("−"), QStringLiteral("-")},
        {QStringLiteral("‐"), QStringLiteral("-")},  {QStringLiteral("‑"), QStringLiteral("-")},
        {QStringLiteral("‒"), QStringLiteral("–")},  {QStringLiteral("―"), QStringLiteral("—")},
        {QStringLiteral("‛"), QStringLiteral("‘")},  {QStringLiteral("‟"), QStringLiteral("“")},
        {QStringLiteral("′"), QStringLiteral("'")},  {QStringLiteral("″"), QStringLiteral("\"")},
        {QStringLiteral("ʼ"), QStringLiteral("’")},  {QStringLiteral("´"), QStringLiteral("’")},
        {QStringLiteral("⋯"), QStringLiteral("…")},  {QStringLiteral("×"), QStringLiteral("x")},
        {QStringLiteral("≈"), QStringLiteral("~")},  {QStringLiteral("½"), QStringLiteral("1/2")},
        {QStringLiteral("\u2009"), QStringLiteral(" ")}, // thin space
        {QStringLiteral("\u202F"), QStringLiteral(" ")}, // narrow no-break space
    };
    return table.value(lacking);
}

// Every slot of files must hold bytes, since each is dereferenced; writeBytes, when given, writes
// in place of QSaveFile::write.
bool saveQuizFiles(const QuizFileBytes &files, const QString &mapoDir, QString *error, const WriteBytes &writeBytes)
{
    if (!QDir().mkpath(mapoDir)) {
        *error = Words::tr("cannot make the folder %1").arg(mapoDir);
        return false;
    }
    std::vector<std::unique_ptr<QSaveFile>> saves;
    for (DataFile file : {DataFile::Questions, DataFile::Hints, DataFile::Answers}) {
        // An existing file in another letter case is replaced, not joined by a second one.
        const auto existing = findDataEntry(toPath(mapoDir), dataFileName(file));
        const QString target = existing ? QFile::decodeName(QByteArray::fromStdString(existing->string()))
                                        : QDir(mapoDir).filePath(fileName(file));
        auto save = std::make_unique<QSaveFile>(target);
        const QByteArray &bytes = *files[std::size_t(file)];
        if (!save->open(QIODevice::WriteOnly)) {
            *error = Words::tr("cannot write %1: %2").arg(target, save->errorString());
            return false;
        }
        const qint64 written = writeBytes ? writeBytes(file, *save, bytes) : save->write(bytes);
        if (written != bytes.size()) {
            *error = Words::tr("cannot write %1: %2").arg(target, save->errorString());
            return false; // the QSaveFiles are dropped uncommitted: every old file stays
        }
        saves.push_back(std::move(save));
    }
    // Commits start only after all three files are written; if one commit fails, files committed
    // before it stay replaced.
    for (const std::unique_ptr<QSaveFile> &save : saves)
        if (!save->commit()) {
            *error = Words::tr("cannot replace %1: %2").arg(save->fileName(), save->errorString());
            return false;
        }
    return true;
}
