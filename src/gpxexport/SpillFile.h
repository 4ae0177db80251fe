#pragma once
// An unnamed temporary file in the temporary folder ($TMPDIR, else /tmp)
// that holds what would not fit in memory: written at its end, read back
// from any place, gone with the object (or the process).

#include <cstddef>
#include <cstdint>
#include <string>

namespace fc2gpx {

class SpillFile {
public:
    // Throws OutputError naming the temporary folder.
    SpillFile();
    ~SpillFile();
    SpillFile(const SpillFile&) = delete;
    SpillFile& operator=(const SpillFile&) = delete;

    // Appends `size` bytes; returns where they begin.
    std::uint64_t append(const void* data, std::size_t size);
    // Reads `size` bytes from `offset`.
    void read(std::uint64_t offset, void* data, std::size_t size) const;

private:
    std::string m_folder;
    int m_fd = -1;
    std::uint64_t m_size = 0;
};

} // namespace fc2gpx
