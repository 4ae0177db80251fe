#include "Receivers.h"

#include "MountTable.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>


namespace fc2gpx {

namespace fs = std::filesystem;

namespace {

bool sameLetters(const std::string& a, const char* b)
{
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i])
            return false;
    return i == a.size() && !b[i];
}

// The sub-folder of `folder` named `lowerName` in any case; empty if none.
std::string subFolder(const fs::path& folder, const char* lowerName)
{
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!sameLetters(it->path().filename().string(), lowerName))
            continue;
        std::error_code typeError;
        if (it->is_directory(typeError))
            return it->path().string();
    }
    return {};
}

// The text of the first <tag> after `after` in an XML file, without
// entities resolved; empty if none.
std::string elementText(const std::string& xml, const std::string& after, const std::string& tag)
{
    const auto start = xml.find(after);
    if (start == std::string::npos)
        return {};
    const auto open = xml.find("<" + tag + ">", start);
    if (open == std::string::npos)
        return {};
    const auto from = open + tag.size() + 2;
    const auto close = xml.find("</" + tag + ">", from);
    return close == std::string::npos ? std::string() : xml.substr(from, close - from);
}

// The volume label of a device file, from the links udev keeps.
std::string volumeLabel(const std::string& source)
{
    std::error_code ec;
    const fs::path device = fs::canonical(source, ec);
    if (ec)
        return {};
    for (fs::directory_iterator it("/dev/disk/by-label", ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code linkError;
        if (fs::canonical(it->path(), linkError) == device && !linkError) {
            // udev writes blanks and other odd bytes as \xNN.
            std::string label = it->path().filename().string(), out;
            for (std::size_t i = 0; i < label.size(); ++i) {
                if (label.compare(i, 2, "\\x") == 0 && i + 3 < label.size() &&
                    std::isxdigit(static_cast<unsigned char>(label[i + 2])) &&
                    std::isxdigit(static_cast<unsigned char>(label[i + 3]))) {
                    out += static_cast<char>(std::stoi(label.substr(i + 2, 2), nullptr, 16));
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

std::string receiverName(const Mount& mount, const std::string& garminFolder)
{
    // The device's own description of itself, as its software writes it.
    std::ifstream in(fs::path(garminFolder) / "GarminDevice.xml", std::ios::binary);
    if (in) {
        std::string xml;
        xml.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (std::string model = elementText(xml, "<Model>", "Description"); !model.empty() && model.size() < 200)
            return model;
    }
    if (std::string label = volumeLabel(mount.source); !label.empty())
        return label;
    const std::string last = fs::path(mount.mountPoint).filename().string();
    return last.empty() ? mount.mountPoint : last;
}

} // namespace

std::vector<Receiver> findReceivers(const std::string& mountTable)
{
    std::vector<Receiver> receivers;
    for (const Mount& m : readMounts(mountTable)) {
        if (!mayHoldReceiver(m.type))
            continue;
        const std::string garmin = subFolder(m.mountPoint, "garmin");
        if (garmin.empty())
            continue;
        const std::string gpx = subFolder(garmin, "gpx");
        if (gpx.empty())
            continue;
        receivers.push_back({m.mountPoint, gpx, receiverName(m, garmin)});
    }
    return receivers;
}

namespace {

// The receiver one of whose folders is the same folder as `path`.
template <class Folder>
std::optional<Receiver> receiverBy(const std::vector<Receiver>& receivers, const std::string& path, Folder folder)
{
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

std::string gpxFileOn(const Receiver& receiver) { return receiver.folder + "/gpx.gpx"; }

} // namespace fc2gpx
