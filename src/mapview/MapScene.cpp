/*
 * Turns parsed GPX content into drawable layers and answers what a view shows and what lies under
 * the pointer. layersByKind or layersByClass split a GpxContent into MapLayerData. makeLayer then
 * projects each layer into map units, splits track segments at the antimeridian into paths and
 * keeps the layer's bounds, and MapScene unites those bounds. For a given Viewport, screenLines
 * and screenMarkers produce screen geometry, and hitTest finds the nearest waypoint, or else the
 * nearest track, within a pixel radius.
 */
#include "MapScene.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "locale/Translation.h"

namespace fc2gpx {

std::uint32_t layerColour(std::size_t index) noexcept
{
    // Strong colours that stand apart from each other and from the pale
    // land and sea underneath.
    static constexpr std::uint32_t colours[] = {0xd62728, 0x1f77b4, 0x2ca02c, 0x9467bd, 0xff7f0e,
                                                0x8c564b, 0xe377c2, 0x17becf, 0x7f7f7f, 0xbcbd22};
    // The colours cycle, so index 10 reuses index 0's colour.
    return colours[index % std::size(colours)];
}

// waypoints and waypointNames share indices. One segment can give several paths, so pathTrack maps
// each path to its entry in trackNames. vertexCount includes the points added at the antimeridian.
MapLayer makeLayer(MapLayerData data, std::size_t index)
{
    MapLayer layer;
    layer.name = std::move(data.name);
    layer.colour = layerColour(index);
    layer.waypoints.reserve(data.waypoints.size());
    layer.waypointNames.reserve(data.waypoints.size());
    for (GpxWaypoint& w : data.waypoints) {
        layer.waypoints.push_back(toMap(w.position));
        layer.waypointNames.push_back(std::move(w.name));
        layer.bounds.add(layer.waypoints.back());
    }
    layer.vertexCount = static_cast<std::int64_t>(layer.waypoints.size());
    // The input's storage is released as soon as it has been converted, here and for each segment
    // below.
    data.waypoints = {};
    for (GpxTrack& track : data.tracks) {
        const auto trackIndex = static_cast<std::uint32_t>(layer.trackNames.size());
        layer.trackNames.push_back(std::move(track.name));
        for (auto& segment : track.segments) {
            for (const auto& piece : splitAtAntimeridian(segment)) {
                std::vector<MapPoint> points;
                points.reserve(piece.size());
                for (const LonLat& p : piece)
                    points.push_back(toMap(p));
                layer.vertexCount += static_cast<std::int64_t>(points.size());
                layer.paths.emplace_back(std::move(points));
                layer.pathTrack.push_back(trackIndex);
                layer.bounds.add(layer.paths.back().bounds());
            }
            segment = {};
        }
    }
    return layer;
}

// This gives up to three layers, with empty kinds left out. Routes go into their layer's tracks
// field.
std::vector<MapLayerData> layersByKind(GpxContent content)
{
    std::vector<MapLayerData> layers;
    if (!content.waypoints.empty())
        layers.push_back({translate("MapScene", "Waypoints"), std::move(content.waypoints), {}});
    if (!content.routes.empty())
        layers.push_back({translate("MapScene", "Routes"), {}, std::move(content.routes)});
    if (!content.tracks.empty())
        layers.push_back({translate("MapScene", "Tracks"), {}, std::move(content.tracks)});
    return layers;
}

// The shares must add up exactly to the content's counts; otherwise the result is empty and
// content is left untouched. Items are dealt out in order. For example, with shares A{2 waypoints,
// 1 track} and B{1 waypoint}, A gets waypoints 0–1 and track 0, and B gets waypoint 2. Within each
// layer, routes come before tracks.
std::vector<MapLayerData> layersByClass(GpxContent& content, const std::vector<ClassShare>& classes)
{
    std::int64_t waypoints = 0;
    std::int64_t tracks = 0;
    std::int64_t routes = 0;
    for (const ClassShare& c : classes) {
        waypoints += c.waypoints;
        tracks += c.tracks;
        routes += c.routes;
    }
    if (waypoints != static_cast<std::int64_t>(content.waypoints.size()) ||
        tracks != static_cast<std::int64_t>(content.tracks.size()) ||
        routes != static_cast<std::int64_t>(content.routes.size()))
        return {};
    std::vector<MapLayerData> layers;
    auto w = content.waypoints.begin();
    auto r = content.routes.begin();
    auto t = content.tracks.begin();
    for (const ClassShare& c : classes) {
        MapLayerData layer{c.name, {}, {}};
        layer.waypoints.assign(std::make_move_iterator(w), std::make_move_iterator(w + c.waypoints));
        layer.tracks.assign(std::make_move_iterator(r), std::make_move_iterator(r + c.routes));
        layer.tracks.insert(layer.tracks.end(), std::make_move_iterator(t), std::make_move_iterator(t + c.tracks));
        w += c.waypoints;
        r += c.routes;
        t += c.tracks;
        layers.push_back(std::move(layer));
    }
    // Only moved-from elements remain, so content ends up empty.
    content.waypoints.clear();
    content.routes.clear();
    content.tracks.clear();
    return layers;
}

MapScene::MapScene(std::vector<MapLayer> layers) : m_layers(std::move(layers))
{
    for (const MapLayer& l : m_layers)
        m_bounds.add(l.bounds);
}

namespace {

// t is the projection of p onto ab, clamped to the segment; a zero-length segment measures to a.
// For example, p (5, 5) on a (0, 0) to b (10, 0) gives t = 0.5 and 25.
double squaredDistance(ScreenPoint p, ScreenPoint a, ScreenPoint b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = a.x + t * dx - p.x;
    const double ey = a.y + t * dy - p.y;
    return ex * ex + ey * ey;
}

} // namespace

// Any waypoint within the radius wins over every track. Layers are scanned from last to first, and
// an equal distance replaces nothing once a hit exists, so ties go to the higher-index layer.
// Bounds tests in map units, grown by reach, skip layers and points cheaply before pixel distances
// are computed.
std::optional<MapHit> MapScene::hitTest(const Viewport& view, ScreenPoint at, double radius) const
{
    const MapPoint centre = view.toMap(at);
    const double reach = radius / view.scale;
    MapRect near;
    near.add(centre);
    near = near.expanded(reach);

    // The nearest waypoint of any layer; on a tie the upper layer's.
    double best = radius * radius;
    std::optional<std::pair<std::size_t, std::size_t>> found;
    for (std::size_t li = m_layers.size(); li-- > 0;) {
        const MapLayer& layer = m_layers[li];
        if (!layer.bounds.expanded(reach).contains(centre))
            continue;
        for (std::size_t i = 0; i < layer.waypoints.size(); ++i) {
            if (!near.contains(layer.waypoints[i]))
                continue;
            const ScreenPoint s = view.toScreen(layer.waypoints[i]);
            const double d = (s.x - at.x) * (s.x - at.x) + (s.y - at.y) * (s.y - at.y);
            if (d < best || (d == best && !found)) {
                best = d;
                found = {li, i};
            }
        }
    }
    if (found)
        return MapHit{found->first, true, m_layers[found->first].waypointNames[found->second]};

    // Else the nearest track, measured on the copy drawn at this scale.
    best = radius * radius;
    for (std::size_t li = m_layers.size(); li-- > 0;) {
        const MapLayer& layer = m_layers[li];
        if (!layer.bounds.expanded(reach).contains(centre))
            continue;
        for (std::size_t pi = 0; pi < layer.paths.size(); ++pi) {
            const SimplifiedPath& path = layer.paths[pi];
            if (!path.bounds().expanded(reach).contains(centre))
                continue;
            // The first pass compares prev with itself, so a path of one point is measured to that
            // point.
            const auto& points = path.forTolerance(1 / view.scale);
            ScreenPoint prev = view.toScreen(points.front());
            for (std::size_t i = 0; i < points.size(); ++i) {
                const ScreenPoint cur = view.toScreen(points[i]);
                const double d = squaredDistance(at, prev, cur);
                if (d < best || (d == best && !found)) {
                    best = d;
                    found = {li, pi};
                }
                prev = cur;
            }
        }
    }
    if (found)
        return MapHit{found->first, false, m_layers[found->first].trackNames[m_layers[found->first].pathTrack[found->second]]};
    return std::nullopt;
}

// A path whose bounds miss the window, grown by margin pixels, is skipped entirely. Points are
// projected, thinned and then clipped to the same grown window.
std::vector<std::vector<ScreenPoint>> screenLines(const SimplifiedPath& path, const Viewport& view, double margin)
{
    const MapRect visible = view.visibleRect().expanded(margin / view.scale);
    if (!path.bounds().intersects(visible))
        return {};
    const auto& points = path.forTolerance(1 / view.scale);
    std::vector<ScreenPoint> screen;
    screen.reserve(points.size());
    for (const MapPoint& p : points) {
        const ScreenPoint s = view.toScreen(p);
        // Consecutive vertices within the same pixel are one; the last
        // vertex of the path is kept so that the line reaches its end.
        if (!screen.empty() && std::abs(s.x - screen.back().x) < 1 && std::abs(s.y - screen.back().y) < 1 &&
            &p != &points.back())
            continue;
        screen.push_back(s);
    }
    return clipPolyline(screen, ScreenRect{-margin, -margin, view.width + margin, view.height + margin});
}

// One marker is placed per grid cell of `cell` pixels, and the first waypoint in layer order takes
// the cell. The +1 offset and 3 extra columns and rows hold points in the one-cell margin. For
// example, width 800 with cell 20 gives 43 columns, and s.x = -5 maps to column 0; the clamp keeps
// any point beyond that in an edge cell.
std::vector<ScreenPoint> screenMarkers(const MapLayer& layer, const Viewport& view, double cell)
{
    std::vector<ScreenPoint> markers;
    const MapRect visible = view.visibleRect().expanded(cell / view.scale);
    if (!layer.bounds.intersects(visible))
        return markers;
    const auto columns = static_cast<std::size_t>(view.width / cell) + 3;
    const auto rows = static_cast<std::size_t>(view.height / cell) + 3;
    std::vector<bool> taken(columns * rows);
    for (const MapPoint& p : layer.waypoints) {
        if (!visible.contains(p))
            continue;
        const ScreenPoint s = view.toScreen(p);
        const auto col = static_cast<std::size_t>(std::clamp(std::floor(s.x / cell) + 1, 0.0, double(columns - 1)));
        const auto row = static_cast<std::size_t>(std::clamp(std::floor(s.y / cell) + 1, 0.0, double(rows - 1)));
        if (taken[row * columns + col])
            continue;
        taken[row * columns + col] = true;
        markers.push_back(s);
    }
    return markers;
}

} // namespace fc2gpx
