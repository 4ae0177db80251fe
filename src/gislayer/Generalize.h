#pragma once
// Simplification of a path or ring before it is written.

#include <cstddef>
#include <utility>
#include <vector>

namespace fc2gpx {

// Reusable working memory of GeneralizePart, so that simplifying parts one
// after another allocates nothing once it has grown to the largest part.
struct GeneralizeScratch {
    std::vector<unsigned char> keep;
    std::vector<std::pair<std::size_t, std::size_t>> stack;
};

// Douglas-Peucker simplification in place: keeps the end points and every
// vertex farther than `tolerance` (map units) from the simplified chord.
// With the small tolerances used here this removes repeated and collinear
// vertices only. Returns the new number of points.
std::size_t GeneralizePart(double* x, double* y, std::size_t n, double tolerance, GeneralizeScratch& scratch);

// The tolerance for a coordinate system of the given XY resolution (units
// per map unit): twice the resolution, 0 when the resolution is unknown.
inline double generalizeTolerance(double xyUnits) { return xyUnits != 0 ? 2.0 / xyUnits : 0.0; }

} // namespace fc2gpx
