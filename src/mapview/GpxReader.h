#pragma once
// Reads the waypoints, routes and tracks of a GPX 1.0 or 1.1 file, with
// their names; everything else in the file is passed over.

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "MapGeometry.h"

namespace fc2gpx {

struct GpxWaypoint {
    LonLat position;
    std::string name;
};

// A track with its segments, or a route as a track of one segment.
struct GpxTrack {
    std::string name;
    std::vector<std::vector<LonLat>> segments;
};

struct GpxContent {
    std::string version; // the root's version attribute
    std::vector<GpxWaypoint> waypoints;
    std::vector<GpxTrack> routes;
    std::vector<GpxTrack> tracks;
    std::int64_t pointsSkipped = 0; // without a valid latitude and longitude
};

// The file cannot be read or is no GPX document. The text names the file
// and the reason, with the line for a fault in the document.
class GpxReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The progress callback was asked to stop.
class GpxReadCancelled : public std::runtime_error {
public:
    GpxReadCancelled() : std::runtime_error("reading was cancelled") {}
};

// `progress` is called now and then with the share of the file read so
// far (0 to 1); returning false stops the reading with GpxReadCancelled.
using ReadProgress = std::function<bool(double)>;

GpxContent readGpxFile(const std::string& path, const ReadProgress& progress = {});
// A document in memory; `source` names it in messages.
GpxContent readGpxText(std::string_view text, const std::string& source = "GPX text");

} // namespace fc2gpx
