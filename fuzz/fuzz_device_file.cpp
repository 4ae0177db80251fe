// The reader of receivers' device files: whatever the bytes, it answers
// with a description or with the reason the file is not usable, and every
// folder it names stays inside the volume.

#include <cstdint>
#include <string>
#include <string_view>

#include "GpxChecks.h"
#include "receivers/DeviceFile.h"

using namespace fc2gpx;
using fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const DeviceFile d = readDeviceFile(input);
    if (!d.usable) {
        check(!d.problem.empty(), "an unusable file says why", input);
        check(d.model.empty() && d.gpxFolders.empty() && !d.limits.any(), "an unusable file gives nothing", input);
        return 0;
    }
    check(d.problem.empty(), "a usable file has no problem", input);
    for (const std::string& folder : d.gpxFolders) {
        check(!folder.empty(), "no empty folder", input);
        for (const std::string& name : safeRelativeFolders(folder))
            check(!name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos,
                  "folder names stay inside the volume", input);
    }
    for (const auto& limit : {d.limits.waypoints, d.limits.routes, d.limits.routePoints, d.limits.tracks,
                              d.limits.trackPoints, d.limits.nameLength})
        check(!limit || *limit >= 0, "limits are whole numbers", input);
    return 0;
}
