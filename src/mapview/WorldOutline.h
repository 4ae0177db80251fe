#pragma once
// The land of the world drawn under the data: rings in map units, ready
// to be filled with the even-odd rule.

#include <string_view>
#include <vector>

#include "MapGeometry.h"

namespace fc2gpx {

struct WorldOutline {
    std::vector<std::vector<MapPoint>> rings;
    std::vector<MapRect> bounds; // of each ring
};

// Reads the outline text: '#' lines are comments; every other line is a
// ring, "longitude latitude" pairs separated by spaces. Rings that cross
// the antimeridian are unwrapped and also given shifted by a whole turn,
// so that both sides of the world show their part; rings around a pole
// are closed along the map's edge. Throws std::invalid_argument on a
// malformed line.
WorldOutline parseWorldOutline(std::string_view text);

} // namespace fc2gpx
