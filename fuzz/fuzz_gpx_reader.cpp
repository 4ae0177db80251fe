// The map's GPX reader: whatever the bytes, it returns what it read or
// refuses the document with a message that names it, and everything it
// returns is a position on the globe.

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "GpxChecks.h"
#include "GpxReader.h"

using namespace fc2gpx;
using fuzz::check;

namespace {

void checkPosition(const LonLat& p, std::string_view input)
{
    check(std::isfinite(p.lon) && std::isfinite(p.lat), "position not finite", input);
    check(p.lat >= -90 && p.lat <= 90 && p.lon >= -180 && p.lon <= 180, "position off the globe", input);
}

void checkTracks(const std::vector<GpxTrack>& tracks, std::string_view input)
{
    for (const GpxTrack& t : tracks)
        for (const auto& segment : t.segments)
            for (const LonLat& p : segment)
                checkPosition(p, input);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    try {
        const GpxContent content = readGpxText(input, "in.gpx");
        for (const GpxWaypoint& w : content.waypoints)
            checkPosition(w.position, input);
        checkTracks(content.routes, input);
        checkTracks(content.tracks, input);
        for (const GpxTrack& r : content.routes)
            check(r.segments.size() == 1, "a route of one segment", input);
        check(content.pointsSkipped >= 0, "points skipped", input);
    } catch (const GpxReadError& e) {
        const std::string_view message = e.what();
        check(message.substr(0, 6) == "in.gpx" && message.size() > 8, "message names the document", message);
    }
    return 0;
}
