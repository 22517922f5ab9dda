#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

class QString;

// The text form of a signed 32-bit integer shared by the answer file and the route cells:
// blanks (code 32 only) may lead; then decimal with an optional sign, or hexadecimal after
// "$", "x", "X", "0x" or "0X" with at most 8 significant digits. Nothing may follow the last
// digit. Any other text gives no value.
std::optional<std::int32_t> parseIntegerText(std::string_view text);

// The same rules for a cell's text; a character outside ASCII never belongs to an integer text.
std::optional<std::int32_t> parseIntegerText(const QString &text);
