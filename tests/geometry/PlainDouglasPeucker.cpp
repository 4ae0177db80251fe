/*
 * Holds the plain Douglas-Peucker that the generalisation tests are checked against, the transform
 * that places test shapes, and the shapes themselves. referenceKeep marks the two ends of a part
 * and hands the whole span to referenceSplit, which finds the inner vertex farthest from the
 * chord, marks it and recurses into the two spans on either side of it. Distances are compared
 * after coarse rounds them, so vertices that differ only in the low bits tie, and the first of
 * them wins. reference turns the marks into the kept points; placed rotates and moves a shape;
 * shapes builds each named shape from a Random and a count.
 */
#include "PlainDouglasPeucker.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

namespace fc2gpx {

// frexp splits d into a mantissa in [0.5, 1) and an exponent; scaling the mantissa by 2^21,
// flooring it and scaling back keeps its top 21 bits. For d = 1 + 2^-30 the mantissa is 0.5 +
// 2^-31 and the exponent is 1; times 2^21 that is 2^20 + 2^-10, floored to 2^20, and the result is
// 1.
double coarse(double d)
{
    // Zero, infinity and anything below the smallest normal double (subnormals and negatives) come
    // back unchanged, not rounded.
    if (d == 0 || d == HUGE_VAL || d < std::numeric_limits<double>::min())
        return d;
    int e;
    const double m = std::frexp(d, &e);
    return std::ldexp(std::floor(std::ldexp(m, 21)), e - 21);
}

namespace {

// Keeps the vertex of first+1..last-1 to split at, if any, and recurses.
void referenceSplit(const std::vector<double>& x, const std::vector<double>& y, std::size_t first, std::size_t last,
                    double tol2, std::vector<bool>& keep)
{
    // a is the chord's first vertex and (dx, dy) is the chord vector, so every vertex is measured
    // relative to a.
    const double ax = x[first], ay = y[first], dx = x[last] - ax, dy = y[last] - ay;
    const double len2 = dx * dx + dy * dy;
    // Every distance is multiplied by the squared chord length, so the perpendicular case can use
    // cross² without dividing and all three cases stay in the same units; a zero-length chord uses
    // 1, leaving plain squared distances to the first vertex.
    const double scale = len2 > 0 ? len2 : 1.0;
    // After coarse, any d is at least 0, so -1 is beaten by the first vertex past the tolerance;
    // worstAt left at first means none passed.
    double worst = -1;
    std::size_t worstAt = first;
    for (std::size_t i = first + 1; i < last; ++i) {
        const double px = x[i] - ax, py = y[i] - ay;
        const double along = px * dx + py * dy;
        double d;
        // A vertex behind the chord's start, or any vertex when the chord has no length, is
        // measured to the first vertex.
        if (len2 <= 0 || along <= 0) {
            d = (px * px + py * py) * scale;
        } else if (along >= len2) {
            // Past the chord's end the vertex is measured to the last vertex.
            const double qx = x[i] - x[last], qy = y[i] - y[last];
            d = (qx * qx + qy * qy) * scale;
        } else {
            // cross² equals the squared perpendicular distance times len2. For the chord
            // (0,0)-(4,0) and the point (2,3): along = 8, inside (0, 16); cross = 2·0 − 3·4 = −12;
            // d = 144 = 9·16.
            const double cross = px * dy - py * dx;
            d = cross * cross;
        }
        // A NaN distance counts as infinite, so a vertex with a NaN coordinate exceeds any finite
        // tolerance and is kept.
        if (std::isnan(d))
            d = HUGE_VAL;
        // The tolerance test uses the exact d, but the choice between vertices uses the rounded
        // one. Because the comparison is strict, of vertices that round alike the one met first is
        // kept.
        if (d > tol2 * scale && coarse(d) > worst) {
            worst = coarse(d);
            worstAt = i;
        }
    }
    // The kept vertex becomes the shared end of both halves, so neither recursion measures it
    // again. The recursion depth can reach the number of vertices.
    if (worstAt != first) {
        keep[worstAt] = true;
        referenceSplit(x, y, first, worstAt, tol2, keep);
        referenceSplit(x, y, worstAt, last, tol2, keep);
    }
}

} // namespace

std::vector<bool> referenceKeep(const Pts& pts, double tol)
{
    // Everything starts kept, so parts of fewer than three points come back whole.
    std::vector<bool> keep(pts.size(), true);
    if (pts.size() < 3)
        return keep;
    std::vector<double> x, y;
    for (auto [px, py] : pts) {
        x.push_back(px);
        y.push_back(py);
    }
    // Only the inner flags are cleared; the two ends always stay kept.
    std::fill(keep.begin() + 1, keep.end() - 1, false);
    // The tolerance is squared to match the squared, scaled distances that referenceSplit
    // compares.
    referenceSplit(x, y, 0, pts.size() - 1, tol * tol, keep);
    return keep;
}

Pts reference(const Pts& pts, double tol)
{
    const std::vector<bool> keep = referenceKeep(pts, tol);
    Pts out;
    for (std::size_t i = 0; i < pts.size(); ++i)
        if (keep[i])
            out.push_back(pts[i]);
    return out;
}

Pts placed(Pts pts, double angle, double ox, double oy)
{
    // Rotates each point counterclockwise about the origin by angle, then moves it by (ox, oy).
    const double c = std::cos(angle), s = std::sin(angle);
    for (auto& [px, py] : pts)
        std::tie(px, py) = std::pair(ox + px * c - py * s, oy + px * s + py * c);
    return pts;
}

std::vector<Shape> shapes()
{
    return {
        {"random walk", [](Random& r, int n) {
             Pts p;
             double x = 0, y = 0, h = 0;
             for (int i = 0; i < n; ++i) {
                 p.emplace_back(x, y);
                 // The heading turns by (r.uniform() − 0.5)·0.8 each step, and each step is 50
                 // long.
                 h += (r.uniform() - 0.5) * 0.8;
                 x += 50 * std::cos(h);
                 y += 50 * std::sin(h);
             }
             return p;
         }},
        {"noisy straight line", [](Random& r, int n) {
             Pts p;
             for (int i = 0; i < n; ++i)
                 p.emplace_back(i * 3.0, (r.uniform() - 0.5) * 2);
             return p;
         }},
        {"stair-step", [](Random&, int n) {
             Pts p;
             for (int i = 0; i < n; ++i)
                 p.emplace_back((i + 1) / 2, i / 2);
             return p;
         }},
        {"uneven stair-step", [](Random& r, int n) {
             Pts p;
             double x = 0, y = 0;
             for (int i = 0; i < n; ++i) {
                 p.emplace_back(x, y);
                 (i % 2 ? y : x) += 1 + r.below(3);
             }
             return p;
         }},
        {"zigzag", [](Random&, int n) {
             Pts p;
             for (int i = 0; i < n; ++i)
                 p.emplace_back(i, i % 2);
             return p;
         }},
        {"sawtooth", [](Random&, int n) {
             Pts p;
             for (int i = 0; i < n; ++i)
                 p.emplace_back(i % 3 == 2 ? i - 1 : i, i % 3 == 1 ? 1 : 0);
             return p;
         }},
        {"zigzag ring", [](Random&, int n) {
             Pts p;
             for (int i = 0; i + 1 < n; ++i) {
                 // The radius alternates between 1000 and 1003. The last index is left out and
                 // replaced by a copy of the first vertex, so the ring closes exactly instead of
                 // at a recomputed angle of 2π.
                 const double a = 2 * M_PI * i / (n - 1), rad = 1000 + (i % 2) * 3;
                 p.emplace_back(rad * std::cos(a), rad * std::sin(a));
             }
             p.push_back(p.front());
             return p;
         }},
        {"collinear", [](Random& r, int n) {
             Pts p;
             for (int i = 0; i < n; ++i) {
                 // When r.below(4) is nonzero t follows i; otherwise it is r.below(n). Either way
                 // the point lies on y = x/2, so the walk stays on one line but can jump back
                 // along it.
                 const double t = r.below(4) ? i : r.below(n);
                 p.emplace_back(2 * t, t);
             }
             return p;
         }},
        {"duplicates", [](Random& r, int n) {
             Pts p;
             double x = 0, y = 0;
             while (static_cast<int>(p.size()) < n) {
                 // Each position is written one or more times in a row, giving runs of repeated
                 // vertices.
                 for (int k = r.below(4); k >= 0 && static_cast<int>(p.size()) < n; --k)
                     p.emplace_back(x, y);
                 if (r.below(5) == 0) {
                     x = 0; // back to the start
                     y = 0;
                 } else {
                     x += r.below(3) - 1;
                     y += r.below(3) - 1;
                 }
             }
             return p;
         }},
        {"laps of a circuit", [](Random& r, int n) {
             Pts p;
             for (int i = 0; i < n; ++i) {
                 // 500 vertices per lap with noise of at most 0.01, so laps lie almost but not
                 // exactly on each other.
                 const double a = 2 * M_PI * i / 500.0;
                 p.emplace_back(100 * std::cos(a) + r.uniform() * 0.01, 100 * std::sin(a) + r.uniform() * 0.01);
             }
             return p;
         }},
        {"circuit traced again and again", [](Random&, int n) {
             // The same vertices every lap, so every lap holds vertices
             // exactly as far from a chord as those of the others.
             const int lap = std::min(1000, n / 6);
             Pts p;
             for (int i = 0; i < n; ++i) {
                 const double a = 2 * M_PI * (i % lap) / lap;
                 p.emplace_back(100 * std::cos(a), 100 * std::sin(a));
             }
             return p;
         }},
        {"convex arc", [](Random&, int n) {
             Pts p;
             for (int i = 0; i < n; ++i) {
                 // A half circle of radius 2000 from angle 0 to π.
                 const double a = M_PI * i / (n - 1);
                 p.emplace_back(2000 * std::cos(a), 2000 * std::sin(a));
             }
             return p;
         }},
        {"spiral", [](Random&, int n) {
             Pts p;
             for (int i = 0; i < n; ++i) {
                 const double a = 0.05 * i, rad = 1 + 0.2 * i;
                 p.emplace_back(rad * std::cos(a), rad * std::sin(a));
             }
             return p;
         }},
        {"arc about its start", [](Random& r, int n) {
             // Nearly all as far from the first vertex, a few a little
             // farther: only the exact farthest tells them apart.
             Pts p{{0, 0}};
             for (int i = 1; i < n - 1; ++i) {
                 // The radius is exactly 1000 unless r.below(20) is zero, in which case it grows
                 // by at most 1e-5 of itself.
                 const double a = M_PI * (0.55 + 0.9 * i / n), rad = 1000 * (1 + (r.below(20) ? 0 : 1e-5 * r.uniform()));
                 p.emplace_back(rad * std::cos(a), rad * std::sin(a));
             }
             // The last vertex sits next to the first, so the chord is short and nearly every
             // inner vertex is measured to its ends.
             p.emplace_back(1, 0);
             return p;
         }},
        {"straight line of decimals", [](Random& r, int n) {
             // On a line but for the rounding of each coordinate: every
             // distance from a chord is rounding noise.
             Pts p;
             for (int i = 0; i < n; ++i) {
                 const double t = i * 0.1 + r.uniform() * 1e-9;
                 p.emplace_back(0.7 * t + 0.123456789, 0.3 * t - 0.987654321);
             }
             return p;
         }},
        {"grid snapped walk", [](Random& r, int n) {
             Pts p;
             double x = 0, y = 0;
             for (int i = 0; i < n; ++i) {
                 p.emplace_back(x, y);
                 x += r.below(5) - 1;
                 y += r.below(5) - 2;
             }
             return p;
         }},
    };
}

} // namespace fc2gpx
