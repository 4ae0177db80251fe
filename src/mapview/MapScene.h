#pragma once
// What the map shows, prepared for drawing at any scale: layers of
// waypoints and tracks in map units, each layer in its own colour. Also
// what lies under the pointer, and the screen geometry of a frame.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "GpxReader.h"
#include "MapGeometry.h"
#include "SimplifiedPath.h"

namespace fc2gpx {

// The data of one legend entry, as read from GPX.
struct MapLayerData {
    std::string name;
    std::vector<GpxWaypoint> waypoints;
    std::vector<GpxTrack> tracks;
};

struct MapLayer {
    std::string name;
    std::uint32_t colour = 0; // 0xRRGGBB
    std::vector<MapPoint> waypoints;
    std::vector<std::string> waypointNames;
    std::vector<SimplifiedPath> paths; // track segments, split at the antimeridian
    std::vector<std::uint32_t> pathTrack; // the track of each path
    std::vector<std::string> trackNames;
    MapRect bounds;
    std::int64_t vertexCount = 0;
};

// The colour of the layer at a position of the legend: a fixed series of
// well distinguishable colours, repeated after its end.
std::uint32_t layerColour(std::size_t index) noexcept;

// Prepares the data; consumes it to keep the peak memory low.
MapLayer makeLayer(MapLayerData data, std::size_t index);

// One layer per kind of element of a file ("Waypoints", "Routes",
// "Tracks"), only kinds that occur.
std::vector<MapLayerData> layersByKind(GpxContent content);

// A written file split back into its feature classes: waypoints, routes
// and tracks come in class order, each class giving the counted number; a
// class's routes are drawn as its lines, before its tracks. Takes the
// elements out of `content`; empty, and `content` untouched, when the
// counts do not add up to what the file holds.
struct ClassShare {
    std::string name;
    std::int64_t waypoints = 0;
    std::int64_t tracks = 0;
    std::int64_t routes = 0;
};
std::vector<MapLayerData> layersByClass(GpxContent& content, const std::vector<ClassShare>& classes);

struct MapHit {
    std::size_t layer = 0;
    bool waypoint = false;
    std::string name;
};

class MapScene {
public:
    MapScene() = default;
    explicit MapScene(std::vector<MapLayer> layers);

    const std::vector<MapLayer>& layers() const noexcept { return m_layers; }
    MapRect bounds() const noexcept { return m_bounds; }
    bool isEmpty() const noexcept { return m_bounds.isEmpty(); }

    // What lies under the pointer within `radius` pixels: the nearest
    // waypoint, else the nearest track; on a tie, that of the upper layer.
    std::optional<MapHit> hitTest(const Viewport& view, ScreenPoint at, double radius) const;

private:
    std::vector<MapLayer> m_layers;
    MapRect m_bounds;
};

// The screen lines of a path for a view: the copy simplified to a pixel,
// consecutive vertices in the same pixel merged, cut to the window grown
// by `margin` pixels.
std::vector<std::vector<ScreenPoint>> screenLines(const SimplifiedPath& path, const Viewport& view, double margin = 4);

// The markers of a layer's waypoints inside the window, at most one per
// square of `cell` pixels.
std::vector<ScreenPoint> screenMarkers(const MapLayer& layer, const Viewport& view, double cell);

} // namespace fc2gpx
