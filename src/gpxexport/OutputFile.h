#pragma once
// Where the bytes of a GPX document go.

#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace fc2gpx {

// The output could not be written. Carries the path of the file concerned.
class OutputError : public std::runtime_error {
public:
    OutputError(std::string path, const std::string& reason)
        : std::runtime_error("Cannot write " + path + ": " + reason), m_path(std::move(path)) {}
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

// A file that appears at its path only when complete. Bytes go to a
// temporary file beside the target; commit() renames it over the target.
// Until then an earlier file at the target stays as it was, and a file
// that is never committed is removed. Temporary files that a killed run
// left in the folder are removed when the next one starts there.
//
// The system calls run on a thread of their own, so that the kernel's
// copying of a large file overlaps with the making of the next bytes. At
// most a few buffers are in flight; memory stays flat.
class AtomicOutputFile : public ByteSink {
public:
    explicit AtomicOutputFile(std::string targetPath);
    ~AtomicOutputFile() override;
    AtomicOutputFile(const AtomicOutputFile&) = delete;
    AtomicOutputFile& operator=(const AtomicOutputFile&) = delete;

    void put(const char* data, std::size_t size) override;
    // Makes the file durable and moves it to the target path.
    void commit();

private:
    void discard() noexcept;
    void writeLoop();
    void stopWriter() noexcept;
    void throwIfFailed();

    std::string m_target;
    std::string m_temp;
    int m_fd = -1;
    bool m_committed = false;

    static constexpr std::size_t kMaxBuffers = 4;
    std::thread m_writer;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::vector<char>> m_pending; // to be written, in order
    std::vector<std::vector<char>> m_spare;  // written, ready for reuse
    std::size_t m_buffers = 0;
    bool m_stop = false;
    int m_error = 0; // errno of the first failed write
};

} // namespace fc2gpx
