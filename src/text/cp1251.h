#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <string_view>

// Windows-1251 is the character set of every text of the quiz. All 256 byte values decode;
// a character the code page lacks has no byte (toCp1251Char gives 0; toCp1251 does what its
// Unencodable says).
QString fromCp1251(std::string_view bytes);

// The same decoding, bounded to what a label can show: at most the first 512 lines, at most
// 8192 bytes of each line, and nothing beyond the first MiB of bytes (a line break is CR, LF
// or CR LF and is kept as it stands). The cost does not grow with the text beyond that.
QString displayText(std::string_view bytes);

char toCp1251Char(QChar c);
QChar fromCp1251Char(unsigned char byte);

// What the encoder does with a character the code page lacks; a character beyond the first
// 65536 (a pair of surrogates) is one character, and so is a surrogate without its pair.
enum class Unencodable {
    Substitute,   // the code page's substitute byte, 0x1A
    QuestionMark, // "?", as a single-byte text box shows what it cannot hold
    Refuse,       // no bytes at all: the text cannot be written
};
std::optional<QByteArray> toCp1251(const QString &text, Unencodable policy);
