#include "text/cp1251.h"

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cstring>

namespace {
constexpr std::size_t displayedLines = 512;
constexpr std::size_t displayedLineBytes = 8192;
// 128 full lines of 8192 bytes: more than any screen shows, and a limit on the search for the
// end of a line that is far too long to be shown anyway.
constexpr std::size_t examinedBytes = 1 << 20;
}

QString fromCp1251(std::string_view bytes)
{
    QStringDecoder decoder("windows-1251");
    return decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

static std::size_t firstOf(char c, std::string_view text)
{
    const void *found = std::memchr(text.data(), c, text.size());
    return found ? std::size_t(static_cast<const char *>(found) - text.data()) : text.size();
}

// The offset of the first CR or LF in text, or text.size() when it has none. The search goes
// window by window, so its cost follows the length of the line, not of the whole text.
static std::size_t lineBreakAt(std::string_view text)
{
    for (std::size_t at = 0; at < text.size(); at += displayedLineBytes) {
        const std::string_view window = text.substr(at, displayedLineBytes);
        const std::size_t lf = firstOf('\n', window);
        const std::size_t cr = firstOf('\r', window.substr(0, lf));
        if (cr < window.size())
            return at + cr;
    }
    return text.size();
}

static std::size_t lineBreakLength(std::string_view rest)
{
    if (rest.empty())
        return 0;
    return rest.starts_with("\r\n") ? 2 : 1;
}

QString displayText(std::string_view bytes)
{
    bytes = bytes.substr(0, examinedBytes);
    QByteArray shown;
    for (std::size_t line = 0; line < displayedLines && !bytes.empty(); ++line) {
        const std::size_t end = lineBreakAt(bytes);
        const std::size_t breakLength = lineBreakLength(bytes.substr(end));
        shown.append(bytes.data(), qsizetype(std::min(end, displayedLineBytes)));
        shown.append(bytes.data() + end, qsizetype(breakLength));
        bytes.remove_prefix(end + breakLength);
    }
    return fromCp1251(std::string_view(shown.constData(), std::size_t(shown.size())));
}

char toCp1251Char(QChar c)
{
    if (c.unicode() < 0x80)
        return char(c.unicode());
    QStringEncoder encoder("windows-1251");
    const QByteArray bytes = encoder.encode(QStringView(&c, 1));
    if (encoder.hasError() || bytes.size() != 1)
        return 0;
    return bytes.front();
}

// Typed characters come one at a time, so the whole code page is decoded once.
QChar fromCp1251Char(unsigned char byte)
{
    static const QString table = [] {
        QByteArray all(256, 0);
        for (int i = 0; i < 256; ++i)
            all[i] = char(i);
        return fromCp1251(std::string_view(all.constData(), std::size_t(all.size())));
    }();
    return table.at(byte);
}

std::optional<QByteArray> toCp1251(const QString &text, Unencodable policy)
{
    if (policy == Unencodable::QuestionMark) {
        QByteArray bytes;
        bytes.reserve(text.size());
        for (char32_t character : text.toUcs4()) {
            const char byte = character <= 0xFFFF ? toCp1251Char(QChar(char16_t(character))) : 0;
            bytes += byte != 0 || character == 0 ? byte : '?';
        }
        return bytes;
    }
    QStringEncoder encoder("windows-1251");
    QByteArray bytes = encoder.encode(text);
    if (policy == Unencodable::Refuse && encoder.hasError())
        return std::nullopt;
    return bytes;
}
