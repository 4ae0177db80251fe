#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "SimplifiedPath.h"

namespace fc2gpx {
namespace {

using Points = std::vector<MapPoint>;

TEST(RadialSimplify, KeepsEndsAndVerticesFarEnoughFromTheLastKept)
{
    struct Case {
        const char* what;
        Points in;
        double tolerance;
        Points out;
    };
    const Case cases[] = {
        {"empty", {}, 1, {}},
        {"two vertices", {{0, 0}, {0, 0.1}}, 1, {{0, 0}, {0, 0.1}}},
        {"close vertices go", {{0, 0}, {0.5, 0}, {0.9, 0}, {1.2, 0}, {1.5, 0}}, 1, {{0, 0}, {1.2, 0}, {1.5, 0}}},
        {"exactly the tolerance stays", {{0, 0}, {1, 0}, {1.5, 0}, {2, 0}}, 1, {{0, 0}, {1, 0}, {2, 0}}},
        {"diagonal distance", {{0, 0}, {0.6, 0.6}, {0.8, 0.8}, {3, 3}}, 1, {{0, 0}, {0.8, 0.8}, {3, 3}}},
        {"the last vertex always", {{0, 0}, {5, 0}, {5.1, 0}}, 1, {{0, 0}, {5, 0}, {5.1, 0}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(radialSimplify(c.in, c.tolerance), c.out) << c.what;
}

// A random walk like a hiking track: 20,000 vertices about a metre apart.
Points walk(std::size_t n)
{
    std::mt19937 random(42);
    std::normal_distribution<double> step(0, 0.00001);
    Points points{{8.5, 47.3}};
    for (std::size_t i = 1; i < n; ++i)
        points.push_back({points.back().x + step(random) + 0.000003, points.back().y + step(random)});
    return points;
}

double distanceToPolyline(MapPoint p, const Points& line)
{
    double best = INFINITY;
    for (std::size_t i = 1; i < line.size(); ++i) {
        const MapPoint a = line[i - 1];
        const MapPoint b = line[i];
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double len2 = dx * dx + dy * dy;
        const double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0;
        best = std::min(best, std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y));
    }
    return best;
}

TEST(SimplifiedPath, CopiesPerScaleAreSubsetsCloseToThePath)
{
    const Points full = walk(20000);
    const SimplifiedPath path(full);
    EXPECT_EQ(path.forTolerance(0), full);
    EXPECT_GT(path.levelCount(), 5U);
    // All copies together hold no more than the path itself again.
    EXPECT_LE(path.storedVertices(), 2 * full.size());
    for (const MapPoint& p : full)
        EXPECT_TRUE(path.bounds().contains(p));

    for (double tolerance : {1e-6, 1e-5, 1e-4, 1e-3, 1e-2, 1.0}) {
        SCOPED_TRACE(tolerance);
        const Points& copy = path.forTolerance(tolerance);
        ASSERT_GE(copy.size(), 2U);
        EXPECT_EQ(copy.front(), full.front());
        EXPECT_EQ(copy.back(), full.back());
        // Vertices of the path, in its order.
        auto it = full.begin();
        for (const MapPoint& p : copy) {
            it = std::find(it, full.end(), p);
            ASSERT_NE(it, full.end());
        }
        // Few vertices: fewer than twice those of the path simplified at
        // half the tolerance.
        EXPECT_LT(copy.size(), 2 * radialSimplify(full, tolerance / 2).size());
        // And still the path: no vertex of it strays more than twice the
        // tolerance from the copy.
        double worst = 0;
        for (std::size_t i = 0; i < full.size(); i += 97)
            worst = std::max(worst, distanceToPolyline(full[i], copy));
        EXPECT_LE(worst, 2 * tolerance);
    }
    // Far away the whole walk is a few vertices.
    EXPECT_LE(path.forTolerance(1.0).size(), 3U);
}

TEST(SimplifiedPath, ShortPathsStayWhole)
{
    const Points one{{1, 2}};
    const Points two{{1, 2}, {1, 2.5}};
    EXPECT_EQ(SimplifiedPath(one).forTolerance(10), one);
    EXPECT_EQ(SimplifiedPath(two).forTolerance(10), two);
    EXPECT_EQ(SimplifiedPath(one).levelCount(), 1U);
}

} // namespace
} // namespace fc2gpx
