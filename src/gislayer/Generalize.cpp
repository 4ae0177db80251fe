#include "Generalize.h"

#include <cmath>

namespace fc2gpx {

namespace {

// Squared distance from (px, py) to the segment (ax, ay)-(bx, by).
double segmentDistance2(double px, double py, double ax, double ay, double bx, double by)
{
    const double dx = bx - ax, dy = by - ay;
    const double len2 = dx * dx + dy * dy;
    double t = 0;
    if (len2 > 0) {
        t = ((px - ax) * dx + (py - ay) * dy) / len2;
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
    }
    const double ex = ax + t * dx - px, ey = ay + t * dy - py;
    return ex * ex + ey * ey;
}

} // namespace

std::size_t GeneralizePart(double* x, double* y, std::size_t n, double tolerance, GeneralizeScratch& scratch)
{
    if (n < 3)
        return n;
    const double tol2 = tolerance * tolerance;
    scratch.keep.assign(n, 0);
    scratch.keep[0] = scratch.keep[n - 1] = 1;
    scratch.stack.clear();
    scratch.stack.emplace_back(0, n - 1);
    while (!scratch.stack.empty()) {
        const auto [first, last] = scratch.stack.back();
        scratch.stack.pop_back();
        double worst = -1;
        std::size_t worstAt = first;
        for (std::size_t i = first + 1; i < last; ++i) {
            double d = segmentDistance2(x[i], y[i], x[first], y[first], x[last], y[last]);
            if (std::isnan(d))
                d = HUGE_VAL;
            if (d > worst) {
                worst = d;
                worstAt = i;
            }
        }
        // Non-finite vertices count as infinitely far and are kept: dropping
        // bad data silently is not this routine's business.
        if (worstAt != first && worst > tol2) {
            scratch.keep[worstAt] = 1;
            if (worstAt - first > 1)
                scratch.stack.emplace_back(first, worstAt);
            if (last - worstAt > 1)
                scratch.stack.emplace_back(worstAt, last);
        }
    }
    std::size_t out = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (scratch.keep[i]) {
            x[out] = x[i];
            y[out] = y[i];
            ++out;
        }
    }
    return out;
}

} // namespace fc2gpx
