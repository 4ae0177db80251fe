/*
 * Checks parseWorldOutline on short texts and on the shipped land outline. Each result is judged
 * with onLand, a ray-crossing test that applies the even-odd rule over every ring together, so
 * overlapping rings cancel out.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "WorldOutline.h"
#include "support/Fixtures.h"

namespace fc2gpx {
namespace {

// Even-odd rule over all rings, as the map fills them.
bool onLand(const WorldOutline& outline, LonLat where)
{
    const MapPoint p = toMap(where);
    bool inside = false;
    for (const auto& ring : outline.rings) {
        // j trails i by one and starts at the last vertex, so the edge from the last vertex back
        // to the first closes the ring.
        for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
            const MapPoint a = ring[i];
            const MapPoint b = ring[j];
            // Only an edge that straddles the point's height counts, which also keeps b.y - a.y
            // from being zero. Its crossing must lie to the right of the point.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
    }
    return inside;
}

TEST(WorldOutline, ParsesRingsAndCommentLines)
{
    const WorldOutline o = parseWorldOutline("# comment\n0 0 10 0 10 10\n\n# another\n-5 -5 -4 -5 -4 -4 -5 -4\n");
    ASSERT_EQ(o.rings.size(), 2U);
    EXPECT_EQ(o.rings[1].size(), 4U);
    // The first ring is the triangle (0,0), (10,0), (10,10): (5,2) lies below its diagonal and
    // (2,5) lies above it.
    EXPECT_TRUE(onLand(o, {5, 2}));
    EXPECT_FALSE(onLand(o, {2, 5}));
    EXPECT_DOUBLE_EQ(o.bounds[0].maxX, 10);

    // Three numbers leave a coordinate without its pair, and x is not a number.
    for (const char* bad : {"1 2 3\n", "1 x 3 4\n"})
        EXPECT_THROW(parseWorldOutline(bad), std::invalid_argument) << bad;
}

TEST(WorldOutline, AnIslandOnTheAntimeridianShowsOnBothEdges)
{
    const WorldOutline o = parseWorldOutline("179 -16 -179 -16 -179 -18 179 -18\n");
    // Unwrapped once, and once shifted by a turn: a copy for each edge.
    ASSERT_EQ(o.rings.size(), 2U);
    EXPECT_TRUE(onLand(o, {179.5, -17}));
    EXPECT_TRUE(onLand(o, {-179.5, -17}));
    // Longitude 0 at the same latitude stays sea, so neither copy spans the long way round.
    EXPECT_FALSE(onLand(o, {0, -17}));
}

TEST(WorldOutline, TheShippedOutlineHasTheContinentsWhereTheyAre)
{
    const WorldOutline o = parseWorldOutline(test::readFile(FC2GPX_LAND_OUTLINE));
    EXPECT_GT(o.rings.size(), 100U);
    struct Place {
        const char* name;
        LonLat where;
        bool land;
    };
    const Place places[] = {
        {"Sahara", {15, 20}, true},
        {"Atlantic", {-30, 0}, false},
        {"Brazil", {-50, -10}, true},
        {"Pacific", {-150, 0}, false},
        {"Antarctica", {0, -80}, true},
        {"Antarctica at the antimeridian", {-179.9, -85}, true},
        {"Chukotka, east of the antimeridian", {-175, 66.5}, true},
        {"Siberia, west of it", {175, 66.5}, true},
        {"Fiji's Vanua Levu, across it", {179.9, -16.5}, true},
        {"Bering Strait", {-169, 65.8}, false},
        {"Lake Geneva region", {6.6, 46.5}, true},
        {"Mediterranean", {18, 35}, false},
    };
    for (const Place& p : places)
        EXPECT_EQ(onLand(o, p.where), p.land) << p.name;
}

} // namespace
} // namespace fc2gpx
