#include "text/cp1251.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {
// The upper half of the code page; the lower half is ASCII. 0x98 has no character in
// Windows-1251 and reads as the control character U+0098, so that every byte value decodes and
// comes back as it was. A table of our own rather than Qt's codec, which would load ICU's
// conversion tables, a megabyte of the quiz's memory, for these 128 characters.
constexpr std::array<char16_t, 128> upperHalf = {
    u'\u0402', u'\u0403', u'\u201A', u'\u0453', u'\u201E', u'\u2026', u'\u2020', u'\u2021',  // 0x80
    u'\u20AC', u'\u2030', u'\u0409', u'\u2039', u'\u040A', u'\u040C', u'\u040B', u'\u040F',  // 0x88
    u'\u0452', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',  // 0x90
    u'\u0098', u'\u2122', u'\u0459', u'\u203A', u'\u045A', u'\u045C', u'\u045B', u'\u045F',  // 0x98
    u'\u00A0', u'\u040E', u'\u045E', u'\u0408', u'\u00A4', u'\u0490', u'\u00A6', u'\u00A7',  // 0xA0
    u'\u0401', u'\u00A9', u'\u0404', u'\u00AB', u'\u00AC', u'\u00AD', u'\u00AE', u'\u0407',  // 0xA8
    u'\u00B0', u'\u00B1', u'\u0406', u'\u0456', u'\u0491', u'\u00B5', u'\u00B6', u'\u00B7',  // 0xB0
    u'\u0451', u'\u2116', u'\u0454', u'\u00BB', u'\u0458', u'\u0405', u'\u0455', u'\u0457',  // 0xB8
    u'\u0410', u'\u0411', u'\u0412', u'\u0413', u'\u0414', u'\u0415', u'\u0416', u'\u0417',  // 0xC0
    u'\u0418', u'\u0419', u'\u041A', u'\u041B', u'\u041C', u'\u041D', u'\u041E', u'\u041F',  // 0xC8
    u'\u0420', u'\u0421', u'\u0422', u'\u0423', u'\u0424', u'\u0425', u'\u0426', u'\u0427',  // 0xD0
    u'\u0428', u'\u0429', u'\u042A', u'\u042B', u'\u042C', u'\u042D', u'\u042E', u'\u042F',  // 0xD8
    u'\u0430', u'\u0431', u'\u0432', u'\u0433', u'\u0434', u'\u0435', u'\u0436', u'\u0437',  // 0xE0
    u'\u0438', u'\u0439', u'\u043A', u'\u043B', u'\u043C', u'\u043D', u'\u043E', u'\u043F',  // 0xE8
    u'\u0440', u'\u0441', u'\u0442', u'\u0443', u'\u0444', u'\u0445', u'\u0446', u'\u0447',  // 0xF0
    u'\u0448', u'\u0449', u'\u044A', u'\u044B', u'\u044C', u'\u044D', u'\u044E', u'\u044F',  // 0xF8
};

struct Encoding
{
    char16_t character;
    unsigned char byte;
};

// The upper half sorted by character, for the encoder's search.
constexpr std::array<Encoding, 128> byCharacter = [] {
    std::array<Encoding, 128> pairs {};
    for (std::size_t i = 0; i < pairs.size(); ++i)
        pairs[i] = {upperHalf[i], static_cast<unsigned char>(0x80 + i)};
    std::sort(pairs.begin(), pairs.end(), [](Encoding a, Encoding b) { return a.character < b.character; });
    return pairs;
}();

constexpr std::size_t displayedLines = 512;
constexpr std::size_t displayedLineBytes = 8192;
// 128 full lines of 8192 bytes: more than any screen shows, and a limit on the search for the
// end of a line that is far too long to be shown anyway.
constexpr std::size_t examinedBytes = 1 << 20;
}

QString fromCp1251(std::string_view bytes)
{
    QString text(qsizetype(bytes.size()), Qt::Uninitialized);
    std::transform(bytes.begin(), bytes.end(), text.begin(), [](char byte) { return fromCp1251Char(uchar(byte)); });
    return text;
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
    const char16_t character = c.unicode();
    if (character < 0x80)
        return char(character);
    const auto found = std::lower_bound(byCharacter.begin(), byCharacter.end(), character,
                                        [](Encoding e, char16_t wanted) { return e.character < wanted; });
    return found != byCharacter.end() && found->character == character ? char(found->byte) : 0;
}

QChar fromCp1251Char(unsigned char byte)
{
    return byte < 0x80 ? QChar(char16_t(byte)) : QChar(upperHalf[byte - 0x80]);
}

std::optional<QByteArray> toCp1251(const QString &text, Unencodable policy)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char byte = toCp1251Char(text[i]);
        if (byte != 0 || text[i].isNull()) {
            bytes += byte;
            continue;
        }
        if (policy == Unencodable::Refuse)
            return std::nullopt;
        // A character beyond the first 65536 is one character, though two code units.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        bytes += policy == Unencodable::QuestionMark ? '?' : '\x1A';
    }
    return bytes;
}
