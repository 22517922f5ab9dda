// Integer reader of the answer file: the reads of the whole table always end; every token has 1 to 32 bytes above
// code 32 and stands in the data where a reference splitting puts it, at the line and column
// it reports; its value is its integer text or the reading stops for good with code 106; the
// chunk boundaries (placed by the first byte) change nothing.
#include "fuzzcheck.h"
#include "referenceinteger.h"

#include "quiz/datareader.h"
#include "quiz/integertext.h"
#include "quiz/quizdimensions.h"

#include <string>
#include <vector>

struct Token
{
    std::string text;
    std::int64_t line = 0;
    std::int64_t column = 0;
    friend bool operator==(const Token &, const Token &) = default;
};

struct Reading
{
    std::vector<std::int32_t> values;
    std::vector<Token> tokens;
    std::optional<int> errorCode;
    friend bool operator==(const Reading &, const Reading &) = default;
};

static Reading readAnswers(std::string_view bytes, std::size_t chunkSize)
{
    MemorySource source(bytes, chunkSize);
    DataReader reader(source);
    Reading reading;
    for (int i = 0; i < answerCount; ++i) {
        const bool endedBefore = reader.integersEnded();
        const bool failedBefore = bool(reader.error());
        const std::int32_t value = reader.readInteger();
        reading.values.push_back(value);
        if (endedBefore || failedBefore) {
            FUZZ_CHECK(value == 0);
            continue;
        }
        if (reader.error()) {
            FUZZ_CHECK(reader.error()->code == 106 && value == 0);
            reading.errorCode = reader.error()->code;
        }
        if (reader.integersEnded()) {
            FUZZ_CHECK(value == 0 && !reader.error());
            continue;
        }
        const std::string &token = reader.lastToken();
        FUZZ_CHECK(!token.empty() && token.size() <= 32);
        for (char c : token)
            FUZZ_CHECK(static_cast<unsigned char>(c) > 32);
        if (!reader.error())
            FUZZ_CHECK(std::optional(value) == parseIntegerText(std::string_view(token)));
        else
            FUZZ_CHECK(!parseIntegerText(std::string_view(token)));
        reading.tokens.push_back({token, reader.lastTokenPosition().line, reader.lastTokenPosition().column});
    }
    return reading;
}

// The tokens as the rules place them: runs of bytes above 32, cut every 32 bytes, up to the
// first byte 26; lines end at CR, LF or CR LF, columns count bytes from 1.
static std::vector<Token> referenceTokens(std::string_view bytes, std::size_t limit)
{
    std::vector<Token> tokens;
    std::int64_t line = 1;
    std::size_t lineStart = 0;
    std::size_t i = 0;
    while (i < bytes.size() && bytes[i] != '\x1a' && tokens.size() < limit) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c <= 32) {
            if (c == '\r' || (c == '\n' && !(i > 0 && bytes[i - 1] == '\r'))) {
                ++line;
                lineStart = i + 1;
            } else if (c == '\n') {
                lineStart = i + 1;
            }
            ++i;
            continue;
        }
        Token token{{}, line, std::int64_t(i - lineStart) + 1};
        while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) > 32 && token.text.size() < 32)
            token.text.push_back(bytes[i++]);
        tokens.push_back(token);
        if (!reference::parse(token.text))
            break;
    }
    return tokens;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t chunkSize = 1 + data[0] % 40;
    const std::string_view bytes(reinterpret_cast<const char *>(data + 1), size - 1);

    const Reading whole = readAnswers(bytes, std::string_view::npos);
    FUZZ_CHECK(whole.values.size() == std::size_t(answerCount));
    FUZZ_CHECK(whole.tokens == referenceTokens(bytes, answerCount));
    FUZZ_CHECK(readAnswers(bytes, chunkSize) == whole);
    return 0;
}
