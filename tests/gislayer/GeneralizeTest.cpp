/*
 * Checks GeneralizePart, which thins the vertices of one part in place within a tolerance that
 * generalizeTolerance derives from a resolution. The helper below splits point pairs into separate
 * x and y arrays, runs the function with a fresh scratch buffer and reads back the first n entries
 * it reports as kept. The tests fix what is dropped: repeats and vertices within the tolerance of
 * a straight run. They also fix what is kept: bends, spikes, closed rings, parts of one or two
 * points, and non-finite values. A resolution of zero gives a tolerance of zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gislayer/Generalize.h"

namespace fc2gpx {
namespace {

std::vector<std::pair<double, double>> generalize(std::vector<std::pair<double, double>> pts, double tol)
{
    std::vector<double> x, y;
    for (auto [px, py] : pts) {
        x.push_back(px);
        y.push_back(py);
    }
    GeneralizeScratch scratch;
    // The result is compacted into the front of the same arrays; only the first n entries are
    // meaningful, so the loop below stops at n, not at x.size().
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
    // The repeated (1,1) goes as a duplicate, and (1,1) and (2,2) go because they lie on the run
    // from (0,0) to (3,3); only the two ends are left.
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
    // The first and last vertices are equal, so the ring must keep its closing vertex and its
    // shape.
    EXPECT_EQ(generalize(ring, 0.0002), ring);
    // Two equal points are left as they are: a part never shrinks below its ends.
    EXPECT_EQ(generalize({{0, 0}, {0, 0}}, 0.0002), (Pts{{0, 0}, {0, 0}}));
    EXPECT_EQ(generalize({{4, 2}}, 0.0002), (Pts{{4, 2}}));
    EXPECT_EQ(generalize({}, 0.0002), Pts{});
}

TEST(GeneralizePart, ZeroToleranceWhenResolutionIsUnknown)
{
    EXPECT_EQ(generalizeTolerance(0), 0.0);
    // Both checked values equal 2 divided by the resolution: 2/1e4 is 0.0002 and 2/1e9 is 2e-9.
    EXPECT_DOUBLE_EQ(generalizeTolerance(1e9), 2e-9);
    // With a tolerance of 0, even a bend of 1e-12 is kept.
    EXPECT_EQ(generalize({{0, 0}, {1, 1e-12}, {2, 0}}, 0), (Pts{{0, 0}, {1, 1e-12}, {2, 0}}));
}

TEST(GeneralizePart, KeepsNonFiniteVerticesForTheCallerToReport)
{
    const double nan = std::nan("");
    // The NaN vertex is not dropped, so a later stage can still see it and report it.
    const auto out = generalize({{0, 0}, {1, nan}, {2, 0}}, 0.0002);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_TRUE(std::isnan(out[1].second));
}

} // namespace
} // namespace fc2gpx
