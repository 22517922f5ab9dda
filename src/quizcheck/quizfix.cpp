/*
 * Converts a quiz's three data files to Windows-1251 with CR LF line ends and no UTF-8 mark.
 * toWindowsText does this for one file's bytes: it strips a leading mark, re-encodes text only
 * when it decodes as UTF-8 and has a byte from 128 up, then puts CR before each bare LF.
 * fixQuizFolder runs it on every file found in mapo before writing anything, so one refused
 * character leaves all files as they were. For each changed file it then copies the original to a
 * free ".orig" name and replaces the file. FixReport::text turns the outcome into lines for the
 * user.
 */
#include "quizcheck/quizfix.h"

#include "text/cp1251.h"
#include "quiz/loader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTextStream>

namespace fs = std::filesystem;

namespace {

constexpr char byteOrderMark[] = "\xEF\xBB\xBF";

// The first character of text that Windows-1251 cannot hold, with its line and column.
std::optional<Problem> firstUnencodable(const QString &text, const QString &file)
{
    // column counts characters, a surrogate pair as one; it is set to 0 at a newline because the
    // loop's ++column runs before the next character, which is then column 1.
    int line = 1, column = 1;
    for (qsizetype i = 0; i < text.size(); ++column) {
        // A high surrogate followed by another unit is tested as a pair; a lone one at the very
        // end is tested alone.
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QStringView character = QStringView(text).mid(i, length);
        // Each character is converted on its own, so the first one refused is the one reported;
        // its code point prints in upper-case hex, e.g. 0x2192 as U+2192.
        if (!toCp1251(character.toString(), Unencodable::Refuse))
            return Problem{file, line, column,
                           QuizCheck::tr("the character \"%1\" (U+%2) does not exist in Windows-1251, so the file "
                                         "cannot be converted: replace it and run again")
                               .arg(character.toString(), QString::number(character.toUcs4().value(0), 16).toUpper()),
                           {}};
        if (text[i] == u'\n') {
            ++line;
            column = 0;
        }
        i += length;
    }
    return std::nullopt;
}

// *changed is only ever set, never cleared, so the caller starts it false. Example: "a\nb\r\n"
// becomes "a\r\nb\r\n"; an LF at index 0 also gains a CR. The reserve covers the worst case of one
// added byte per LF.
QByteArray withCrLf(const QByteArray &bytes, bool *changed)
{
    QByteArray out;
    out.reserve(bytes.size() + bytes.count('\n'));
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) {
            out += '\r';
            *changed = true;
        }
        out += bytes[i];
    }
    return out;
}

// Either the mapo entry inside folder or folder itself when its own name is mapo in any letter
// case; for "x/mapo/" filename() is empty, so the parent path's last name is compared. The
// error_code keeps is_directory from throwing; on error it yields false.
std::optional<fs::path> mapoFolder(const fs::path &folder)
{
    std::error_code error;
    if (const auto mapo = findDataEntry(folder, dataDirectoryName); mapo && fs::is_directory(*mapo, error))
        return mapo;
    const fs::path name = folder.filename().empty() ? folder.parent_path().filename() : folder.filename();
    if (QString::fromStdString(name.string()).toLower() == QLatin1String("mapo") && fs::is_directory(folder, error))
        return folder;
    return std::nullopt;
}

// "vopr.orig.txt", or "vopr.orig2.txt" and on when that is taken.
QString keptName(const QDir &dir, const QString &name)
{
    const QFileInfo info(name);
    // The first try has no number ("vopr.orig.txt"), later ones append n from 2 on; a name without
    // suffix gives "name.orig". Only existence is checked, and the loop runs until a free name is
    // found.
    for (int n = 1;; ++n) {
        const QString candidate = info.completeBaseName() + QStringLiteral(".orig") + (n > 1 ? QString::number(n) : QString())
            + (info.suffix().isEmpty() ? QString() : u'.' + info.suffix());
        if (!QFileInfo::exists(dir.filePath(candidate)))
            return candidate;
    }
}

} // namespace

WindowsText toWindowsText(const QByteArray &bytes, const QString &file)
{
    WindowsText result;
    QByteArray text = bytes;
    // The mark is removed before decoding so it neither counts as a non-ASCII byte nor reaches the
    // Windows-1251 output.
    if (text.startsWith(byteOrderMark)) {
        text.remove(0, 3);
        result.byteOrderMark = true;
    }
    // Stateless: hasError reports an invalid sequence within this one call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8.decode(text);
    const bool nonAscii = std::any_of(text.begin(), text.end(), [](char c) { return uchar(c) >= 0x80; });
    // Pure ASCII needs no conversion, and bytes that are not valid UTF-8 are taken to be
    // Windows-1251 and kept as they are.
    if (!utf8.hasError() && nonAscii) {
        const std::optional<QByteArray> encoded = toCp1251(decoded, Unencodable::Refuse);
        // On a refusal bytes stays empty and line ends are not touched.
        if (!encoded) {
            result.refusal = firstUnencodable(decoded, file);
            return result;
        }
        text = *encoded;
        result.fromUtf8 = true;
    }
    // Line ends are changed after conversion, since CR and LF are the same byte in either
    // encoding.
    result.bytes = withCrLf(text, &result.lineEnds);
    return result;
}

FixReport fixQuizFolder(const fs::path &folder)
{
    FixReport report;
    const std::optional<fs::path> mapo = mapoFolder(folder);
    if (!mapo) {
        report.error = QuizCheck::tr("%1 holds no folder \"mapo\"").arg(QString::fromStdString(folder.string()));
        return report;
    }
    const QDir dir(QString::fromStdString(mapo->string()));
    QList<std::pair<QString, FixedFile>> pending; // path and what to write
    for (DataFile f : {DataFile::Questions, DataFile::Hints, DataFile::Answers}) {
        std::error_code error;
        const auto entry = findDataEntry(*mapo, dataFileName(f));
        // A missing file, or an entry that is not a regular file, is skipped and left as it is.
        if (!entry || !fs::is_regular_file(*entry, error))
            continue;
        const QString path = QString::fromStdString(entry->string());
        const QString name = QFileInfo(path).fileName();
        QFile in(path);
        // A read failure returns before anything is written.
        if (!in.open(QIODevice::ReadOnly)) {
            report.error = QuizCheck::tr("cannot read %1").arg(path);
            return report;
        }
        WindowsText text = toWindowsText(in.readAll(), QStringLiteral("mapo/") + name);
        if (text.refusal)
            report.refused << *text.refusal;
        else if (text.changed())
            pending << std::pair{path, FixedFile{QStringLiteral("mapo/") + name, keptName(dir, name), text}};
    }
    // Every file was converted in memory first, so a refusal in any of them leaves all files
    // untouched.
    if (!report.refused.isEmpty())
        return report;
    for (const auto &[path, fixed] : pending) {
        // keptName chose a name not yet present, so QFile::copy, which fails on an existing
        // target, has room to write.
        if (!QFile::copy(path, dir.filePath(fixed.keptAs))) {
            report.error = QuizCheck::tr("cannot keep the original of %1 as %2").arg(fixed.file, fixed.keptAs);
            return report;
        }
        // QSaveFile replaces the file only on commit, so a failed write leaves it as it was; files
        // fixed before a failure stay fixed and stay listed in report.fixed.
        QSaveFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(fixed.text.bytes) != fixed.text.bytes.size() || !out.commit()) {
            report.error = QuizCheck::tr("cannot write %1: %2").arg(fixed.file, out.errorString());
            return report;
        }
        report.fixed << fixed;
    }
    return report;
}

QString FixReport::text() const
{
    QString out;
    QTextStream s(&out);
    for (const FixedFile &f : fixed) {
        QStringList changes;
        if (f.text.fromUtf8)
            changes << QuizCheck::tr("converted from UTF-8 to Windows-1251");
        if (f.text.byteOrderMark)
            changes << QuizCheck::tr("the UTF-8 mark (BOM) removed");
        if (f.text.lineEnds)
            changes << QuizCheck::tr("line ends changed to Windows line ends (CR LF)");
        s << QuizCheck::tr("%1: %2; the original is kept beside it as %3").arg(f.file, changes.join(QStringLiteral("; ")), f.keptAs)
          << "\n";
    }
    for (const Problem &p : refused)
        s << p.file << ":" << p.line << ":" << p.column << ": " << p.message << "\n";
    // "Nothing to fix" appears only with no refusal, no fixed file and no error.
    if (!refused.isEmpty())
        s << QuizCheck::tr("Nothing was changed.") << "\n";
    else if (fixed.isEmpty() && error.isEmpty())
        s << QuizCheck::tr("Nothing to fix: every file is in Windows-1251 with Windows line ends (CR LF).") << "\n";
    return out;
}
