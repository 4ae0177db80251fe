/*
 * Follows a list of names down from a volume's root, matching each name regardless of case. At
 * each step it tries the exact spelling before the other spellings, and backtracks when a branch
 * leads nowhere. Entries that stat reports on a different device from the root are skipped, so
 * links and mounts that lead off the volume are never followed.
 */
#include "VolumePaths.h"

#include <filesystem>
#include <string_view>

#include <sys/stat.h>

#include "PlainText.h"

namespace fc2gpx {

namespace fs = std::filesystem;

namespace {

// The entries of `folder` named `name` in any case: the one spelled so
// first, then the others in the folder's order.
std::vector<fs::path> entriesNamed(const fs::path& folder, std::string_view name)
{
    std::vector<fs::path> exact, others;
    std::error_code ec;
    // A folder that cannot be opened or read gives no entries, so the branch ends there.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (entry == name)
            exact.push_back(it->path());
        else if (sameLetters(entry, name))
            others.push_back(it->path());
    }
    exact.insert(exact.end(), others.begin(), others.end());
    return exact;
}

std::string pathFrom(const fs::path& at, const std::vector<std::string>& names, std::size_t next, VolumeEntry kind,
                     dev_t volume)
{
    // All names have been matched, so the path built so far is the result.
    if (next == names.size())
        return at.string();
    const bool last = next + 1 == names.size();
    for (const fs::path& entry : entriesNamed(at, names[next])) {
        struct stat st {};
        // stat follows links, so comparing st_dev with the root's device rejects a link or mount
        // that leads off the volume.
        if (::stat(entry.c_str(), &st) != 0 || st.st_dev != volume)
            continue;
        // Only the last name, and only when a file is asked for, must be a regular file. Every
        // other step must be a folder.
        const bool wanted = last && kind == VolumeEntry::File ? S_ISREG(st.st_mode) : S_ISDIR(st.st_mode);
        if (!wanted)
            continue;
        // If one candidate fails deeper down, the next spelling at this level is tried.
        if (std::string found = pathFrom(entry, names, next + 1, kind, volume); !found.empty())
            return found;
    }
    return {};
}

} // namespace

std::string pathOnVolume(const std::string& root, const std::vector<std::string>& names, VolumeEntry kind)
{
    struct stat st {};
    // An empty list of names gives an empty result rather than root itself.
    if (names.empty() || ::stat(root.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return {};
    return pathFrom(root, names, 0, kind, st.st_dev);
}

} // namespace fc2gpx
