#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <limits>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "datagen/Random.h"
#include "geometry/Generalize.h"

namespace fc2gpx {
namespace {

std::vector<std::pair<double, double>> generalize(std::vector<std::pair<double, double>> pts, double tol,
                                                 double scansPerVertex = 16)
{
    std::vector<double> x, y;
    for (auto [px, py] : pts) {
        x.push_back(px);
        y.push_back(py);
    }
    GeneralizeScratch scratch;
    scratch.scansPerVertex = scansPerVertex;
    const std::size_t n = GeneralizePart(x.data(), y.data(), x.size(), tol, scratch);
    std::vector<std::pair<double, double>> out;
    for (std::size_t i = 0; i < n; ++i)
        out.emplace_back(x[i], y[i]);
    return out;
}

using Pts = std::vector<std::pair<double, double>>;

TEST(GeneralizePart, RemovesRepeatedAndCollinearVerticesOnly)
{
    const double tol = generalizeTolerance(1e4); // 0.0002 map units
    EXPECT_EQ(generalize({{0, 0}, {1, 1}, {1, 1}, {2, 2}, {3, 3}}, tol), (Pts{{0, 0}, {3, 3}}));
    // A bend of one millimetre is far more than the tolerance.
    EXPECT_EQ(generalize({{0, 0}, {1, 0.001}, {2, 0}}, tol), (Pts{{0, 0}, {1, 0.001}, {2, 0}}));
    // Within the tolerance it goes.
    EXPECT_EQ(generalize({{0, 0}, {1, 0.0001}, {2, 0}}, tol), (Pts{{0, 0}, {2, 0}}));
    // A spike that doubles back along the line is kept.
    EXPECT_EQ(generalize({{0, 0}, {5, 0}, {2, 0}}, tol), (Pts{{0, 0}, {5, 0}, {2, 0}}));
}

TEST(GeneralizePart, KeepsClosedRingsAndShortParts)
{
    const Pts ring{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
    EXPECT_EQ(generalize(ring, 0.0002), ring);
    EXPECT_EQ(generalize({{0, 0}, {0, 0}}, 0.0002), (Pts{{0, 0}, {0, 0}}));
    EXPECT_EQ(generalize({{4, 2}}, 0.0002), (Pts{{4, 2}}));
    EXPECT_EQ(generalize({}, 0.0002), Pts{});
}

TEST(GeneralizePart, ZeroToleranceWhenResolutionIsUnknown)
{
    EXPECT_EQ(generalizeTolerance(0), 0.0);
    EXPECT_DOUBLE_EQ(generalizeTolerance(1e9), 2e-9);
    EXPECT_EQ(generalize({{0, 0}, {1, 1e-12}, {2, 0}}, 0), (Pts{{0, 0}, {1, 1e-12}, {2, 0}}));
}

TEST(GeneralizePart, KeepsNonFiniteVerticesForTheCallerToReport)
{
    const double nan = std::nan("");
    const auto out = generalize({{0, 0}, {1, nan}, {2, 0}}, 0.0002);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_TRUE(std::isnan(out[1].second));
}

// Distance rounded down to 21 significant bits.
double coarse(double d)
{
    if (d == 0 || d == HUGE_VAL || d < std::numeric_limits<double>::min())
        return d;
    int e;
    const double m = std::frexp(d, &e);
    return std::ldexp(std::floor(std::ldexp(m, 21)), e - 21);
}

// Douglas-Peucker as plainly as it can be written: of the inner vertices
// farther from the chord (as a segment) than the tolerance, the farthest is
// kept and both sides recursed. Distances are compared as squared distance
// times squared chord length, rounded to 21 significant bits, a NaN distance
// as infinite; of equally far vertices the first is taken.
void referenceSplit(const std::vector<double>& x, const std::vector<double>& y, std::size_t first, std::size_t last,
                    double tol2, std::vector<bool>& keep)
{
    const double ax = x[first], ay = y[first], dx = x[last] - ax, dy = y[last] - ay;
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
        if (d > tol2 * scale && coarse(d) > worst) {
            worst = coarse(d);
            worstAt = i;
        }
    }
    if (worstAt != first) {
        keep[worstAt] = true;
        referenceSplit(x, y, first, worstAt, tol2, keep);
        referenceSplit(x, y, worstAt, last, tol2, keep);
    }
}

Pts reference(const Pts& pts, double tol)
{
    if (pts.size() < 3)
        return pts;
    std::vector<double> x, y;
    for (auto [px, py] : pts) {
        x.push_back(px);
        y.push_back(py);
    }
    std::vector<bool> keep(pts.size(), false);
    keep.front() = keep.back() = true;
    referenceSplit(x, y, 0, pts.size() - 1, tol * tol, keep);
    Pts out;
    for (std::size_t i = 0; i < pts.size(); ++i)
        if (keep[i])
            out.push_back(pts[i]);
    return out;
}

// Turned by an angle and moved to a place, as projected coordinates are.
Pts placed(Pts pts, double angle, double ox, double oy)
{
    const double c = std::cos(angle), s = std::sin(angle);
    for (auto& [px, py] : pts)
        std::tie(px, py) = std::pair(ox + px * c - py * s, oy + px * s + py * c);
    return pts;
}

struct Shape {
    std::string name;
    std::function<Pts(Random&, int)> make;
};

std::vector<Shape> shapes()
{
    return {
        {"random walk", [](Random& r, int n) {
             Pts p;
             double x = 0, y = 0, h = 0;
             for (int i = 0; i < n; ++i) {
                 p.emplace_back(x, y);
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
                 const double a = 2 * M_PI * i / (n - 1), rad = 1000 + (i % 2) * 3;
                 p.emplace_back(rad * std::cos(a), rad * std::sin(a));
             }
             p.push_back(p.front());
             return p;
         }},
        {"collinear", [](Random& r, int n) {
             Pts p;
             for (int i = 0; i < n; ++i) {
                 const double t = r.below(4) ? i : r.below(n);
                 p.emplace_back(2 * t, t);
             }
             return p;
         }},
        {"duplicates", [](Random& r, int n) {
             Pts p;
             double x = 0, y = 0;
             while (static_cast<int>(p.size()) < n) {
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
                 const double a = M_PI * (0.55 + 0.9 * i / n), rad = 1000 * (1 + (r.below(20) ? 0 : 1e-5 * r.uniform()));
                 p.emplace_back(rad * std::cos(a), rad * std::sin(a));
             }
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

// Whether the generalisation keeps exactly what the plain algorithm keeps,
// with its search tree built after each of the given amounts of scanning.
void expectKeepsWhatReferenceKeeps(const Pts& pts, double tol, std::initializer_list<double> scansPerVertex,
                                   const std::string& label)
{
    const Pts expected = reference(pts, tol);
    for (double scans : scansPerVertex) {
        const Pts got = generalize(pts, tol, scans);
        ASSERT_EQ(got.size(), expected.size()) << label << ", tolerance " << tol;
        EXPECT_EQ(std::memcmp(got.data(), expected.data(), got.size() * sizeof got[0]), 0)
            << label << ", tolerance " << tol;
    }
}

// The generalisation of long parts searches differently from the plain
// algorithm; it must keep exactly the same vertices, whatever the shape, its
// position, its orientation and the tolerance, with its search tree built
// from the start or part of the way through.
TEST(GeneralizePart, KeepsWhatPlainDouglasPeuckerKeeps)
{
    const double tolerances[] = {0, 2e-4, 0.3, 1, 2.5, 40};
    const double angles[] = {0, M_PI / 4, 0.3};
    Random rnd(2024);
    for (const Shape& shape : shapes()) {
        for (int n : {600, 3000}) {
            for (double angle : angles) {
                const Pts pts = placed(shape.make(rnd, n), angle, angle == 0 ? 0 : 512345.6789, angle == 0 ? 0 : 5012345.4321);
                for (double tol : tolerances)
                    expectKeepsWhatReferenceKeeps(pts, tol, {0.0, 3.0},
                                                  shape.name + ", " + std::to_string(n) + " vertices, angle " +
                                                      std::to_string(angle));
            }
        }
    }
}

// Parts long enough that the hulls of whole levels of the search tree are
// searched rather than walked, and that the hulls kept reach their limit
// (on a convex arc every vertex is on the hull of every node), or that a
// large hull is walked because it holds few of its node's vertices (on a
// circuit traced again and again).
TEST(GeneralizePart, LongPartsWhoseHullsAreLarge)
{
    const std::map<std::string, int> lengths = {
        {"convex arc", 20000}, {"zigzag ring", 20000}, {"spiral", 20000}, {"circuit traced again and again", 40000}};
    Random rnd(7);
    for (const Shape& shape : shapes()) {
        const auto length = lengths.find(shape.name);
        if (length == lengths.end())
            continue;
        const Pts pts = placed(shape.make(rnd, length->second), 0.3, 512345.6789, 5012345.4321);
        for (double tol : {0.0, 0.3})
            expectKeepsWhatReferenceKeeps(pts, tol, {0.0}, shape.name + ", " + std::to_string(length->second) + " vertices");
    }
}

// Long parts with a bad vertex go the plain way and keep it.
TEST(GeneralizePart, LongPartsWithNonFiniteOrExtremeVertices)
{
    Random rnd(5);
    for (double bad : {std::nan(""), HUGE_VAL, 1e300, 1e-300}) {
        Pts pts;
        for (int i = 0; i < 3000; ++i)
            pts.emplace_back(i, i % 2 + rnd.uniform() * 0.01);
        pts[1500].second = bad;
        const Pts got = generalize(pts, 0.1);
        const Pts expected = reference(pts, 0.1);
        ASSERT_EQ(got.size(), expected.size()) << bad;
        EXPECT_EQ(std::memcmp(got.data(), expected.data(), got.size() * sizeof got[0]), 0) << bad;
    }
}

} // namespace
} // namespace fc2gpx
