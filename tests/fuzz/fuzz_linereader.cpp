// Line reader of the question and hint files: the lines joined again with the line ends they
// were read past give back exactly the bytes before the first byte 26; a line holds no CR and
// no byte 26; the chunk boundaries (placed by the first byte) and the cut of hint lines change
// nothing but the cut. displayText of a small text is the whole text.
#include "fuzzcheck.h"

#include "text/cp1251.h"
#include "quiz/datareader.h"

#include <string>
#include <vector>

struct ReadLines
{
    std::vector<std::string> lines;
    std::vector<std::uint64_t> lengths;
};

static ReadLines readAll(std::string_view bytes, std::size_t chunkSize, std::size_t keep)
{
    MemorySource source(bytes, chunkSize);
    DataReader reader(source);
    ReadLines read;
    while (!reader.atEnd()) {
        read.lines.push_back(reader.readLine(keep));
        read.lengths.push_back(reader.lastLineLength());
        FUZZ_CHECK(!reader.error());
        FUZZ_CHECK(read.lines.size() <= bytes.size()); // every line consumes a byte
    }
    FUZZ_CHECK(reader.atEnd()); // the end stays the end
    return read;
}

// Walks the original bytes along the lines: each line must stand there, followed by a CR (and
// perhaps the LF after it), except the last, which may end at the end of the data.
static void checkJoinsBack(std::string_view data, const ReadLines &read)
{
    const std::string_view kept = data.substr(0, data.find('\x1a'));
    std::size_t at = 0;
    for (std::size_t i = 0; i < read.lines.size(); ++i) {
        const std::string &line = read.lines[i];
        FUZZ_CHECK(line.find('\r') == std::string::npos && line.find('\x1a') == std::string::npos);
        FUZZ_CHECK(read.lengths[i] == line.size());
        FUZZ_CHECK(kept.substr(at, line.size()) == line);
        at += line.size();
        if (at == kept.size()) {
            FUZZ_CHECK(i + 1 == read.lines.size());
            break;
        }
        FUZZ_CHECK(kept[at] == '\r');
        ++at;
        if (at < kept.size() && kept[at] == '\n')
            ++at;
    }
    FUZZ_CHECK(at == kept.size());
}

static bool isSmallText(std::string_view bytes)
{
    std::size_t lines = 0, lineLength = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            if (!(bytes[i] == '\n' && i > 0 && bytes[i - 1] == '\r'))
                ++lines;
            lineLength = 0;
        } else if (++lineLength > 8192) {
            return false;
        }
    }
    return lines < 512;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t chunkSize = 1 + data[0] % 32;
    const std::string_view bytes(reinterpret_cast<const char *>(data + 1), size - 1);

    const ReadLines whole = readAll(bytes, std::string_view::npos, std::string::npos);
    checkJoinsBack(bytes, whole);

    const ReadLines chunked = readAll(bytes, chunkSize, std::string::npos);
    FUZZ_CHECK(chunked.lines == whole.lines);

    const std::size_t keep = data[0] % 2 ? 60 : 0;
    const ReadLines cut = readAll(bytes, chunkSize, keep);
    FUZZ_CHECK(cut.lines.size() == whole.lines.size());
    for (std::size_t i = 0; i < cut.lines.size(); ++i) {
        FUZZ_CHECK(cut.lines[i] == whole.lines[i].substr(0, keep));
        FUZZ_CHECK(cut.lengths[i] == whole.lengths[i]);
    }

    const QString shown = displayText(bytes);
    if (isSmallText(bytes))
        FUZZ_CHECK(shown == fromCp1251(bytes));
    else
        FUZZ_CHECK(std::size_t(shown.size()) <= 512 * (8192 + 2));
    return 0;
}
