// Integer text: the core's reading agrees with the slow reference, an accepted value reads
// back from its decimal and hexadecimal forms, leading blanks change nothing, and a cell's
// text (QString) reads as the same bytes do.
#include "fuzzcheck.h"
#include "referenceinteger.h"

#include "quiz/integertext.h"

#include <QString>

#include <cinttypes>
#include <string>

static std::string hexForm(std::int32_t value, const char *format)
{
    char text[32];
    std::snprintf(text, sizeof text, format, unsigned(std::uint32_t(value)));
    return text;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const std::optional<std::int32_t> value = parseIntegerText(text);
    FUZZ_CHECK(value == reference::parse(text));
    FUZZ_CHECK(parseIntegerText(" " + std::string(text)) == value);
    FUZZ_CHECK(parseIntegerText(QString::fromLatin1(text.data(), qsizetype(size))) == value);
    if (!value)
        return 0;
    FUZZ_CHECK(parseIntegerText(std::to_string(*value)) == value);
    FUZZ_CHECK(parseIntegerText(hexForm(*value, "$%X")) == value);
    FUZZ_CHECK(parseIntegerText(hexForm(*value, "0x%08x")) == value);
    FUZZ_CHECK(parseIntegerText(QString::number(*value)) == value);
    return 0;
}
