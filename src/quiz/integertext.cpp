/*
 * Turns integer text into a signed 32-bit value: parseIntegerText skips leading blanks, picks
 * hexadecimal by prefix or decimal otherwise, and each parser checks every character before
 * computing. Leading zeros are dropped before the length limits apply, so "$000000001" still has
 * one significant digit. The QString overload only narrows ASCII text to bytes and hands it to the
 * byte version.
 */
#include "quiz/integertext.h"

#include <QString>

#include <string>

// Gives -1 for any non-hex byte; parseHex checks every digit with this before computing anything.
static int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// An all-zero string gives an empty view, which both parsers then read as the value 0.
static std::string_view withoutLeadingZeros(std::string_view digits)
{
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string_view::npos ? std::string_view() : digits.substr(first);
}

// Eight significant hex digits always fit in 32 unsigned bits, and the cast wraps them into the
// signed range: "$FFFFFFFF" gives 4294967295, stored as -1.
static std::optional<std::int32_t> parseHex(std::string_view digits)
{
    if (digits.empty())
        return std::nullopt;
    for (char c : digits)
        if (hexDigitValue(c) < 0)
            return std::nullopt;
    const std::string_view significant = withoutLeadingZeros(digits);
    if (significant.size() > 8)
        return std::nullopt;
    std::uint32_t value = 0;
    for (char c : significant)
        value = value * 16 + std::uint32_t(hexDigitValue(c));
    return std::int32_t(value);
}

// Ten significant digits fit in int64 without overflow, so the range check is exact: "-2147483648"
// is accepted, "2147483648" is not.
static std::optional<std::int32_t> parseDecimal(std::string_view text)
{
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+'))
        text.remove_prefix(1);
    // A lone sign leaves nothing and fails; a second sign, as in "+-5", fails as a non-digit.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    const std::string_view significant = withoutLeadingZeros(text);
    if (significant.size() > 10)
        return std::nullopt;
    std::int64_t value = 0;
    for (char c : significant)
        value = value * 10 + (c - '0');
    if (negative)
        value = -value;
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return std::int32_t(value);
}

std::optional<std::int32_t> parseIntegerText(std::string_view text)
{
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return std::nullopt;
    text.remove_prefix(start);
    // "0x" is tested before the single-letter prefixes, so "0x1F" is read as hex 1F and not as
    // decimal text starting with 0.
    if (text.starts_with("0x") || text.starts_with("0X"))
        return parseHex(text.substr(2));
    if (text.front() == '$' || text.front() == 'x' || text.front() == 'X')
        return parseHex(text.substr(1));
    return parseDecimal(text);
}

std::optional<std::int32_t> parseIntegerText(const QString &text)
{
    std::string ascii;
    ascii.reserve(std::size_t(text.size()));
    // A character above 127 is refused here, before the narrowing cast could turn it into a
    // different ASCII byte.
    for (QChar c : text) {
        if (c.unicode() > 127)
            return std::nullopt;
        ascii.push_back(char(c.unicode()));
    }
    return parseIntegerText(std::string_view(ascii));
}
