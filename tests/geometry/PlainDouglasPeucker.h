#pragma once
// Douglas-Peucker as plainly as it can be written, which the tests hold the
// generalisation to, and the shapes they try both on.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "datagen/Random.h"

namespace fc2gpx {

using Pts = std::vector<std::pair<double, double>>;

// Distance rounded down to 21 significant bits.
double coarse(double d);

// Which points the plain algorithm keeps at tolerance tol: of the inner
// vertices farther from the chord (as a segment) than the tolerance, the
// farthest is kept and both sides recursed. Distances are compared as
// squared distance times squared chord length, rounded to 21 significant
// bits, a NaN distance as infinite; of equally far vertices the first is
// taken.
std::vector<bool> referenceKeep(const Pts& pts, double tol);
// The points it keeps.
Pts reference(const Pts& pts, double tol);

// Turned by an angle and moved to a place, as projected coordinates are.
Pts placed(Pts pts, double angle, double ox, double oy);

struct Shape {
    std::string name;
    std::function<Pts(Random&, int)> make;
};

// Shapes of n vertices that split evenly and unevenly, with vertices equally
// far from chords, repeated, collinear, on a grid.
std::vector<Shape> shapes();

} // namespace fc2gpx
