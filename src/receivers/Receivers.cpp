/*
 * Finds receivers among the mounted file systems each time it is asked. findReceivers reads the
 * mount table and keeps the types mayHoldReceiver accepts. For each of those, receiverOn looks for
 * the device file and an output folder, and drops any mount that has no output folder. A receiver
 * that is found gets a display name and, when its device file's model text matches, a copy of the
 * model table entry. receiverAt and receiverWithFolder pick one receiver from such a list by
 * comparing folders, and limitsInForce chooses between the device file's limits and the table's.
 */
#include "Receivers.h"

#include "MountTable.h"
#include "VolumePaths.h"

#include <cctype>
#include <filesystem>
#include <utility>


namespace fc2gpx {

namespace fs = std::filesystem;

namespace {

// The volume label of a device file, from the links udev keeps.
std::string volumeLabel(const std::string& source)
{
    std::error_code ec;
    // The device path is resolved to its final target so it can be compared with the resolved
    // targets of the label links. If it cannot be resolved, there is no label.
    const fs::path device = fs::canonical(source, ec);
    if (ec)
        return {};
    // An error opening or advancing the folder ends the search, and the function returns no label.
    for (fs::directory_iterator it("/dev/disk/by-label", ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code linkError;
        if (fs::canonical(it->path(), linkError) == device && !linkError) {
            // udev writes blanks and other odd bytes as \xNN.
            std::string label = it->path().filename().string(), out;
            for (std::size_t i = 0; i < label.size(); ++i) {
                // Only a backslash, an x and two hex digits form an escape. A lone backslash, or
                // one too near the end for two digits, is copied as it stands.
                if (label.compare(i, 2, "\\x") == 0 && i + 3 < label.size() &&
                    std::isxdigit(static_cast<unsigned char>(label[i + 2])) &&
                    std::isxdigit(static_cast<unsigned char>(label[i + 3]))) {
                    out += static_cast<char>(std::stoi(label.substr(i + 2, 2), nullptr, 16));
                    // An escape takes four characters, so i moves three places here and the loop's
                    // ++i moves the fourth.
                    i += 3;
                } else {
                    out += label[i];
                }
            }
            return out;
        }
    }
    return {};
}

std::string receiverName(const Mount& mount, const DeviceFile& deviceFile)
{
    // The device's own description of itself, as its software writes it.
    if (deviceFile.usable && !deviceFile.model.empty() && deviceFile.model.size() < 200)
        return deviceFile.model;
    if (std::string label = volumeLabel(mount.source); !label.empty())
        return label;
    const std::string last = fs::path(mount.mountPoint).filename().string();
    // A mount point such as "/" or "/media/x/" has an empty last part, so the whole mount point is
    // used as the name.
    return last.empty() ? mount.mountPoint : last;
}

// The receiver a mounted file system is, if it is one.
std::optional<Receiver> receiverOn(const Mount& mount, const ReceiverModels& models)
{
    Receiver r;
    r.mountPoint = mount.mountPoint;
    if (const std::string path = pathOnVolume(mount.mountPoint, {"Garmin", "GarminDevice.xml"}, VolumeEntry::File);
        !path.empty()) {
        // Stored relative to the mount point, with the spelling it has on the volume, for example
        // "Garmin/GarminDevice.xml".
        r.deviceFilePath = fs::path(path).lexically_relative(mount.mountPoint).string();
        r.deviceFile = readDeviceFileAt(path);
    }
    // The device file's folders are tried in its order, and the first one that exists on the
    // volume wins. An entry that safeRelativeFolders turns into no names is skipped.
    for (const std::string& named : r.deviceFile.gpxFolders) {
        const std::vector<std::string> names = safeRelativeFolders(named);
        if (names.empty())
            continue;
        r.folder = pathOnVolume(mount.mountPoint, names, VolumeEntry::Folder);
        if (!r.folder.empty()) {
            r.folderFromDeviceFile = true;
            break;
        }
    }
    // Without a folder the device file names, the layout of the receivers
    // that write none: GPX, or NewFiles on those that sort what they take in.
    for (const char* byName : {"GPX", "NewFiles"}) {
        if (!r.folder.empty())
            break;
        r.folder = pathOnVolume(mount.mountPoint, {"Garmin", byName}, VolumeEntry::Folder);
    }
    // A volume without a usable folder is not a receiver, even if it has a device file.
    if (r.folder.empty())
        return std::nullopt;
    r.name = receiverName(mount, r.deviceFile);
    // The model table is consulted only for a usable device file with a model text, so a receiver
    // found by its folder layout alone gets no model.
    if (r.deviceFile.usable && !r.deviceFile.model.empty())
        if (const ReceiverModel* model = models.matching(r.deviceFile.model))
            r.model = *model;
    return r;
}

} // namespace

std::vector<Receiver> findReceivers(const ReceiverModels& models, const std::string& mountTable)
{
    std::vector<Receiver> receivers;
    // The result follows the order of the mount table. Each mount that passes both tests adds one
    // receiver.
    for (const Mount& m : readMounts(mountTable))
        if (mayHoldReceiver(m.type))
            if (std::optional<Receiver> r = receiverOn(m, models))
                receivers.push_back(std::move(*r));
    return receivers;
}

namespace {

// The receiver one of whose folders is the same folder as `path`.
template <class Folder>
std::optional<Receiver> receiverBy(const std::vector<Receiver>& receivers, const std::string& path, Folder folder)
{
    // The first receiver whose chosen folder is the same folder as path wins, and the caller gets
    // a copy of it.
    for (const Receiver& r : receivers)
        if (sameFolder(folder(r), path))
            return r;
    return std::nullopt;
}

} // namespace

std::optional<Receiver> receiverAt(const std::vector<Receiver>& receivers, const std::string& mountPoint)
{
    return receiverBy(receivers, mountPoint, [](const Receiver& r) { return r.mountPoint; });
}

std::optional<Receiver> receiverWithFolder(const std::vector<Receiver>& receivers, const std::string& folder)
{
    return receiverBy(receivers, folder, [](const Receiver& r) { return r.folder; });
}

std::string gpxFileOn(const Receiver& receiver, const std::string& fileName)
{
    // The file name is joined as given, without any check.
    return receiver.folder + "/" + fileName;
}

LimitsInForce limitsInForce(const Receiver& receiver)
{
    // Limits from the device file take precedence, but only when any of them is set. A device file
    // with no limits falls through to the model table.
    if (receiver.deviceFile.usable && receiver.deviceFile.limits.any())
        return {LimitsInForce::Source::DeviceFile, receiver.deviceFile.limits};
    if (receiver.model && receiver.model->limits.any())
        return {LimitsInForce::Source::ModelTable, receiver.model->limits};
    // When neither source has limits, the source is Unknown and the limits are
    // default-constructed.
    return {};
}

} // namespace fc2gpx
