#pragma once

#include "ioerror.h"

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

// An open file descriptor, read in chunks of 64 KiB from where it stands; the caller keeps
// and closes the descriptor. A failed read gives the IoError chosen by its errno.
class FileSource final : public ByteSource
{
public:
    explicit FileSource(int fd);
    std::string_view nextChunk() override;
    std::optional<IoError> error() const override { return m_error; }

private:
    int m_fd;
    std::unique_ptr<char[]> m_buffer;
    std::optional<IoError> m_error;
};

// Where a token of the answer file begins; CR, LF and CR LF each end a line.
struct TextPosition
{
    std::int64_t line = 1;
    std::int64_t column = 1;
};

// Reads the data files' lines and integers from a ByteSource; a byte 26 ends the data and is
// never consumed. No exceptions: after a failed read or an invalid token (code 106) error()
// holds the IoError and every later call answers as at the end (true, "", 0).
class DataReader
{
public:
    explicit DataReader(ByteSource &source) : m_source(source) { }

    bool atEnd();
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

    const std::optional<IoError> &error() const { return m_error; }

private:
    bool fill();
    void skipLineFeed();
    void skipSeparators();
    void collectToken();
    void advancePosition(unsigned char separator);

    ByteSource &m_source;
    std::string_view m_chunk;
    std::size_t m_pos = 0;
    bool m_sourceEnded = false;
    std::optional<IoError> m_error;
    std::uint64_t m_lastLineLength = 0;
    bool m_integersEnded = false;
    std::string m_token;
    TextPosition m_position;
    TextPosition m_tokenPosition;
    bool m_afterCr = false;
};
