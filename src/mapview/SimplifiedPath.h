#pragma once
// A path in map units with simplified copies for coarser scales, so that
// drawing at any scale touches about as many vertices as the path has
// pixels on the screen, not as many as it has in the data.

#include <cstddef>
#include <vector>

#include "MapGeometry.h"

namespace fc2gpx {

// Radial-distance simplification: keeps the first and the last vertex and
// every vertex at least `tolerance` away from the last one kept.
std::vector<MapPoint> radialSimplify(const std::vector<MapPoint>& points, double tolerance);

class SimplifiedPath {
public:
    explicit SimplifiedPath(std::vector<MapPoint> points);

    // The coarsest copy whose tolerance is at most `tolerance` (map units);
    // it has fewer than twice the vertices of the path simplified at half
    // that tolerance. The full path for tolerance 0.
    const std::vector<MapPoint>& forTolerance(double tolerance) const noexcept;
    const MapRect& bounds() const noexcept { return m_bounds; }
    std::size_t levelCount() const noexcept { return m_levels.size(); }
    std::size_t storedVertices() const noexcept;

private:
    struct Level {
        double tolerance;
        std::vector<MapPoint> points;
    };
    std::vector<Level> m_levels; // tolerance rising, the full path first
    MapRect m_bounds;
};

} // namespace fc2gpx
