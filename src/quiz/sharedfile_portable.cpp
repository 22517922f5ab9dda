/*
 * Implements SharedFile over C stdio: open wraps fopen, or _wfopen on Windows, nextChunk reads up
 * to 64 KiB per call into the one owned buffer, and close releases the FILE. Each returned view
 * points into that buffer and holds only until the next call. The first read error is kept in
 * m_error and ends all later reads.
 */
#include "quiz/sharedfile.h"

#include <cerrno>
#include <cstdio>

namespace {
constexpr std::size_t chunkSize = 64 * 1024;
}

struct SharedFile::Handle
{
    std::FILE *file = nullptr;
};

SharedFile::SharedFile() : m_handle(std::make_unique<Handle>()), m_buffer(new char[chunkSize]) { }

SharedFile::~SharedFile()
{
    close();
}

std::optional<IoError> SharedFile::open(const std::filesystem::path &path)
{
    close();
    // Cleared first, so a failure that sets no errno is reported as EIO.
    errno = 0;
#ifdef _WIN32
    m_handle->file = ::_wfopen(path.c_str(), L"rb"); // the path in Windows' own characters
#else
    m_handle->file = std::fopen(path.c_str(), "rb");
#endif
    if (!m_handle->file)
        return ioErrorForErrno(errno != 0 ? errno : EIO);
    return std::nullopt;
}

std::string_view SharedFile::nextChunk()
{
    if (m_error || !m_handle->file)
        return {};
    const std::size_t got = std::fread(m_buffer.get(), 1, chunkSize, m_handle->file);
    if (got == 0 && std::ferror(m_handle->file)) {
        m_error = ioErrorForErrno(errno != 0 ? errno : EIO);
        return {};
    }
    return std::string_view(m_buffer.get(), got);
}

std::optional<IoError> SharedFile::close()
{
    if (!m_handle->file)
        return std::nullopt;
    const int result = std::fclose(m_handle->file);
    m_handle->file = nullptr;
    if (result != 0)
        return ioErrorForErrno(errno != 0 ? errno : EIO);
    return std::nullopt;
}
