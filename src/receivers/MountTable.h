#pragma once
// The system's mount table: what is mounted where, and which kinds of file
// system a user keeps data or a receiver on.

#include <string>
#include <vector>

namespace fc2gpx {

// The mount table of this process.
constexpr const char* kMountTable = "/proc/self/mounts";

struct Mount {
    std::string source, mountPoint, type;
};

// The mounts of the table, in its order; a folder mounted on again shows
// its last mount only.
std::vector<Mount> readMounts(const std::string& mountTable = kMountTable);

// The mount points of the table, in its order, each once (the last mount
// on a folder is the one seen there).
std::vector<std::string> mountPoints(const std::string& mountTable = kMountTable);

// Whether a path is a mount point of the table, by any spelling.
bool isMountPoint(const std::string& path, const std::string& mountTable = kMountTable);

// Whether two paths name the same folder or file.
bool sameFolder(const std::string& a, const std::string& b);

// Whether a file system of this type is looked into for a receiver: not one
// of the kernel, which holds none, nor of the network or the automounter,
// where a look may hang or mount.
bool mayHoldReceiver(const std::string& fileSystemType);

// Whether a file system of this type is a volume a user keeps data on:
// disks, partitions, USB sticks and network shares, not the system's own
// memory, image and control file systems.
bool isUserVolume(const std::string& fileSystemType);

} // namespace fc2gpx
