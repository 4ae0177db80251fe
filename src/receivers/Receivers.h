#pragma once
// GPS receivers mounted as USB storage: mounted file systems whose root
// holds the folder Garmin/GPX, each part of the name in any case (such
// volumes are FAT). Found in the system's mount table when asked, never
// kept.

#include <optional>
#include <string>
#include <vector>

#include "MountTable.h"

namespace fc2gpx {

struct Receiver {
    std::string mountPoint;
    std::string folder; // the Garmin/GPX folder, spelled as on the volume
    std::string name;   // the model the device names, else its volume label, else its mount point's last part
};

// The receivers mounted now, in the order of the table.
std::vector<Receiver> findReceivers(const std::string& mountTable = kMountTable);

// The receiver mounted at `mountPoint` (the same folder, by any path), if any.
std::optional<Receiver> receiverAt(const std::vector<Receiver>& receivers, const std::string& mountPoint);

// The receiver whose Garmin/GPX folder `folder` is (by any path), if any.
std::optional<Receiver> receiverWithFolder(const std::vector<Receiver>& receivers, const std::string& folder);

// The output file on a receiver: its folder / gpx.gpx.
std::string gpxFileOn(const Receiver& receiver);

} // namespace fc2gpx
