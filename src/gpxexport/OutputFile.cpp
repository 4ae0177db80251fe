#include "OutputFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fc2gpx {

namespace fs = std::filesystem;

namespace {

std::string errnoText(int err) { return std::strerror(err); }

// Temporary files of a target are named ".<name>.XXXXXX.part" and locked
// while their run is alive; one that can be locked belongs to no live run.
void removeAbandonedTemporaries(const fs::path& folder, const std::string& name)
{
    const std::string prefix = "." + name + ".";
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec)
        return;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec)
            return;
        const std::string entry = it->path().filename().string();
        if (entry.size() != prefix.size() + 6 + 5 || entry.rfind(prefix, 0) != 0 ||
            entry.compare(entry.size() - 5, 5, ".part") != 0)
            continue;
        const int fd = ::open(it->path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(it->path().c_str());
        ::close(fd);
    }
}

mode_t newFileMode(const std::string& target)
{
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

AtomicOutputFile::AtomicOutputFile(std::string targetPath) : m_target(std::move(targetPath))
{
    const fs::path target(m_target);
    fs::path folder = target.parent_path();
    if (folder.empty())
        folder = ".";
    const std::string name = target.filename().string();
    if (name.empty())
        throw OutputError(m_target, "no file name given");
    removeAbandonedTemporaries(folder, name);

    std::string pattern = (folder / ("." + name + ".XXXXXX.part")).string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    m_fd = ::mkostemps(buf.data(), 5, O_CLOEXEC);
    if (m_fd < 0)
        throw OutputError(m_target, errnoText(errno));
    m_temp = buf.data();
    ::flock(m_fd, LOCK_EX | LOCK_NB);
}

AtomicOutputFile::~AtomicOutputFile()
{
    stopWriter();
    if (!m_committed)
        discard();
}

void AtomicOutputFile::discard() noexcept
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temp.empty())
        ::unlink(m_temp.c_str());
}

void AtomicOutputFile::writeLoop()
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
        }
        lock.lock();
        if (error && !m_error)
            m_error = error;
        m_spare.push_back(std::move(buffer));
        m_changed.notify_all();
    }
}

void AtomicOutputFile::stopWriter() noexcept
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

void AtomicOutputFile::throwIfFailed()
{
    if (m_error)
        throw OutputError(m_target, errnoText(m_error));
}

void AtomicOutputFile::put(const char* data, std::size_t size)
{
    if (m_fd < 0)
        throw OutputError(m_target, "the file is already closed");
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

void AtomicOutputFile::commit()
{
    if (m_fd < 0)
        throw OutputError(m_target, "the file is already closed");
    stopWriter(); // writes what is pending, then ends
    throwIfFailed();
    if (::fchmod(m_fd, newFileMode(m_target)) != 0 || ::fsync(m_fd) != 0)
        throw OutputError(m_target, errnoText(errno));
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0)
        throw OutputError(m_target, errnoText(errno));
    // rename() would replace an empty folder of that name; a folder is not
    // ours to replace.
    struct stat st {};
    if (::stat(m_target.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        throw OutputError(m_target, errnoText(EISDIR));
    if (::rename(m_temp.c_str(), m_target.c_str()) != 0)
        throw OutputError(m_target, errnoText(errno));
    m_committed = true;
}

} // namespace fc2gpx
