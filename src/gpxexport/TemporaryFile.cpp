#include "TemporaryFile.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include "OutputFile.h"
#include "locale/Translation.h"

namespace fc2gpx {

namespace {

constexpr std::size_t kRandomChars = 6;
constexpr const char* kSuffix = ".part";
constexpr std::size_t kSuffixSize = 5;

// The temporaries of unfinished outputs, for a signal handler to remove. A
// slot is claimed (1), filled, then published (2); the handler reads
// published slots only, and a slot's text never changes while published.
struct InterruptSlot {
    std::atomic<int> state{0};
    char path[PATH_MAX]{};
};
std::array<InterruptSlot, 16> g_interruptSlots;
static_assert(std::atomic<int>::is_always_lock_free, "slot states are read in a signal handler");

int publishForInterrupt(const std::string& path) noexcept
{
    if (path.size() >= PATH_MAX)
        return -1;
    for (std::size_t i = 0; i < g_interruptSlots.size(); ++i) {
        InterruptSlot& slot = g_interruptSlots[i];
        int expected = 0;
        if (slot.state.compare_exchange_strong(expected, 1)) {
            std::memcpy(slot.path, path.c_str(), path.size() + 1);
            slot.state.store(2);
            return static_cast<int>(i);
        }
    }
    return -1; // not listed: an interrupt leaves this one for the next run to remove
}

void withdrawFromInterrupt(int slot) noexcept
{
    if (slot >= 0)
        g_interruptSlots[static_cast<std::size_t>(slot)].state.store(0);
}

std::string randomChars()
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char bytes[kRandomChars];
    if (::getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
        // No entropy yet (early boot): time and process id still make
        // clashes rare, and O_EXCL makes them harmless.
        static std::atomic<unsigned> counter{0};
        timespec ts{};
        ::clock_gettime(CLOCK_REALTIME, &ts);
        unsigned long long v = static_cast<unsigned long long>(ts.tv_nsec) ^
                               (static_cast<unsigned long long>(::getpid()) << 20) ^ (counter++ * 2654435761ULL);
        for (auto& b : bytes) {
            b = static_cast<unsigned char>(v);
            v = v * 6364136223846793005ULL + 1442695040888963407ULL;
        }
    }
    std::string out;
    for (unsigned char b : bytes)
        out += alphabet[b % (sizeof alphabet - 1)];
    return out;
}

// ".<name>." before the random characters; the name is shortened (never
// inside a UTF-8 character) so that the whole fits in `nameMax` bytes.
std::string temporaryStem(const std::string& name, long nameMax)
{
    const std::size_t extra = 2 + kRandomChars + kSuffixSize;
    std::size_t keep = name.size();
    if (nameMax > 0 && keep + extra > static_cast<std::size_t>(nameMax)) {
        keep = static_cast<std::size_t>(nameMax) > extra ? static_cast<std::size_t>(nameMax) - extra : 0;
        while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80)
            --keep;
    }
    return "." + name.substr(0, keep) + ".";
}

std::string inFolder(const std::string& folder, const std::string& name)
{
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

bool sameFile(const struct stat& a, const struct stat& b) noexcept
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether `path` still names the file open as `fd`.
bool namesFile(const std::string& path, int fd) noexcept
{
    struct stat byName {}, byFd {};
    return ::lstat(path.c_str(), &byName) == 0 && ::fstat(fd, &byFd) == 0 && sameFile(byName, byFd);
}

// Removes the temporaries with this stem that no live run holds locked:
// only regular files of the current user, never through a link, and
// without waiting on anything that is not a regular file.
void removeAbandonedTemporaries(const std::string& folder, const std::string& stem)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    const uid_t me = ::geteuid();
    while (const dirent* entry = ::readdir(dir)) {
        const std::string entryName = entry->d_name;
        if (entryName.size() != stem.size() + kRandomChars + kSuffixSize || entryName.rfind(stem, 0) != 0 ||
            entryName.compare(entryName.size() - kSuffixSize, kSuffixSize, kSuffix) != 0)
            continue;
        const std::string path = inFolder(folder, entryName);
        struct stat seen {};
        if (::lstat(path.c_str(), &seen) != 0 || !S_ISREG(seen.st_mode) || seen.st_uid != me)
            continue;
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
        if (fd < 0)
            continue;
        struct stat opened {};
        // The name may have been given to another file since it was looked at.
        if (::fstat(fd, &opened) == 0 && sameFile(opened, seen) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            namesFile(path, fd))
            ::unlink(path.c_str());
        ::close(fd);
    }
    ::closedir(dir);
}

int lockExclusive(int fd) noexcept
{
    int rc;
    do
        rc = ::flock(fd, LOCK_EX);
    while (rc != 0 && errno == EINTR);
    return rc;
}

} // namespace

TemporaryFile::TemporaryFile(const std::string& folder, const std::string& name, const std::string& target)
    : m_target(target)
{
    long nameMax = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    if (nameMax <= 0)
        nameMax = NAME_MAX;
    const std::string stem = temporaryStem(name, nameMax);
    removeAbandonedTemporaries(folder, stem);

    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string path = inFolder(folder, stem + randomChars() + kSuffix);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            throw OutputError(m_target, std::strerror(errno));
        }
        if (lockExclusive(fd) != 0) {
            const int err = errno;
            ::unlink(path.c_str());
            ::close(fd);
            throw OutputError(m_target,
                              fillIn(translate("TemporaryFile", "cannot lock %1: %2"), {path, std::strerror(err)}));
        }
        // Between creating and locking, another run may have taken the
        // file for abandoned and removed it; then take another name.
        if (!namesFile(path, fd)) {
            ::close(fd);
            continue;
        }
        const int lockFd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
        if (lockFd < 0) {
            const int err = errno;
            ::unlink(path.c_str());
            ::close(fd);
            throw OutputError(m_target, std::strerror(err));
        }
        m_fd = fd;
        m_lockFd = lockFd;
        m_path = path;
        m_slot = publishForInterrupt(m_path);
        return;
    }
    throw OutputError(m_target,
                      fillIn(translate("TemporaryFile", "no free name for a temporary file in %1"), {folder}));
}

TemporaryFile::~TemporaryFile()
{
    if (!m_path.empty())
        ::unlink(m_path.c_str()); // while still locked
    withdrawFromInterrupt(m_slot);
    if (m_fd >= 0)
        ::close(m_fd);
    if (m_lockFd >= 0)
        ::close(m_lockFd);
}

void TemporaryFile::renameTo(const std::string& path)
{
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0)
        throw OutputError(m_target, std::strerror(errno));
    if (::rename(m_path.c_str(), path.c_str()) != 0)
        throw OutputError(m_target, std::strerror(errno));
    m_path.clear();
    withdrawFromInterrupt(m_slot);
    m_slot = -1;
    ::close(m_lockFd); // the first close flushed the data; this one only lets go of the lock
    m_lockFd = -1;
}

void removeTemporaryFilesNow() noexcept
{
    for (auto& slot : g_interruptSlots)
        if (slot.state.load() == 2)
            ::unlink(slot.path);
}

} // namespace fc2gpx
