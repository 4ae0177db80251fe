#include "Generalize.h"

#include <cmath>

namespace fc2gpx {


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
        // Distances are compared scaled by the squared chord length, which
        // spares a division per vertex: inside the chord the scaled squared
        // distance is the squared cross product; beyond its ends it is the
        // squared distance to the end, times the squared length.
        const double ax = x[first], ay = y[first];
        const double dx = x[last] - ax, dy = y[last] - ay;
        const double len2 = dx * dx + dy * dy;
        const double scale = len2 > 0 ? len2 : 1.0;
        double worst = -1;
        std::size_t worstAt = first;
        for (std::size_t i = first + 1; i < last; ++i) {
            const double px = x[i] - ax, py = y[i] - ay;
            const double along = px * dx + py * dy;
            double d;
            if (len2 <= 0 || along <= 0) {
                d = (px * px + py * py) * scale;
            } else if (along >= len2) {
                const double qx = x[i] - x[last], qy = y[i] - y[last];
                d = (qx * qx + qy * qy) * scale;
            } else {
                const double cross = px * dy - py * dx;
                d = cross * cross;
            }
            if (std::isnan(d))
                d = HUGE_VAL;
            if (d > worst) {
                worst = d;
                worstAt = i;
            }
        }
        // Non-finite vertices count as infinitely far and are kept: dropping
        // bad data silently is not this routine's business.
        if (worstAt != first && worst > tol2 * scale) {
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
