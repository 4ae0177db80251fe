#pragma once
// The temporary file beside an output file. It is created hidden in the
// target's own folder, so that a rename replaces the target atomically:
// ".<name>.XXXXXX.part", with the name shortened where the whole would be
// longer than the folder's file system allows.
//
// A temporary is locked (flock) from its creation until its run has renamed
// or removed it. One that can be locked belongs to no live run: a run that
// was killed left it, and the next run into the same folder removes it.
// Only regular files of the current user are ever removed; links, FIFOs
// and other users' files under such a name are left alone.

#include <string>

namespace fc2gpx {

class TemporaryFile {
public:
    // Creates a new, empty, locked temporary for the file `name` in the
    // existing folder `folder`, with the permissions a new file gets (0666
    // less the umask), after removing abandoned temporaries of that name.
    // Throws OutputError naming `target`.
    TemporaryFile(const std::string& folder, const std::string& name, const std::string& target);
    // Removes the file unless it was renamed.
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // The descriptor to write to.
    int fd() const noexcept { return m_fd; }
    const std::string& path() const noexcept { return m_path; }

    // Closes the file and renames it to `path`, replacing what is there. The
    // lock is held until the rename is done, so that no other run can take
    // the file for abandoned. Throws OutputError naming the target.
    void renameTo(const std::string& path);

private:
    std::string m_target;
    std::string m_path;
    int m_fd = -1;     // for writing
    int m_lockFd = -1; // a duplicate that holds the lock after m_fd is closed
    int m_slot = -1;   // entry in the list of files to remove on an interrupt
};

// The hidden temporary name of `name`, with `random` for its six varying
// characters, shortened to fit in `nameMax` bytes.
std::string temporaryName(const std::string& name, const std::string& random, long nameMax);

// Removes the temporary files of this process's unfinished outputs. Only
// async-signal-safe calls: meant for the handler of a signal that ends the
// process.
void removeTemporaryFilesNow() noexcept;

} // namespace fc2gpx
