#include "quiz/sharedfile.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::size_t chunkSize = 64 * 1024;

// There is no deny-write sharing here, but a read lease is refused exactly while some process
// has the file open for writing. The lease is dropped at once. Should a writer open the file
// in between, the kernel signals the lease break; F_SETSIG makes that signal SIGURG, whose
// default action is to ignore it, instead of SIGIO, which would end the program.
bool heldOpenForWriting(int fd)
{
    if (::fcntl(fd, F_SETSIG, SIGURG) != 0)
        return false;
    if (::fcntl(fd, F_SETLEASE, F_RDLCK) == 0) {
        ::fcntl(fd, F_SETLEASE, F_UNLCK);
        return false;
    }
    return errno == EAGAIN; // EACCES, EPERM, EINVAL: leases are not ours to take here
}

} // namespace

struct SharedFile::Handle
{
    int fd = -1;
};

SharedFile::SharedFile() : m_handle(std::make_unique<Handle>()), m_buffer(new char[chunkSize]) { }

SharedFile::~SharedFile()
{
    close();
}

std::optional<IoError> SharedFile::open(const std::filesystem::path &path)
{
    close();
    // Opened without blocking, so that a FIFO named like a data file cannot hang the window;
    // reads block again as for any file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return ioErrorForErrno(errno);
    m_handle->fd = fd;
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (heldOpenForWriting(fd))
        return ioErrorForCode(heldOpenForWritingCode);
    return std::nullopt;
}

std::string_view SharedFile::nextChunk()
{
    if (m_error || m_handle->fd < 0)
        return {};
    ssize_t got;
    do
        got = ::read(m_handle->fd, m_buffer.get(), chunkSize);
    while (got < 0 && errno == EINTR);
    if (got < 0) {
        m_error = ioErrorForErrno(errno);
        return {};
    }
    return std::string_view(m_buffer.get(), std::size_t(got));
}

// EINTR still closes the descriptor.
std::optional<IoError> SharedFile::close()
{
    if (m_handle->fd < 0)
        return std::nullopt;
    const int result = ::close(m_handle->fd);
    m_handle->fd = -1;
    if (result != 0 && errno != EINTR)
        return ioErrorForErrno(errno);
    return std::nullopt;
}
