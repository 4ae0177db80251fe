#pragma once
// Where the bytes of a GPX document go.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "locale/Translation.h"

namespace fc2gpx {

class TemporaryFile;

// The output could not be written. Carries the path of the file concerned.
class OutputError : public std::runtime_error {
public:
    OutputError(std::string path, const std::string& reason)
        : std::runtime_error(fillIn(translate("OutputFile", "Cannot write %1: %2"), {path, reason})),
          m_path(std::move(path))
    {
    }
    const std::string& path() const noexcept { return m_path; }

private:
    std::string m_path;
};

class ByteSink {
public:
    virtual ~ByteSink() = default;
    // Appends bytes; throws OutputError when they cannot be written.
    virtual void put(const char* data, std::size_t size) = 0;
};

class StringSink : public ByteSink {
public:
    void put(const char* data, std::size_t size) override { m_data.append(data, size); }
    const std::string& data() const noexcept { return m_data; }
    // Hands the bytes over by swapping them with `out`; the sink keeps the
    // other string's room for what comes next.
    void takeInto(std::string& out) noexcept
    {
        out.swap(m_data);
        m_data.clear();
    }

private:
    std::string m_data;
};

// The path that stands for the process's standard output.
inline constexpr const char* kStandardOutputPath = "-";

// Where the GPX file goes.
//
// A regular file, or a path where nothing is yet, is replaced atomically:
// bytes go to a temporary file beside the target (see TemporaryFile), and
// commit() makes it durable and renames it over the target. Until then an
// earlier file stays as it was; a file that is never committed is removed.
// Symbolic links at the path are followed: the file they lead to is
// replaced in its own folder and the links stay. The new file has the
// permissions of any new file (0666 less the umask); when it replaces a
// regular file of the same user it keeps that file's permission bits, but
// never its set-user-ID, set-group-ID or sticky bit.
//
// A character device or a FIFO (/dev/null, a terminal, a pipe), also at
// the end of a link, is written into directly, as is standard output for
// kStandardOutputPath; nothing can be rolled back there. Any other kind of
// file (a folder, a socket, a block device) is refused.
//
// The system calls run on a thread of their own, so that the kernel's
// copying of a large file overlaps with the making of the next bytes. At
// most a few buffers are in flight; memory stays flat. A file is handed to
// the disk as it grows, so that making it durable at the end waits only
// for its last part.
class OutputFile : public ByteSink {
public:
    // Opens the output; throws OutputError naming the path and the reason.
    explicit OutputFile(std::string path);
    ~OutputFile() override;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    void put(const char* data, std::size_t size) override;
    // Writes what is pending; a file is then made durable and moved to its
    // path, with its folder synced so that the new name survives a crash.
    void commit();

private:
    void writeLoop();
    void stopWriter() noexcept;
    void handToDisk() noexcept;
    void throwIfFailed();

    std::string m_target;  // as given, for messages
    std::string m_final;   // the file replaced, links followed
    std::string m_folder;  // the folder of m_final
    std::unique_ptr<TemporaryFile> m_temp; // null when writing into a stream
    int m_fd = -1;         // where the bytes go
    bool m_closed = false;

    static constexpr std::size_t kMaxBuffers = 4;
    std::thread m_writer;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::vector<char>> m_pending; // to be written, in order
    std::vector<std::vector<char>> m_spare;  // written, ready for reuse
    std::size_t m_buffers = 0;
    bool m_stop = false;
    int m_error = 0; // errno of the first failed write
    // Of the writing thread alone: bytes written, and up to where the disk
    // was asked to take them.
    std::uint64_t m_written = 0;
    std::uint64_t m_handedToDisk = 0;
};

} // namespace fc2gpx
