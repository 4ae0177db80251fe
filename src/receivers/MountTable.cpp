/*
 * Reads the mount table with setmntent and getmntent_r, keeping only the last entry for each mount
 * point, and sorts file system types into four kinds by fixed name lists. mayHoldReceiver and
 * isUserVolume each exclude two of those kinds. Folders are compared by device and inode through
 * stat, so two spellings of one folder count as the same.
 */
#include "MountTable.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string_view>

#include <mntent.h>
#include <sys/stat.h>

namespace fc2gpx {

namespace {

struct MountTableCloser {
    void operator()(FILE* f) const noexcept { endmntent(f); }
};
using MountTableFile = std::unique_ptr<FILE, MountTableCloser>;

// The kinds of file system, each type named once.
enum class FileSystemKind {
    Storage,  // disks, partitions, USB sticks: anything not named below
    System,   // the kernel's and the desktop's own
    Network,  // shares, where a look may hang
    Internal, // memory and images the system mounts for itself
};

// Names must match exactly. A type in no list, such as "vfat", "ext4" or an unlisted "fuse.*", is
// Storage.
FileSystemKind kindOf(std::string_view type)
{
    static constexpr std::string_view system[] = {
        "proc",     "sysfs",   "devtmpfs", "devpts",      "cgroup",   "cgroup2",    "securityfs",
        "debugfs",  "tracefs", "pstore",   "bpf",         "configfs", "mqueue",     "hugetlbfs",
        "fusectl",  "autofs",  "binfmt_misc", "efivarfs", "nsfs",     "rpc_pipefs", "fuse.gvfsd-fuse"};
    static constexpr std::string_view network[] = {"nfs",   "nfs4", "cifs", "smb3", "smbfs",
                                                   "ncpfs", "afs",  "9p",   "ceph", "fuse.sshfs"};
    static constexpr std::string_view internal[] = {"tmpfs", "ramfs", "overlay", "squashfs", "fuse.portal"};
    const auto among = [&](const auto& types) { return std::find(std::begin(types), std::end(types), type) != std::end(types); };
    if (among(system))
        return FileSystemKind::System;
    if (among(network))
        return FileSystemKind::Network;
    if (among(internal))
        return FileSystemKind::Internal;
    return FileSystemKind::Storage;
}

} // namespace

std::vector<Mount> readMounts(const std::string& mountTable)
{
    std::vector<Mount> mounts;
    const MountTableFile table(setmntent(mountTable.c_str(), "r"));
    if (!table)
        return mounts;
    mntent entry{};
    char buffer[8192];
    // getmntent_r writes the entry's strings into buffer, so each field is copied into the Mount
    // before the next call overwrites them.
    while (getmntent_r(table.get(), &entry, buffer, sizeof buffer))
        mounts.push_back({entry.mnt_fsname, entry.mnt_dir, entry.mnt_type});
    // A folder mounted on again shows the last mount only.
    std::vector<Mount> seen;
    // Walking backwards keeps the last mount of each folder, and the reverse restores table order.
    // For A on /mnt, B on /media, C on /mnt, the result is B, C.
    for (auto it = mounts.rbegin(); it != mounts.rend(); ++it)
        if (std::none_of(seen.begin(), seen.end(), [&](const Mount& m) { return m.mountPoint == it->mountPoint; }))
            seen.push_back(*it);
    std::reverse(seen.begin(), seen.end());
    return seen;
}

std::vector<std::string> mountPoints(const std::string& mountTable)
{
    std::vector<std::string> points;
    for (const Mount& m : readMounts(mountTable))
        points.push_back(m.mountPoint);
    return points;
}

bool sameFolder(const std::string& a, const std::string& b)
{
    struct stat first {}, second {};
    // Both paths must exist; a stat failure on either gives false.
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

bool isMountPoint(const std::string& path, const std::string& mountTable)
{
    struct stat wanted {};
    // Only an existing directory can match. The mount table is then reread and every mount point
    // is stat'ed on each call.
    if (::stat(path.c_str(), &wanted) != 0 || !S_ISDIR(wanted.st_mode))
        return false;
    const std::vector<std::string> points = mountPoints(mountTable);
    return std::any_of(points.begin(), points.end(), [&](const std::string& point) { return sameFolder(point, path); });
}

bool mayHoldReceiver(const std::string& fileSystemType)
{
    const FileSystemKind kind = kindOf(fileSystemType);
    // Storage and Internal pass, so tmpfs and similar are still looked into.
    return kind != FileSystemKind::System && kind != FileSystemKind::Network;
}

bool isUserVolume(const std::string& fileSystemType)
{
    const FileSystemKind kind = kindOf(fileSystemType);
    // Storage and Network pass, so shares count as user volumes.
    return kind != FileSystemKind::System && kind != FileSystemKind::Internal;
}

} // namespace fc2gpx
