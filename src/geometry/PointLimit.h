#pragma once
// Simplification of a path or ring to at most a number of points.

#include <cstddef>
#include <vector>

#include "Generalize.h"

namespace fc2gpx {

struct PointLimit {
    double tolerance = 0; // the tolerance chosen
    std::size_t kept = 0; // the number of points kept at it
};

// Douglas-Peucker simplification (as GeneralizePart) of n points to at most
// `limit` of them (at least 2), at the tolerance found by halving: from 0
// and the diagonal of the points' extent plus 1, the middle of the two
// replaces the upper one where GeneralizePart keeps at most `limit` points
// at it and the lower one where it keeps more, 60 times at most and until
// they are closer than a thousandth of the lower one (of 1 while that is
// below 1); the upper one is chosen. The points stay where they are;
// scratch.keep[0..n-1] tells which are kept (all of them when n < 3).
//
// Not by simplifying again and again: Douglas-Peucker keeps a vertex at a
// tolerance when each split on the way down to it, its own included, is
// farther than the tolerance, so every vertex has a tolerance below which it
// is kept, and how many points a tolerance keeps follows from the largest
// of these. Those are found by splitting the ranges in the order of the
// tolerances they are split below, as far as they decide the number. Where
// vertices are equally far but for the rounding of their distances, which
// of them GeneralizePart takes can depend on the tolerance; every tolerance
// tried where that could matter is checked by a search at that tolerance.
PointLimit limitPoints(const double* x, const double* y, std::size_t n, std::size_t limit,
                       GeneralizeScratch& scratch);

struct LonLatLimit {
    std::size_t kept = 0;
    double largestDeviation = 0; // metres: the farthest a dropped point lies from the line kept
};

// The n points (longitude, latitude in degrees) simplified with limitPoints
// to at most `limit` (at least 2), measured in metres on a plane that is
// true to scale around their middle latitude; the first and last points
// stay, so a closed ring stays closed. scratch.keep[0..n-1] tells which are
// kept; `mx` and `my` are working memory for the coordinates in metres.
LonLatLimit limitLonLatPoints(const double* lon, const double* lat, std::size_t n, std::size_t limit,
                              GeneralizeScratch& scratch, std::vector<double>& mx, std::vector<double>& my);

} // namespace fc2gpx
