#pragma once

#include "quiz/datareader.h"
#include "quiz/ioerror.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

// A data file opened for reading, shared with other readers, and read in chunks of 64 KiB:
// the loader's one tie to the operating system. The Linux build opens it without blocking, so
// that a FIFO named like a data file cannot hang the window, and refuses a file that another
// program holds open for writing; the portable build (CMake option TALVIRA_PORTABLE) reads
// through the C library, waits for a FIFO's writer and lets writers be. Errors are chosen by their errno (ioErrorForErrno).
class SharedFile final : public ByteSource
{
public:
    SharedFile();
    SharedFile(const SharedFile &) = delete;
    SharedFile &operator=(const SharedFile &) = delete;
    ~SharedFile() override;

    std::optional<IoError> open(const std::filesystem::path &path);
    std::string_view nextChunk() override;
    std::optional<IoError> error() const override { return m_error; }
    // Closing a file that was only read fails only on a broken device.
    std::optional<IoError> close();

private:
    struct Handle;
    std::unique_ptr<Handle> m_handle;
    std::unique_ptr<char[]> m_buffer;
    std::optional<IoError> m_error;
};
