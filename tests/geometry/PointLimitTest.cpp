#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "PlainDouglasPeucker.h"
#include "datagen/Random.h"
#include "geometry/PointLimit.h"

namespace fc2gpx {
namespace {

// The smallest tolerance for at most `limit` points, as plainly as it can be
// found: the interval from 0 to the diagonal of the extent plus 1 halved,
// the plain algorithm run at each middle, until the interval is narrower
// than a thousandth of its lower end (of 1 below 1), 60 times at most.
double referenceTolerance(const Pts& pts, std::size_t limit)
{
    double west = pts[0].first, east = west, low = pts[0].second, high = low;
    for (const auto& [x, y] : pts) {
        west = std::min(west, x);
        east = std::max(east, x);
        low = std::min(low, y);
        high = std::max(high, y);
    }
    const auto kept = [&](double t) {
        const std::vector<bool> keep = referenceKeep(pts, t);
        return static_cast<std::size_t>(std::count(keep.begin(), keep.end(), true));
    };
    double tooSmall = 0, enough = std::hypot(east - west, high - low) + 1;
    for (int step = 0; step < 60 && enough - tooSmall > 1e-3 * std::max(1.0, tooSmall); ++step) {
        const double middle = (tooSmall + enough) / 2;
        (kept(middle) > std::max<std::size_t>(limit, 2) ? tooSmall : enough) = middle;
    }
    return enough;
}

// Whether limitPoints chooses the tolerance the plain search chooses and
// keeps the points the plain algorithm keeps at it, with its search tree
// built from the start and after some scanning.
void expectSameAsPlain(const Pts& pts, std::size_t limit, const std::string& label)
{
    const double tolerance = referenceTolerance(pts, limit);
    const std::vector<bool> keep = referenceKeep(pts, tolerance);
    std::vector<double> x, y;
    for (const auto& [px, py] : pts) {
        x.push_back(px);
        y.push_back(py);
    }
    for (double scans : {0.0, 8.0}) {
        GeneralizeScratch scratch;
        scratch.scansPerVertex = scans;
        const PointLimit got = limitPoints(x.data(), y.data(), pts.size(), limit, scratch);
        const std::string where = label + ", at most " + std::to_string(limit) + " points, " +
                                  std::to_string(scans) + " scans per vertex";
        // NaN where the extent is.
        EXPECT_TRUE(got.tolerance == tolerance || (std::isnan(got.tolerance) && std::isnan(tolerance)))
            << where << ": " << got.tolerance << " instead of " << tolerance;
        EXPECT_EQ(got.kept, static_cast<std::size_t>(std::count(keep.begin(), keep.end(), true))) << where;
        ASSERT_GE(scratch.keep.size(), pts.size()) << where;
        EXPECT_TRUE(std::equal(keep.begin(), keep.end(), scratch.keep.begin(),
                               [](bool a, unsigned char b) { return a == (b != 0); }))
            << where;
    }
}

TEST(LimitPoints, ChoosesTheToleranceAndPointsOfThePlainSearch)
{
    Random rnd(2025);
    for (const Shape& shape : shapes()) {
        for (int n : {300, 700}) {
            const Pts pts = placed(shape.make(rnd, n), 0.3, 512345.6789, 5012345.4321);
            for (std::size_t limit : {1, 3, 10, 50, 250, 699, 700})
                expectSameAsPlain(pts, limit, shape.name + ", " + std::to_string(n) + " vertices");
        }
    }
}

// A NaN vertex is kept at every tolerance, and so are those between it and
// the next split, so a limit may not be reached; an infinite one makes the
// extent infinite, and either of them first makes it NaN.
TEST(LimitPoints, NonFiniteVertices)
{
    Random rnd(11);
    for (double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        Pts pts;
        for (int i = 0; i < 600; ++i)
            pts.emplace_back(i * 3.0, (rnd.uniform() - 0.5) * 2);
        for (std::size_t at : {std::size_t{1}, std::size_t{300}, std::size_t{301}, std::size_t{598}})
            pts[at].second = bad;
        for (std::size_t limit : {2, 5, 40})
            expectSameAsPlain(pts, limit, "noisy line with " + std::to_string(bad));
        pts[0].first = bad;
        expectSameAsPlain(pts, 40, "noisy line starting with " + std::to_string(bad));
    }
}

// Two vertices as far from the chord to six digits, the first a little
// nearer, and the first tolerance tried between them: the plain algorithm
// takes the second there, which is farther, and keeps three points, more
// than the limit of two; at the smaller tolerances it takes the first.
TEST(LimitPoints, VerticesEquallyFarButForTheSeventhDigit)
{
    // The first tolerance tried is half the diagonal of the extent plus 1,
    // (hypot(10, h) + 1) / 2, which equals h at h0.
    const double h0 = (4 + std::sqrt(16.0 + 1188)) / 6;
    for (double above : {1e-9, 3e-9, 1e-8}) {
        const double far = h0 * (1 + above);
        const double first = (std::hypot(10.0, far) + 1) / 2;
        const double near = first * (1 - above / 4);
        ASSERT_LT(near, first);
        ASSERT_LT(first, far);
        ASSERT_EQ(coarse(100 * near * near), coarse(100 * far * far)) << "not equally far to six digits";
        const Pts pts{{0, 0}, {3, near}, {6, far}, {10, 0}};
        ASSERT_EQ(referenceKeep(pts, first), (std::vector<bool>{true, false, true, true}));
        for (std::size_t limit : {2, 3})
            expectSameAsPlain(pts, limit, "equally far to six digits, " + std::to_string(above));
    }
}

// Short zigzags whose vertices are as far from a chord to six digits or
// seven, or nearer: which of them is taken can hinge on the tolerance.
TEST(LimitPoints, ZigzagsOfVerticesEquallyFarToSixDigits)
{
    Random rnd(99);
    for (int trial = 0; trial < 400; ++trial) {
        const int n = 5 + rnd.below(20);
        Pts pts;
        for (int i = 0; i < n; ++i) {
            const double height = i == 0 || i == n - 1 ? 0 : rnd.below(3) ? 1 + 1e-8 * rnd.below(40) : 0.5 + rnd.uniform();
            pts.emplace_back(i * (1 + rnd.below(3)), i % 2 ? height : -height);
        }
        for (std::size_t limit : {2, 3, 4, 6})
            expectSameAsPlain(pts, limit, "zigzag " + std::to_string(trial));
    }
}

} // namespace
} // namespace fc2gpx
