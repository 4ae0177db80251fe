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

#include "PlainDouglasPeucker.h"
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
