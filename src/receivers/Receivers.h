#pragma once
// GPS receivers mounted as USB storage: mounted file systems with a folder
// the receiver takes GPX files from. That is the first folder its
// Garmin/GarminDevice.xml names which is on the volume, else Garmin/GPX,
// else Garmin/NewFiles; each name in any case (such volumes are FAT).
// Found in the system's mount table when asked, never kept.

#include <optional>
#include <string>
#include <vector>

#include "DeviceFile.h"
#include "MountTable.h"
#include "ReceiverLimits.h"
#include "ReceiverModels.h"

namespace fc2gpx {

// The file a receiver gets when the user names none.
constexpr const char* kReceiverFileName = "gpx.gpx";

struct Receiver {
    std::string mountPoint;
    std::string folder; // the folder the file goes to, spelled as on the volume
    std::string name;   // the model the device names, else its volume label, else its mount point's last part
    // Garmin/GarminDevice.xml from the volume's root, spelled as there;
    // empty when the volume has none.
    std::string deviceFilePath;
    DeviceFile deviceFile;              // what it says; not usable when there is none
    bool folderFromDeviceFile = false;  // `folder` is one the device file names, not one found by its name
    std::optional<ReceiverModel> model; // the entry of the model table its Description matches
};

// The receivers mounted now, in the order of the table, each with the
// entry of `models` that matches the model its device file names.
std::vector<Receiver> findReceivers(const ReceiverModels& models = ReceiverModels(),
                                    const std::string& mountTable = kMountTable);

// The receiver mounted at `mountPoint` (the same folder, by any path), if any.
std::optional<Receiver> receiverAt(const std::vector<Receiver>& receivers, const std::string& mountPoint);

// The receiver whose folder `folder` is (by any path), if any.
std::optional<Receiver> receiverWithFolder(const std::vector<Receiver>& receivers, const std::string& folder);

// The output file on a receiver: its folder / fileName.
std::string gpxFileOn(const Receiver& receiver, const std::string& fileName = kReceiverFileName);

// The limits a receiver keeps, as far as they are known, and where they
// come from: the Limits extension of its device file, else the model
// table's entry for its model.
struct LimitsInForce {
    enum class Source { Unknown, DeviceFile, ModelTable };
    Source source = Source::Unknown;
    ReceiverLimits limits;
};
LimitsInForce limitsInForce(const Receiver& receiver);

} // namespace fc2gpx
