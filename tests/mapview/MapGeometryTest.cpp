/*
 * Tests the geometry behind the map view: the Mercator northing kept in degrees, and the Viewport
 * that maps between map and screen coordinates, with fitting, zooming and panning held within
 * limits. It also tests the spacing and labels of the graticule, the splitting of paths and
 * unwrapping of rings at the antimeridian, and the clipping of polylines and polygons to a screen
 * rectangle. Each check uses numbers worked out by hand, so a change to a formula or limit shows
 * up as a specific failing case.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MapGeometry.h"

namespace fc2gpx {
namespace {

TEST(MapUnits, MercatorNorthingInDegrees)
{
    struct Case {
        LonLat in;
        MapPoint out;
    };
    // y = ln(tan(45° + lat/2)) in degrees; 85.0511° is the edge of the
    // square world, higher latitudes are held there.
    const Case cases[] = {
        {{0, 0}, {0, 0}},
        {{-73.5, 0}, {-73.5, 0}},
        {{10, 45}, {10, 50.498987}},
        {{10, -45}, {10, -50.498987}},
        {{180, kMercatorLatitudeLimit}, {180, 180}},
        {{-180, -90}, {-180, -180}},
        {{0, 89.9}, {0, 180}},
    };
    // Worked case: lat 45 gives ln(tan 67.5°) = 0.88137 radians, which is 50.499 degrees. x is the
    // longitude unchanged, and kMercatorLatitudeLimit maps to 180, so the world spans 360 by 360
    // map degrees.
    for (const Case& c : cases) {
        const MapPoint m = toMap(c.in);
        EXPECT_NEAR(m.x, c.out.x, 1e-9) << c.in.lon << " " << c.in.lat;
        EXPECT_NEAR(m.y, c.out.y, 1e-4) << c.in.lon << " " << c.in.lat;
    }
    // Going back through toLonLat must return the latitude within 1e-9 anywhere inside the held
    // band, here up to ±85.
    for (double lat : {-85.0, -60.0, -1e-7, 0.0, 12.345678, 47.3, 85.0})
        EXPECT_NEAR(toLonLat(toMap({7, lat})).lat, lat, 1e-9);
}

TEST(Viewport, ScreenAndMapAreInverse)
{
    // Width 800, height 600, centre (10, 50), 100 pixels per map degree. The cases follow x = 400
    // + (mx - 10) * 100 and y = 300 - (my - 50) * 100, so (10.01, 49.99) lands on (401, 301).
    const Viewport v{800, 600, {10, 50}, 100};
    struct Case {
        MapPoint map;
        ScreenPoint screen;
    };
    const Case cases[] = {
        {{10, 50}, {400, 300}},    // the centre
        {{6, 53}, {0, 0}},         // top left: y grows upwards on the map
        {{14, 47}, {800, 600}},    // bottom right
        {{10.01, 49.99}, {401, 301}},
    };
    for (const Case& c : cases) {
        const ScreenPoint s = v.toScreen(c.map);
        EXPECT_NEAR(s.x, c.screen.x, 1e-9);
        EXPECT_NEAR(s.y, c.screen.y, 1e-9);
        const MapPoint m = v.toMap(c.screen);
        EXPECT_NEAR(m.x, c.map.x, 1e-12);
        EXPECT_NEAR(m.y, c.map.y, 1e-12);
    }
    // Half of 800 pixels at 100 per degree is 4 degrees on each side of 10, and half of 600 is 3
    // degrees on each side of 50.
    const MapRect r = v.visibleRect();
    EXPECT_DOUBLE_EQ(r.minX, 6);
    EXPECT_DOUBLE_EQ(r.maxX, 14);
    EXPECT_DOUBLE_EQ(r.minY, 47);
    EXPECT_DOUBLE_EQ(r.maxY, 53);
}

TEST(Viewport, FitShowsTheWholeExtentWithItsMargin)
{
    struct Case {
        const char* what;
        MapRect extent;
        double width, height;
    };
    const Case cases[] = {
        {"wide", {5, 40, 15, 42}, 800, 600},
        {"tall", {5, 40, 6, 60}, 800, 600},
        {"across the equator and the meridian", {-3, -2, 4, 1}, 300, 900},
        {"nearly the world", {-179, -170, 179, 170}, 1000, 700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // With a margin of 20, the wide case has 760 by 560 pixels for 10 by 2 degrees. 760 / 10 =
        // 76 is the smaller of 76 and 280, so the width is the side that touches the margin.
        const Viewport v = fitView(c.extent, c.width, c.height, 20);
        for (MapPoint corner : {MapPoint{c.extent.minX, c.extent.minY}, MapPoint{c.extent.maxX, c.extent.maxY}}) {
            const ScreenPoint s = v.toScreen(corner);
            EXPECT_GE(s.x, 20 - 1e-9);
            EXPECT_LE(s.x, c.width - 20 + 1e-9);
            EXPECT_GE(s.y, 20 - 1e-9);
            EXPECT_LE(s.y, c.height - 20 + 1e-9);
        }
        // Tight: one side of the extent touches the margin.
        const double usedX = (c.extent.maxX - c.extent.minX) * v.scale;
        const double usedY = (c.extent.maxY - c.extent.minY) * v.scale;
        EXPECT_TRUE(std::abs(usedX - (c.width - 40)) < 1e-6 || std::abs(usedY - (c.height - 40)) < 1e-6);
    }
}

TEST(Viewport, FitOfNothingOrOnePoint)
{
    // Nothing: the whole world.
    const Viewport world = fitView(MapRect{}, 800, 600);
    // A default MapRect counts as empty, and the view must reach at least ±180 on both axes.
    const MapRect all = world.visibleRect();
    EXPECT_LE(all.minX, -180);
    EXPECT_GE(all.maxX, 180);
    EXPECT_LE(all.minY, -180);
    EXPECT_GE(all.maxY, 180);
    // One point: in the middle, a few hundred metres shown, not a zoom to
    // the limit.
    MapRect one;
    one.add(toMap({8.5, 47.4}));
    // A single point has no width or height, yet the view must centre it at (400, 300) with a
    // scale below kMaximumScale.
    const Viewport v = fitView(one, 800, 600);
    EXPECT_NEAR(v.toScreen(toMap({8.5, 47.4})).x, 400, 1e-6);
    EXPECT_NEAR(v.toScreen(toMap({8.5, 47.4})).y, 300, 1e-6);
    EXPECT_LT(v.scale, kMaximumScale);
    EXPECT_GT(v.visibleRect().maxX - v.visibleRect().minX, 0.004);
}

TEST(Viewport, ZoomKeepsThePointUnderTheCursor)
{
    const Viewport v{800, 600, {10, 50}, 100};
    struct Case {
        ScreenPoint anchor;
        double factor;
    };
    // Anchors at the centre, a corner, near the right edge and on fractional pixels, with factors
    // both in and out.
    const Case cases[] = {{{400, 300}, 2}, {{0, 0}, 2}, {{799, 10}, 0.5}, {{123.5, 456.25}, 1.41}};
    for (const Case& c : cases) {
        const MapPoint before = v.toMap(c.anchor);
        const Viewport z = zoomAbout(v, c.anchor, c.factor);
        // The scale is multiplied by the factor exactly, and the map point that was under the
        // anchor stays under it within a millionth of a pixel.
        EXPECT_DOUBLE_EQ(z.scale, v.scale * c.factor);
        const ScreenPoint after = z.toScreen(before);
        EXPECT_NEAR(after.x, c.anchor.x, 1e-6);
        EXPECT_NEAR(after.y, c.anchor.y, 1e-6);
    }
    // The limits hold however far the wheel turns.
    EXPECT_DOUBLE_EQ(zoomAbout(v, {0, 0}, 1e12).scale, kMaximumScale);
    // The lower limit depends on the window size through minimumScale(800, 600), while the upper
    // limit is the fixed kMaximumScale.
    EXPECT_DOUBLE_EQ(zoomAbout(v, {0, 0}, 1e-12).scale, minimumScale(800, 600));
}

TEST(Viewport, PanMovesTheMapWithThePointer)
{
    const Viewport v{800, 600, {10, 50}, 100};
    const MapPoint m{11, 49};
    const ScreenPoint before = v.toScreen(m);
    // Moving 30 pixels right and 20 up moves each map point by the same pixels, so at scale 100
    // the centre shifts by -0.3 and -0.2 map degrees.
    const Viewport p = panBy(v, 30, -20);
    const ScreenPoint after = p.toScreen(m);
    EXPECT_NEAR(after.x - before.x, 30, 1e-9);
    EXPECT_NEAR(after.y - before.y, -20, 1e-9);
    // The centre never leaves the world.
    const Viewport far = panBy(v, -1e9, -1e9);
    // A pan of -1e9 pixels each way would push the centre far towards +x and -y; it is held at 180
    // and -180.
    EXPECT_DOUBLE_EQ(far.center.x, 180);
    EXPECT_DOUBLE_EQ(far.center.y, -180);
}

TEST(Graticule, StepAndLabels)
{
    struct Step {
        double scale;
        double step;
    };
    // At least 80 pixels between lines, the smallest round step that gives it.
    const Step steps[] = {{1, 90}, {2, 45}, {4, 30}, {10, 10}, {100, 1}, {1000, 0.1}, {1e6, 0.0001}, {0.01, 90}};
    // At scale 4, 80 pixels span 20 degrees, and 30 is the smallest step at least that wide. At
    // 0.01 the step stays at 90, the largest.
    for (const Step& s : steps)
        EXPECT_DOUBLE_EQ(graticuleStep(s.scale), s.step) << s.scale;

    struct Label {
        double degrees, step;
        bool longitude;
        const char* text;
    };
    // The degree mark and a following E are written as separate literals because E is a hex digit
    // and would otherwise extend the preceding hex escape. 0 and ±180 take no letter, the decimals
    // follow the step (0.5 gives one, 0.25 gives two), and -1e-15 prints without a sign.
    const Label labels[] = {
        {0, 10, true, "0\xc2\xb0"},         {10, 10, true, "10\xc2\xb0" "E"},     {-30, 10, true, "30\xc2\xb0W"},
        {180, 90, true, "180\xc2\xb0"},     {-180, 90, true, "180\xc2\xb0"},      {45, 15, false, "45\xc2\xb0N"},
        {-7.5, 0.5, false, "7.5\xc2\xb0S"}, {8.25, 0.25, true, "8.25\xc2\xb0" "E"}, {-1e-15, 0.1, false, "0.0\xc2\xb0"},
        {47.0, 0.5, false, "47.0\xc2\xb0N"},
    };
    for (const Label& l : labels)
        EXPECT_EQ(graticuleLabel(l.degrees, l.step, l.longitude), l.text) << l.degrees;
}

using Path = std::vector<LonLat>;
using Pieces = std::vector<Path>;

TEST(Antimeridian, PathsAreSplitWhereTheyCrossIt)
{
    struct Case {
        const char* what;
        Path in;
        Pieces out;
    };
    const Case cases[] = {
        {"no crossing", {{10, 0}, {20, 5}}, {{{10, 0}, {20, 5}}}},
        {"eastwards", {{170, 0}, {-170, 10}}, {{{170, 0}, {180, 5}}, {{-180, 5}, {-170, 10}}}},
        {"westwards", {{-175, -20}, {175, -10}}, {{{-175, -20}, {-180, -15}}, {{180, -15}, {175, -10}}}},
        {"there and back",
         {{179, 1}, {-179, 1}, {179, 3}},
         {{{179, 1}, {180, 1}}, {{-180, 1}, {-179, 1}, {-180, 2}}, {{180, 2}, {179, 3}}}},
        {"from a vertex on the antimeridian", {{180, 0}, {-170, 0}}, {{{180, 0}}, {{-180, 0}, {-170, 0}}}},
        {"a long way round that is no crossing", {{-100, 0}, {79, 0}}, {{{-100, 0}, {79, 0}}}},
        {"one vertex", {{5, 5}}, {{{5, 5}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A crossing is a step of more than 180 degrees in longitude. It is cut at ±180 with the
        // latitude interpolated, so 170 to -170 is 20 degrees east and meets 180 halfway, at lat
        // 5. The step from -100 to 79 is 179 degrees and stays whole.
        const Pieces got = splitAtAntimeridian(c.in);
        ASSERT_EQ(got.size(), c.out.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            ASSERT_EQ(got[i].size(), c.out[i].size()) << "piece " << i;
            for (std::size_t k = 0; k < got[i].size(); ++k) {
                EXPECT_NEAR(got[i][k].lon, c.out[i][k].lon, 1e-9) << "piece " << i << " vertex " << k;
                EXPECT_NEAR(got[i][k].lat, c.out[i][k].lat, 1e-9) << "piece " << i << " vertex " << k;
            }
        }
    }
}

TEST(Antimeridian, RingsAreUnwrappedOrClosedAlongThePole)
{
    // An island on the antimeridian: its longitudes become continuous.
    const Path island{{179, -16}, {-179, -16}, {-179, -17}, {179, -17}};
    // The step from 179 to -179 is taken as 2 degrees east, so the second and third vertices
    // become 181 and the last returns to 179.
    const Path unwrapped = unwrapRing(island);
    ASSERT_EQ(unwrapped.size(), 4U);
    EXPECT_DOUBLE_EQ(unwrapped[1].lon, 181);
    EXPECT_DOUBLE_EQ(unwrapped[2].lon, 181);
    EXPECT_DOUBLE_EQ(unwrapped[3].lon, 179);

    // A ring once around the south pole, as Antarctica in a world map: it
    // is closed along the bottom of the map.
    const Path antarctica{{-180, -70}, {-60, -75}, {60, -72}, {178, -78}};
    // Unwrapping this ring adds up to 360 degrees, so it cannot close on itself. The step from 178
    // to -180 is 2 east, giving the first vertex again at 180, and two vertices at the limit
    // latitude lead back along the bottom to -180, for 4 + 3 vertices.
    const Path closed = unwrapRing(antarctica);
    ASSERT_EQ(closed.size(), 7U);
    EXPECT_EQ(closed[4], (LonLat{180, -70}));
    EXPECT_EQ(closed[5], (LonLat{180, -kMercatorLatitudeLimit}));
    EXPECT_EQ(closed[6], (LonLat{-180, -kMercatorLatitudeLimit}));

    // A ring away from the antimeridian stays as it is.
    const Path plain{{0, 0}, {10, 0}, {10, 10}};
    EXPECT_EQ(unwrapRing(plain), plain);
}

using Line = std::vector<ScreenPoint>;

TEST(Clipping, PolylinesAreCutToTheWindow)
{
    // Window from (0, 0) to (100, 100). A polyline that leaves and re-enters comes back as
    // separate runs.
    const ScreenRect r{0, 0, 100, 100};
    struct Case {
        const char* what;
        Line in;
        std::vector<Line> out;
    };
    const Case cases[] = {
        {"inside", {{10, 10}, {20, 20}, {30, 10}}, {{{10, 10}, {20, 20}, {30, 10}}}},
        {"outside", {{-10, -10}, {-20, 50}, {-5, 200}}, {}},
        {"in and out", {{50, 50}, {150, 50}}, {{{50, 50}, {100, 50}}}},
        {"out and in", {{-50, 50}, {50, 50}, {60, 60}}, {{{0, 50}, {50, 50}, {60, 60}}}},
        {"through", {{-50, 50}, {150, 50}}, {{{0, 50}, {100, 50}}}},
        {"twice in", {{50, 50}, {150, 50}, {150, 80}, {50, 80}}, {{{50, 50}, {100, 50}}, {{100, 80}, {50, 80}}}},
        {"past a corner", {{-10, 50}, {50, -10}}, {{{0, 40}, {40, 0}}}},
        {"a point inside", {{5, 5}}, {{{5, 5}}}},
        {"a point outside", {{500, 5}}, {}},
        // Far beyond what a painter can take, as at the closest zoom.
        {"huge coordinates", {{-4e8, 50}, {4e8, 50}}, {{{0, 50}, {100, 50}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // In the corner case the line x + y = 40 enters at (0, 40) and leaves at (40, 0).
        const auto got = clipPolyline(c.in, r);
        ASSERT_EQ(got.size(), c.out.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            ASSERT_EQ(got[i].size(), c.out[i].size()) << "run " << i;
            for (std::size_t k = 0; k < got[i].size(); ++k) {
                EXPECT_NEAR(got[i][k].x, c.out[i][k].x, 1e-9);
                EXPECT_NEAR(got[i][k].y, c.out[i][k].y, 1e-9);
            }
        }
    }
}

// Shoelace area, made positive so the ring's orientation does not matter. The modulo closes the
// ring from the last vertex back to the first, and an empty ring gives 0.
double area(const Line& ring)
{
    double a = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const ScreenPoint p = ring[i];
        const ScreenPoint q = ring[(i + 1) % ring.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return std::abs(a) / 2;
}

TEST(Clipping, PolygonsAreCutToTheWindow)
{
    const ScreenRect r{0, 0, 100, 100};
    struct Case {
        const char* what;
        Line ring;
        double area;
    };
    const Case cases[] = {
        {"inside", {{10, 10}, {20, 10}, {20, 20}, {10, 20}}, 100},
        {"half out", {{50, 10}, {150, 10}, {150, 20}, {50, 20}}, 500},
        {"covers the window", {{-1e9, -1e9}, {1e9, -1e9}, {1e9, 1e9}, {-1e9, 1e9}}, 10000},
        {"outside", {{200, 200}, {300, 200}, {300, 300}}, 0},
        {"triangle over a corner", {{-50, 50}, {50, -50}, {50, 50}}, 2500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The half-out rectangle keeps x from 50 to 100 over a height of 10, area 500. The
        // triangle's long edge runs through the window's corner at (0, 0), so the whole 50 by 50
        // square from 0 to 50 is kept, area 2500.
        const Line got = clipPolygon(c.ring, r);
        EXPECT_NEAR(area(got), c.area, 1e-6);
        for (const ScreenPoint& p : got) {
            EXPECT_GE(p.x, 0);
            EXPECT_LE(p.x, 100);
            EXPECT_GE(p.y, 0);
            EXPECT_LE(p.y, 100);
        }
        // An empty result is expected exactly when no part of the ring lies in the window.
        EXPECT_EQ(got.empty(), c.area == 0);
    }
}

} // namespace
} // namespace fc2gpx
