/*
 * DataReader takes bytes from a source one chunk at a time (MemorySource cuts a byte view into
 * chunks) and keeps a cursor in the current chunk, the offset where that chunk starts and a line
 * and column position. readLine reads up to a CR or byte 26; readInteger skips bytes up to 32 and
 * parses tokens of at most maxTokenLength bytes. Byte 26 ends the data for both. An error, from
 * the source or from a bad number, is kept in m_error, and every later read then returns empty
 * text or zero.
 */
#include "quiz/datareader.h"

#include "quiz/integertext.h"

#include <cstring>

namespace {
constexpr char endOfData = 26;
}

// A chunk size of 0 gives the whole view as one chunk.
MemorySource::MemorySource(std::string_view bytes, std::size_t chunkSize)
    : m_rest(bytes), m_chunkSize(chunkSize == 0 ? std::string_view::npos : chunkSize)
{
}

MemorySource::MemorySource(const QByteArray &bytes, std::size_t chunkSize)
    : MemorySource(std::string_view(bytes.constData(), std::size_t(bytes.size())), chunkSize)
{
}

std::string_view MemorySource::nextChunk()
{
    // substr clamps, so the last chunk may be shorter, and it is empty once nothing is left, which
    // fill takes as the end of the source.
    const std::string_view chunk = m_rest.substr(0, m_chunkSize);
    m_rest.remove_prefix(chunk.size());
    return chunk;
}

bool DataReader::fill()
{
    // A new chunk is fetched only when the current one is used up. An empty chunk marks the end,
    // and the source's error is taken then, without overwriting an earlier one.
    while (m_pos == m_chunk.size()) {
        if (m_sourceEnded)
            return false;
        // Chunk sizes add up, so position().offset counts bytes from the start of the stream.
        m_chunkOffset += m_chunk.size();
        m_chunk = m_source.nextChunk();
        m_pos = 0;
        if (m_chunk.empty()) {
            m_sourceEnded = true;
            if (!m_error)
                m_error = m_source.error();
            return false;
        }
    }
    return true;
}

bool DataReader::atEnd()
{
    if (m_error)
        return true;
    // atEnd is true on an error, at the end of the source or at byte 26; atEndMark is true only at
    // byte 26 with no error.
    return !fill() || m_chunk[m_pos] == endOfData;
}

bool DataReader::atEndMark()
{
    return !m_error && fill() && m_chunk[m_pos] == endOfData;
}

// The offset of the first CR or byte 26 in text, or text.size().
static std::size_t lineStopAt(std::string_view text)
{
    // Only CR ends a line here; a LF that does not follow a CR stays among the line's bytes.
    const void *cr = std::memchr(text.data(), '\r', text.size());
    const std::size_t crAt = cr ? std::size_t(static_cast<const char *>(cr) - text.data()) : text.size();
    // Byte 26 is searched for only before the CR, so whichever comes first stops the line.
    const void *eof = std::memchr(text.data(), endOfData, crAt);
    return eof ? std::size_t(static_cast<const char *>(eof) - text.data()) : crAt;
}

std::string DataReader::readLine(std::size_t keep)
{
    std::string line;
    m_lastLineLength = 0;
    if (m_error)
        return line;
    LineEnd end = LineEnd::EndOfData;
    while (fill()) {
        const std::string_view rest = m_chunk.substr(m_pos);
        const std::size_t stop = lineStopAt(rest);
        // keep caps what is stored, but the whole line is consumed and counted: keep 5 over
        // abcdefg CR stores abcde and sets m_lastLineLength to 7.
        line.append(rest.data(), std::min(stop, keep - line.size()));
        if (m_observer && stop > 0)
            m_observer->lineBytes(rest.substr(0, stop));
        m_lastLineLength += stop;
        m_position.column += std::int64_t(stop);
        m_pos += stop;
        // If the stop is at the chunk's end, the line goes on in the next chunk.
        if (stop == rest.size())
            continue;
        // Byte 26 is not consumed, so atEndMark still sees it afterwards.
        end = rest[stop] == '\r' ? LineEnd::LoneCr : LineEnd::EndMark;
        break;
    }
    if (m_error)
        return line;
    // where is the position of the line end itself, before the CR.
    const TextPosition where = position();
    if (end == LineEnd::LoneCr) {
        ++m_pos;
        // A LF right after the CR is consumed with it, even across a chunk border, because
        // skipLineFeed calls fill.
        if (skipLineFeed())
            end = LineEnd::CrLf;
        ++m_position.line;
        m_position.column = 1;
    }
    if (m_observer)
        m_observer->lineEnded(end, where);
    return line;
}

bool DataReader::skipLineFeed()
{
    if (!fill() || m_chunk[m_pos] != '\n')
        return false;
    ++m_pos;
    return true;
}

TextPosition DataReader::position() const
{
    return {m_position.line, m_position.column, m_chunkOffset + m_pos};
}

std::int32_t DataReader::readInteger()
{
    if (m_error || m_integersEnded)
        return 0;
    const std::uint64_t before = m_chunkOffset + m_pos;
    skipSeparators();
    // Once the numbers have ended, every later call returns 0 without reading.
    if (!fill() || m_chunk[m_pos] == endOfData) {
        m_integersEnded = true;
        return 0;
    }
    m_tokenPosition = position();
    // True when the previous token reached maxTokenLength and no separator has been skipped since,
    // that is, when this token is the rest of an overlong one.
    m_tokenContinuesRun = m_token.size() == maxTokenLength && m_tokenPosition.offset == before;
    collectToken();
    // A token that does not parse sets the invalid-number error once, and 0 is returned.
    const std::optional<std::int32_t> value = parseIntegerText(std::string_view(m_token));
    if (!m_error && !value)
        m_error = ioErrorForCode(invalidNumericInputCode);
    return m_error ? 0 : *value;
}

std::optional<TextPosition> DataReader::nextTokenPosition()
{
    if (m_error || m_integersEnded)
        return std::nullopt;
    skipSeparators();
    if (!fill() || m_chunk[m_pos] == endOfData)
        return std::nullopt;
    // Separators are skipped as readInteger would skip them, but the token is left unread.
    return position();
}

void DataReader::skipSeparators()
{
    while (fill()) {
        const auto c = static_cast<unsigned char>(m_chunk[m_pos]);
        // Every byte up to 32 separates (space, tab, CR, LF and other control bytes) except 26,
        // which ends the numbers.
        if (c > 32 || c == endOfData)
            return;
        advancePosition(c);
        ++m_pos;
    }
}

void DataReader::advancePosition(unsigned char separator)
{
    // CR LF counts as one line break; a lone CR or a lone LF counts as one each.
    const bool lineFeedOfCrLf = separator == '\n' && m_afterCr;
    m_afterCr = separator == '\r';
    if (lineFeedOfCrLf)
        return;
    if (separator == '\r' || separator == '\n') {
        ++m_position.line;
        m_position.column = 1;
    } else {
        ++m_position.column;
    }
}

void DataReader::collectToken()
{
    m_token.clear();
    // Stops at maxTokenLength and leaves the rest for the next call.
    while (m_token.size() < maxTokenLength && fill()) {
        const char c = m_chunk[m_pos];
        if (static_cast<unsigned char>(c) <= 32)
            break;
        m_token.push_back(c);
        ++m_pos;
    }
    m_position.column += std::int64_t(m_token.size());
    // A token breaks the CR LF pairing, so a LF after it counts as a line break of its own.
    m_afterCr = false;
}
