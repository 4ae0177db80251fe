/*
 * Keeps data in a nameless temporary file in $TMPDIR or /tmp. append writes at the end the object
 * tracks itself and returns the offset it wrote at; read takes bytes back from any offset. Both
 * loop over partial transfers, retry on EINTR and throw OutputError naming the folder.
 */
#include "SpillFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include "OutputFile.h"

namespace fc2gpx {

namespace {

std::string temporaryFolder()
{
    const char* dir = std::getenv("TMPDIR");
    return dir && *dir ? dir : "/tmp";
}

} // namespace

SpillFile::SpillFile() : m_folder(temporaryFolder())
{
    // O_TMPFILE creates the file with no name, so it disappears when the descriptor is closed.
    m_fd = ::open(m_folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (m_fd < 0)
        throw OutputError(m_folder, std::strerror(errno));
}

SpillFile::~SpillFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

std::uint64_t SpillFile::append(const void* data, std::size_t size)
{
    // pwrite leaves the file offset alone, so m_size alone marks where the next append begins.
    const std::uint64_t at = m_size;
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::pwrite(m_fd, p, size, static_cast<off_t>(m_size));
        if (n < 0 && errno == EINTR)
            continue;
        // A write of zero bytes is reported as ENOSPC, which keeps the loop from spinning forever.
        if (n <= 0)
            throw OutputError(m_folder, std::strerror(n < 0 ? errno : ENOSPC));
        p += n;
        size -= static_cast<std::size_t>(n);
        m_size += static_cast<std::uint64_t>(n);
    }
    return at;
}

void SpillFile::read(std::uint64_t offset, void* data, std::size_t size) const
{
    char* p = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = ::pread(m_fd, p, size, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR)
            continue;
        // Zero bytes read means the range runs past what was appended; that is reported as EIO.
        if (n <= 0)
            throw OutputError(m_folder, std::strerror(n < 0 ? errno : EIO));
        p += n;
        size -= static_cast<std::size_t>(n);
        offset += static_cast<std::uint64_t>(n);
    }
}

} // namespace fc2gpx
