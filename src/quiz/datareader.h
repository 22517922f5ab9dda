#pragma once

#include "quiz/ioerror.h"

#include <QByteArray>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// A stream of bytes handed out chunk by chunk. A chunk stays valid until the next call; an
// empty chunk means the end of the data or a failed read, which error() then tells.
class ByteSource
{
public:
    virtual ~ByteSource() = default;
    virtual std::string_view nextChunk() = 0;
    virtual std::optional<IoError> error() const { return std::nullopt; }
};

// Bytes already in memory, which the caller keeps alive; chunkSize lets a test place chunk
// boundaries anywhere.
class MemorySource final : public ByteSource
{
public:
    explicit MemorySource(std::string_view bytes, std::size_t chunkSize = std::string_view::npos);
    explicit MemorySource(const QByteArray &bytes, std::size_t chunkSize = std::string_view::npos);
    std::string_view nextChunk() override;

private:
    std::string_view m_rest;
    std::size_t m_chunkSize;
};

// The longest token of the answer file: a longer run of bytes is read as a token of its first
// maxTokenLength bytes, and the rest of the run is the next token.
inline constexpr std::size_t maxTokenLength = 32;

// A place in a data file as its reader counts it, and the bytes before it. Lines read with
// readLine end at a CR (with the LF after it); between integers CR, LF and CR LF each end one.
struct TextPosition
{
    std::int64_t line = 1;
    std::int64_t column = 1;
    std::uint64_t offset = 0;
};

// What ended a line: CR LF, a CR without LF, the end of the data or a byte 26.
enum class LineEnd { CrLf, LoneCr, EndOfData, EndMark };

// Told what a DataReader passes over, for a checker of the data files; the program reads
// without one.
class ReadObserver
{
public:
    virtual ~ReadObserver() = default;
    // The bytes of the line being read, in order, in one or more pieces: all of them, also
    // those beyond what the caller keeps.
    virtual void lineBytes(std::string_view) { }
    // The line being read ended at where, the place of its CR or byte 26, or the end.
    virtual void lineEnded(LineEnd, TextPosition /*where*/) { }
};

// Reads the data files' lines and integers from a ByteSource; a byte 26 ends the data and is
// never consumed. No exceptions: after a failed read or an invalid token (code 106) error()
// holds the IoError and every later call answers as at the end (true, "", 0).
class DataReader
{
public:
    explicit DataReader(ByteSource &source, ReadObserver *observer = nullptr)
        : m_source(source), m_observer(observer)
    {
    }

    bool atEnd();
    // The next byte is a byte 26, which ends the data.
    bool atEndMark();
    // The bytes up to the next CR or byte 26; the CR and an LF right after it are consumed.
    // The whole line is consumed, only its first keep bytes are returned.
    std::string readLine(std::size_t keep = std::string::npos);
    std::uint64_t lastLineLength() const { return m_lastLineLength; }

    // The next integer text of at most 32 bytes between separators (codes 0 to 32 but 26);
    // 0 from the end of the data on.
    std::int32_t readInteger();
    bool integersEnded() const { return m_integersEnded; }
    const std::string &lastToken() const { return m_token; }
    TextPosition lastTokenPosition() const { return m_tokenPosition; }
    // The last token is the rest of the run that the token before it was cut from.
    bool lastTokenContinuesRun() const { return m_tokenContinuesRun; }

    // The place of the next byte: after the last line or token read, or at the end mark.
    TextPosition position() const;
    // Skips separators as readInteger does and tells where the next token starts; none at the
    // end of the data or at a byte 26.
    std::optional<TextPosition> nextTokenPosition();

    const std::optional<IoError> &error() const { return m_error; }

private:
    bool fill();
    bool skipLineFeed();
    void skipSeparators();
    void collectToken();
    void advancePosition(unsigned char separator);

    ByteSource &m_source;
    ReadObserver *m_observer;
    std::string_view m_chunk;
    std::size_t m_pos = 0;
    std::uint64_t m_chunkOffset = 0;
    bool m_sourceEnded = false;
    std::optional<IoError> m_error;
    std::uint64_t m_lastLineLength = 0;
    bool m_integersEnded = false;
    std::string m_token;
    TextPosition m_position;
    TextPosition m_tokenPosition;
    bool m_tokenContinuesRun = false;
    bool m_afterCr = false;
};
