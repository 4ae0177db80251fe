#include "OutputFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "TemporaryFile.h"
#include "locale/Translation.h"

namespace fc2gpx {

namespace fs = std::filesystem;

namespace {

std::string errnoText(int err) { return std::strerror(err); }

bool isStream(mode_t mode) { return S_ISCHR(mode) || S_ISFIFO(mode); }

// Why a file of this kind is not replaced.
std::string refusedKind(mode_t mode)
{
    if (S_ISDIR(mode))
        return errnoText(EISDIR);
    if (S_ISSOCK(mode))
        return translate("OutputFile", "it is a socket, not a file");
    if (S_ISBLK(mode))
        return translate("OutputFile", "it is a block device, not a file");
    return translate("OutputFile", "it is not a regular file");
}

// Where a chain of symbolic links ends, also when its last target does not
// exist yet: that is where a new file goes, as the shell's ">" would put it.
std::string followLinks(const std::string& path)
{
    std::string at = path;
    for (int hops = 0;; ++hops) {
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return at;
        if (hops == 40)
            throw OutputError(path, errnoText(ELOOP));
        std::error_code ec;
        const fs::path link = fs::read_symlink(at, ec);
        if (ec)
            throw OutputError(path, ec.message());
        at = link.is_absolute() ? link.string() : (fs::path(at).parent_path() / link).string();
    }
}

// Makes a rename durable. A file system that cannot sync a folder, or a
// folder that cannot be opened for reading, is taken as it is.
void syncFolder(const std::string& folder, const std::string& target)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    const int rc = ::fsync(fd);
    const int err = errno;
    ::close(fd);
    if (rc != 0 && err != EINVAL && err != ENOTSUP)
        throw OutputError(target, errnoText(err));
}

} // namespace

OutputFile::OutputFile(std::string path) : m_target(std::move(path))
{
    if (m_target == kStandardOutputPath) {
        m_target = translate("OutputFile", "standard output");
        m_fd = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
        if (m_fd < 0)
            throw OutputError(m_target, errnoText(errno));
        return;
    }
    struct stat st {};
    if (::stat(m_target.c_str(), &st) == 0) {
        if (isStream(st.st_mode)) {
            m_fd = ::open(m_target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
            if (m_fd < 0)
                throw OutputError(m_target, errnoText(errno));
            if (::fstat(m_fd, &st) != 0 || !isStream(st.st_mode)) {
                ::close(m_fd);
                throw OutputError(m_target, translate("OutputFile", "it was replaced while being opened"));
            }
            return;
        }
        if (!S_ISREG(st.st_mode))
            throw OutputError(m_target, refusedKind(st.st_mode));
    } else if (errno != ENOENT) {
        throw OutputError(m_target, errnoText(errno));
    }

    m_final = followLinks(m_target);
    const fs::path final(m_final);
    const std::string name = final.filename().string();
    if (name.empty())
        throw OutputError(m_target, translate("OutputFile", "no file name given"));
    m_folder = final.parent_path().string();
    if (m_folder.empty())
        m_folder = ".";
    m_temp = std::make_unique<TemporaryFile>(m_folder, name, m_target);
    m_fd = m_temp->fd();
}

OutputFile::~OutputFile()
{
    stopWriter();
    if (!m_temp && m_fd >= 0)
        ::close(m_fd);
    // An uncommitted temporary is removed with m_temp.
}

void OutputFile::writeLoop()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stop || !m_pending.empty(); });
        if (m_pending.empty())
            return; // stopped with nothing left to write
        std::vector<char> buffer = std::move(m_pending.front());
        m_pending.pop_front();
        const bool failed = m_error != 0;
        lock.unlock();
        int error = 0;
        const char* data = buffer.data();
        std::size_t size = failed ? 0 : buffer.size();
        while (size > 0) {
            const ssize_t n = ::write(m_fd, data, size);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                error = errno;
                break;
            }
            data += n;
            size -= static_cast<std::size_t>(n);
            m_written += static_cast<std::uint64_t>(n);
        }
        if (m_temp)
            handToDisk();
        lock.lock();
        if (error && !m_error)
            m_error = error;
        m_spare.push_back(std::move(buffer));
        m_changed.notify_all();
    }
}

// Starts the disk writing what was written since the last call, once that
// is a few megabytes, without waiting for it: commit()'s fsync then finds
// little left to do. Only a hint; fsync reports any failure.
void OutputFile::handToDisk() noexcept
{
#ifdef SYNC_FILE_RANGE_WRITE
    constexpr std::uint64_t kStep = std::uint64_t(8) << 20;
    if (m_written - m_handedToDisk < kStep)
        return;
    ::sync_file_range(m_fd, static_cast<off_t>(m_handedToDisk), static_cast<off_t>(m_written - m_handedToDisk),
                      SYNC_FILE_RANGE_WRITE);
    m_handedToDisk = m_written;
#endif
}

void OutputFile::stopWriter() noexcept
{
    if (!m_writer.joinable())
        return;
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    m_writer.join();
}

void OutputFile::throwIfFailed()
{
    if (m_error)
        throw OutputError(m_target, errnoText(m_error));
}

void OutputFile::put(const char* data, std::size_t size)
{
    if (m_closed)
        throw OutputError(m_target, translate("OutputFile", "the file is already closed"));
    if (size == 0)
        return;
    if (!m_writer.joinable())
        m_writer = std::thread([this] { writeLoop(); });
    std::vector<char> buffer;
    {
        std::unique_lock lock(m_mutex);
        throwIfFailed();
        if (m_spare.empty() && m_buffers >= kMaxBuffers)
            m_changed.wait(lock, [this] { return !m_spare.empty() || m_error; });
        throwIfFailed();
        if (!m_spare.empty()) {
            buffer = std::move(m_spare.back());
            m_spare.pop_back();
        } else {
            ++m_buffers;
        }
    }
    buffer.assign(data, data + size);
    {
        std::lock_guard lock(m_mutex);
        m_pending.push_back(std::move(buffer));
    }
    m_changed.notify_all();
}

void OutputFile::commit()
{
    if (m_closed)
        throw OutputError(m_target, translate("OutputFile", "the file is already closed"));
    m_closed = true;
    stopWriter(); // writes what is pending, then ends
    throwIfFailed();
    if (!m_temp) {
        const int fd = m_fd;
        m_fd = -1;
        if (::close(fd) != 0)
            throw OutputError(m_target, errnoText(errno));
        return;
    }
    struct stat st {};
    if (::stat(m_final.c_str(), &st) == 0) {
        // rename() would replace an empty folder of that name; a folder is
        // not ours to replace.
        if (S_ISDIR(st.st_mode))
            throw OutputError(m_target, errnoText(EISDIR));
        if (S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && ::fchmod(m_fd, st.st_mode & 0777) != 0)
            throw OutputError(m_target, errnoText(errno));
    }
    if (::fsync(m_fd) != 0)
        throw OutputError(m_target, errnoText(errno));
    m_temp->renameTo(m_final);
    m_temp.reset();
    m_fd = -1;
    syncFolder(m_folder, m_target);
}

} // namespace fc2gpx
