#pragma once

#include <QByteArray>
#include <QString>

#include <string_view>

// Windows-1251 is the character set of every text of the quiz. All 256 byte values decode;
// a character the code page lacks has no byte (toCp1251Char gives 0, toCp1251 gives 0x1A).
QString fromCp1251(std::string_view bytes);

// The same decoding, bounded to what a label can show: at most the first 512 lines, at most
// 8192 bytes of each line, and nothing beyond the first MiB of bytes (a line break is CR, LF
// or CR LF and is kept as it stands). The cost does not grow with the text beyond that.
QString displayText(std::string_view bytes);

char toCp1251Char(QChar c);
QChar fromCp1251Char(unsigned char byte);
QByteArray toCp1251(const QString &text);
