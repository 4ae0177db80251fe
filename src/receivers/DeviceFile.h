#pragma once
// Garmin/GarminDevice.xml, the file in which a receiver mounted as USB
// storage describes itself: its model, the folders it takes GPX files
// from, and, on some units, its limits. Read with a bounded, non-validating
// parser that resolves no entities: whatever the bytes, the answer is a
// description or the reason the file is not usable.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "ReceiverLimits.h"

namespace fc2gpx {

// A larger file is not read.
constexpr std::size_t kDeviceFileMostBytes = std::size_t(1) << 20;

struct DeviceFile {
    bool usable = false;
    std::string problem; // why it is not usable: "not well-formed XML at line 3", ...
    std::string model;   // Device/Model/Description
    // Location/Path of the GPX files the unit takes in (GPSData, extension
    // GPX, transfer InputToUnit or InputOutput), as the file writes them:
    // those that are only taken in first, each in the file's order.
    std::vector<std::string> gpxFolders;
    ReceiverLimits limits; // of the Limits extension, where the file has one
};

// The description in `xml`. Usable when it is well-formed XML whose root is
// a Device; it names no folder when it has no GPX file into the unit.
DeviceFile readDeviceFile(std::string_view xml);

// The file at `path`; not usable when it cannot be read or is larger than
// kDeviceFileMostBytes.
DeviceFile readDeviceFileAt(const std::string& path);

// A Location/Path split into its folder names: relative, '/' or '\'
// between names, no "." or ".." and nothing that leaves the volume; empty
// when it is not such a path.
std::vector<std::string> safeRelativeFolders(std::string_view path);

} // namespace fc2gpx
