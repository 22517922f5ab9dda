#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A slow second reading of integer texts, written straight from the rules and sharing no code
// with the core: the range is decided by comparing digit strings, never by arithmetic that
// could overflow.
namespace reference {

inline bool isDecimalDigit(char c) { return c >= '0' && c <= '9'; }

inline bool isHexDigit(char c)
{
    return isDecimalDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

inline std::string stripZeros(std::string_view digits)
{
    std::string s(digits);
    while (!s.empty() && s.front() == '0')
        s.erase(s.begin());
    return s;
}

// Whether the digit string a (no leading zeros) stands for a number not above b (no leading zeros).
inline bool notAbove(const std::string &a, const std::string &b)
{
    if (a.size() != b.size())
        return a.size() < b.size();
    return a <= b;
}

inline std::optional<std::int32_t> hex(std::string_view digits)
{
    if (digits.empty())
        return std::nullopt;
    for (char c : digits)
        if (!isHexDigit(c))
            return std::nullopt;
    const std::string significant = stripZeros(digits);
    if (significant.size() > 8)
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : significant) {
        const int d = isDecimalDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10;
        value = value * 16 + std::uint64_t(d);
    }
    std::uint32_t bits = std::uint32_t(value);
    std::int32_t result;
    static_assert(sizeof result == sizeof bits);
    __builtin_memcpy(&result, &bits, sizeof bits);
    return result;
}

inline std::optional<std::int32_t> decimal(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    for (char c : text)
        if (!isDecimalDigit(c))
            return std::nullopt;
    const std::string significant = stripZeros(text);
    if (!notAbove(significant, negative ? "2147483648" : "2147483647"))
        return std::nullopt;
    std::int64_t magnitude = 0;
    for (char c : significant)
        magnitude = magnitude * 10 + (c - '0');
    return std::int32_t(negative ? -magnitude : magnitude);
}

inline std::optional<std::int32_t> parse(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    text.remove_prefix(i);
    if (text.empty())
        return std::nullopt;
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        return hex(text.substr(2));
    if (text[0] == '$' || text[0] == 'x' || text[0] == 'X')
        return hex(text.substr(1));
    return decimal(text);
}

} // namespace reference
