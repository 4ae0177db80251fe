#include <gtest/gtest.h>

#include <cmath>

#include "MapScene.h"

namespace fc2gpx {
namespace {

GpxTrack track(std::string name, std::vector<std::vector<LonLat>> segments)
{
    return GpxTrack{std::move(name), std::move(segments)};
}

TEST(MapLayer, TracksAreSplitAtTheAntimeridianAndKeepTheirNames)
{
    MapLayerData data{"Pacific", {{{178, -17}, "Suva"}}, {}};
    data.tracks.push_back(track("ferry", {{{178, -17}, {-178, -17}}}));
    data.tracks.push_back(track("two parts", {{{10, 10}, {11, 11}}, {{12, 12}, {13, 12}}}));
    const MapLayer layer = makeLayer(std::move(data), 1);
    EXPECT_EQ(layer.colour, layerColour(1));
    ASSERT_EQ(layer.paths.size(), 4U);
    EXPECT_EQ(layer.pathTrack, (std::vector<std::uint32_t>{0, 0, 1, 1}));
    EXPECT_EQ(layer.trackNames, (std::vector<std::string>{"ferry", "two parts"}));
    // No piece of the ferry spans the world.
    EXPECT_LE(layer.paths[0].bounds().maxX - layer.paths[0].bounds().minX, 2);
    EXPECT_LE(layer.paths[1].bounds().maxX - layer.paths[1].bounds().minX, 2);
    EXPECT_DOUBLE_EQ(layer.paths[0].bounds().maxX, 180);
    EXPECT_DOUBLE_EQ(layer.paths[1].bounds().minX, -180);
    EXPECT_EQ(layer.waypointNames, (std::vector<std::string>{"Suva"}));
    EXPECT_EQ(layer.vertexCount, 1 + 2 + 2 + 2 + 2);
}

TEST(MapLayer, ColoursDifferBetweenNeighbours)
{
    for (std::size_t i = 0; i < 12; ++i)
        EXPECT_NE(layerColour(i), layerColour(i + 1)) << i;
}

GpxContent content(int waypoints, int tracks)
{
    GpxContent c;
    for (int i = 0; i < waypoints; ++i)
        c.waypoints.push_back({{double(i), 0}, "w" + std::to_string(i)});
    for (int i = 0; i < tracks; ++i)
        c.tracks.push_back(track("t" + std::to_string(i), {{{0, 0}, {1, double(i)}}}));
    return c;
}

TEST(MapLayers, AWrittenFileSplitsBackIntoItsFeatureClasses)
{
    // Waypoints come first in list order, then the tracks in list order.
    GpxContent file = content(3, 4);
    const auto layers = layersByClass(file, {{"poi", 2, 0}, {"roads", 0, 3}, {"mixed", 1, 1}, {"empty", 0, 0}});
    ASSERT_EQ(layers.size(), 4U);
    EXPECT_EQ(layers[0].name, "poi");
    ASSERT_EQ(layers[0].waypoints.size(), 2U);
    EXPECT_EQ(layers[0].waypoints[1].name, "w1");
    ASSERT_EQ(layers[1].tracks.size(), 3U);
    EXPECT_EQ(layers[1].tracks[2].name, "t2");
    ASSERT_EQ(layers[2].waypoints.size(), 1U);
    EXPECT_EQ(layers[2].waypoints[0].name, "w2");
    ASSERT_EQ(layers[2].tracks.size(), 1U);
    EXPECT_EQ(layers[2].tracks[0].name, "t3");
    EXPECT_TRUE(layers[3].waypoints.empty() && layers[3].tracks.empty());

    // Routes count as lines of their class, before its tracks.
    GpxContent withRoutes = content(1, 2);
    withRoutes.routes.push_back(track("r0", {{{0, 0}, {2, 2}}}));
    withRoutes.routes.push_back(track("r1", {{{0, 0}, {3, 3}}}));
    const auto byClass = layersByClass(withRoutes, {{"rivers", 0, 1, 1}, {"mixed", 1, 1, 1}});
    ASSERT_EQ(byClass.size(), 2U);
    ASSERT_EQ(byClass[0].tracks.size(), 2U);
    EXPECT_EQ(byClass[0].tracks[0].name, "r0");
    EXPECT_EQ(byClass[0].tracks[1].name, "t0");
    ASSERT_EQ(byClass[1].tracks.size(), 2U);
    EXPECT_EQ(byClass[1].tracks[0].name, "r1");
    EXPECT_EQ(byClass[1].tracks[1].name, "t1");
    GpxContent unclaimed = content(1, 2);
    unclaimed.routes.push_back(track("r0", {{{0, 0}, {2, 2}}}));
    EXPECT_TRUE(layersByClass(unclaimed, {{"rivers", 1, 2}}).empty());

    // Counts that do not match the file: no split (the file is shown by kind).
    GpxContent other = content(3, 4);
    EXPECT_TRUE(layersByClass(other, {{"poi", 2, 0}, {"roads", 0, 4}}).empty());
    EXPECT_TRUE(layersByClass(other, {{"poi", 4, 4}}).empty());
    EXPECT_EQ(other.waypoints.size(), 3U);
    EXPECT_EQ(other.tracks.size(), 4U);

    const auto kinds = layersByKind(content(2, 0));
    ASSERT_EQ(kinds.size(), 1U);
    EXPECT_EQ(kinds[0].name, "Waypoints");
}

class SceneTest : public ::testing::Test {
protected:
    SceneTest()
    {
        MapLayerData a{"A", {{{10, 10}, "near"}, {{10.02, 10}, "other"}}, {}};
        a.tracks.push_back(track("long road", {{{9, 9}, {11, 9}}}));
        MapLayerData b{"B", {{{10.05, 10}, "top"}}, {}};
        std::vector<MapLayer> layers;
        layers.push_back(makeLayer(std::move(a), 0));
        layers.push_back(makeLayer(std::move(b), 1));
        scene = MapScene(std::move(layers));
        view = fitView(scene.bounds(), 800, 600);
    }

    ScreenPoint at(double lon, double lat) const { return view.toScreen(toMap({lon, lat})); }

    MapScene scene;
    Viewport view;
};

TEST_F(SceneTest, HoverFindsTheNearestWaypointOrTrack)
{
    struct Case {
        const char* what;
        ScreenPoint pointer;
        bool found;
        std::string name;
        bool waypoint;
        std::size_t layer;
    };
    const ScreenPoint near = at(10, 10);
    const ScreenPoint road = at(10.5, 9); // far from either end of the road
    const Case cases[] = {
        {"on a waypoint", near, true, "near", true, 0},
        {"beside it within the radius", {near.x - 3, near.y - 3}, true, "near", true, 0},
        {"beyond the radius", {near.x - 9, near.y}, false},
        {"on the middle of a segment", {road.x, road.y + 4}, true, "long road", false, 0},
        {"on the upper layer", at(10.05, 10), true, "top", true, 1},
        {"nowhere", {1, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto hit = scene.hitTest(view, c.pointer, 6);
        ASSERT_EQ(hit.has_value(), c.found);
        if (!hit)
            continue;
        EXPECT_EQ(hit->name, c.name);
        EXPECT_EQ(hit->waypoint, c.waypoint);
        EXPECT_EQ(hit->layer, c.layer);
    }
    // Zoomed out until the two waypoints of A lie within a few pixels:
    // the nearer of them is named.
    const Viewport far = zoomAbout(view, at(10, 10), 0.01);
    const ScreenPoint n = far.toScreen(toMap({10, 10}));
    EXPECT_EQ(scene.hitTest(far, {n.x - 1, n.y}, 6)->name, "near");
}

TEST(ScreenGeometry, DenseLinesDrawAboutOneVertexAPixel)
{
    // 100,000 vertices along 2 degrees shown 200 pixels long.
    std::vector<MapPoint> points;
    for (int i = 0; i <= 100000; ++i)
        points.push_back({i * 2e-5, std::sin(i * 1e-3) * 0.01});
    const SimplifiedPath path(points);
    const Viewport v{400, 300, {1, 0}, 100};
    const auto runs = screenLines(path, v);
    ASSERT_EQ(runs.size(), 1U);
    const auto& line = runs.front();
    EXPECT_LE(line.size(), 2 * 200 + 2U);
    EXPECT_GE(line.size(), 50U);
    for (std::size_t i = 1; i + 1 < line.size(); ++i)
        EXPECT_TRUE(std::abs(line[i].x - line[i - 1].x) >= 1 || std::abs(line[i].y - line[i - 1].y) >= 1) << i;
    EXPECT_NEAR(line.front().x, 100, 1e-6);
    EXPECT_NEAR(line.back().x, 300, 1e-6);

    // Zoomed in on its middle: only what is in the window (and a margin),
    // at full detail.
    const Viewport close{400, 300, {1, std::sin(50.0) * 0.01}, 1e5};
    const auto inside = screenLines(path, close);
    ASSERT_EQ(inside.size(), 1U);
    for (const ScreenPoint& s : inside.front()) {
        EXPECT_GE(s.x, -4 - 1e-6);
        EXPECT_LE(s.x, 404 + 1e-6);
    }
    // A path off the window costs nothing.
    EXPECT_TRUE(screenLines(path, Viewport{400, 300, {50, 50}, 100}).empty());
}

TEST(ScreenGeometry, MarkersAtMostOnePerCell)
{
    MapLayerData data{"many", {}, {}};
    // 10,000 waypoints in a square of 0.1 degrees, and one far off.
    for (int i = 0; i < 100; ++i)
        for (int k = 0; k < 100; ++k)
            data.waypoints.push_back({{i * 0.001, k * 0.001}, {}});
    data.waypoints.push_back({{60, 0}, "far"});
    const MapLayer layer = makeLayer(std::move(data), 0);
    // The square is 30 x 30 pixels: at most 10 x 10 cells of 3 pixels (11
    // along each side where the square straddles cell borders).
    const Viewport v{400, 300, toMap({0.05, 0.05}), 300};
    const auto markers = screenMarkers(layer, v, 3);
    EXPECT_LE(markers.size(), 11U * 11U);
    EXPECT_GE(markers.size(), 9U * 9U);
    for (const ScreenPoint& s : markers)
        EXPECT_TRUE(s.x > -3 && s.x < 403 && s.y > -3 && s.y < 303);
    // Close in, every waypoint in the window (and half a marker beyond)
    // has its marker: 0 to 0.007 across, 0 to 0.006 up.
    const Viewport close{400, 300, toMap({0.0025, 0.0025}), 40000};
    EXPECT_EQ(screenMarkers(layer, close, 3).size(), 8U * 7U);
}

} // namespace
} // namespace fc2gpx
