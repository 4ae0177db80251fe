/*
 * Implements the map geometry: Mercator conversion between degrees and map units, the MapRect
 * bounding box, Viewport zoom, pan, fit and resize, graticule steps and labels, and path helpers.
 * Every function that returns a Viewport ends in clampView, so the scale stays between
 * minimumScale and kMaximumScale and the centre stays inside the ±180 square. The path helpers
 * work in two stages: splitAtAntimeridian and unwrapRing act on degrees before projection, and
 * clipPolyline and clipPolygon act on screen points after it.
 */
#include "MapGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "locale/Translation.h"

namespace fc2gpx {

namespace {

// Radians per degree, used to keep map y in degree units.
constexpr double kDegree = std::numbers::pi / 180;
constexpr double kWorld = 180; // half the side of the world square

} // namespace

// The first point replaces the empty default (1, 1, -1, -1) instead of widening it; otherwise the
// sentinel corners would be kept.
void MapRect::add(MapPoint p) noexcept
{
    if (isEmpty()) {
        minX = maxX = p.x;
        minY = maxY = p.y;
        return;
    }
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
}

// Adding two opposite corners covers the whole rectangle.
void MapRect::add(const MapRect& r) noexcept
{
    if (r.isEmpty())
        return;
    add(MapPoint{r.minX, r.minY});
    add(MapPoint{r.maxX, r.maxY});
}

// Empty rectangles never intersect; rectangles that only touch at an edge do.
bool MapRect::intersects(const MapRect& r) const noexcept
{
    return !isEmpty() && !r.isEmpty() && minX <= r.maxX && r.minX <= maxX && minY <= r.maxY && r.minY <= maxY;
}

// There is no emptiness check, since the empty default has minX > maxX and no point can pass.
bool MapRect::contains(MapPoint p) const noexcept
{
    return p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY;
}

MapRect MapRect::expanded(double by) const noexcept
{
    if (isEmpty())
        return *this;
    return {minX - by, minY - by, maxX + by, maxY + by};
}

// y = ln(tan(45° + lat/2)), expressed in degrees. Latitude 0 gives 0, and the clamp keeps the
// poles from giving infinity, putting ±85.0511° at about ±180.
MapPoint toMap(LonLat p) noexcept
{
    const double lat = std::clamp(p.lat, -kMercatorLatitudeLimit, kMercatorLatitudeLimit);
    return {p.lon, std::log(std::tan(std::numbers::pi / 4 + lat * kDegree / 2)) / kDegree};
}

LonLat toLonLat(MapPoint p) noexcept
{
    return {p.x, (2 * std::atan(std::exp(p.y * kDegree)) - std::numbers::pi / 2) / kDegree};
}

// The top-left window corner gives minX and maxY, and the bottom-right corner gives maxX and minY.
MapRect Viewport::visibleRect() const noexcept
{
    MapRect r;
    r.add(toMap(ScreenPoint{0, 0}));
    r.add(toMap(ScreenPoint{width, height}));
    return r;
}

// The world spans 360 units, so 720 units across the shorter side shows it in half the window. For
// example, an 800×600 window gives 600 / 720 ≈ 0.83 px per unit. max(1, …) keeps the scale
// positive for a zero-size window.
double minimumScale(double width, double height) noexcept
{
    return std::max(1.0, std::min(width, height)) / (4 * kWorld);
}

Viewport clampView(Viewport v) noexcept
{
    v.scale = std::clamp(v.scale, minimumScale(v.width, v.height), kMaximumScale);
    v.center.x = std::clamp(v.center.x, -kWorld, kWorld);
    v.center.y = std::clamp(v.center.y, -kWorld, kWorld);
    return v;
}

// For example, an extent 2 units wide and 1 high in a 440×240 window with margin 20 leaves room of
// 400 and 200 px. Both ratios give a scale of 200, and the smaller ratio is always taken so both
// sides fit.
Viewport fitView(const MapRect& extent, double width, double height, double margin) noexcept
{
    MapRect r = extent;
    if (r.isEmpty())
        r = {-kWorld, -kWorld, kWorld, kWorld};
    // Some 400 m across at least, so that a single waypoint shows its
    // surroundings.
    constexpr double minimumSide = 0.004;
    const double w = std::max(r.maxX - r.minX, minimumSide);
    const double h = std::max(r.maxY - r.minY, minimumSide);
    const double roomX = std::max(1.0, width - 2 * margin);
    const double roomY = std::max(1.0, height - 2 * margin);
    Viewport v{width, height, {(r.minX + r.maxX) / 2, (r.minY + r.maxY) / 2}, std::min(roomX / w, roomY / h)};
    return clampView(v);
}

// Solving the inverse of toScreen for the centre keeps the anchor fixed. y takes the opposite sign
// because screen y grows downwards. The final clamp can move the anchor when the centre reaches
// the world's edge.
Viewport zoomAbout(const Viewport& v, ScreenPoint anchor, double factor) noexcept
{
    const MapPoint fixed = v.toMap(anchor);
    Viewport z = v;
    z.scale = std::clamp(v.scale * factor, minimumScale(v.width, v.height), kMaximumScale);
    // The anchor stays over the same map point.
    z.center.x = fixed.x - (anchor.x - v.width / 2) / z.scale;
    z.center.y = fixed.y + (anchor.y - v.height / 2) / z.scale;
    return clampView(z);
}

// Dragging right by dx moves the centre left by dx/scale units. Dragging down moves it north.
Viewport panBy(const Viewport& v, double dx, double dy) noexcept
{
    Viewport p = v;
    p.center.x -= dx / v.scale;
    p.center.y += dy / v.scale;
    return clampView(p);
}

Viewport resized(const Viewport& v, double width, double height) noexcept
{
    Viewport r = v;
    r.width = width;
    r.height = height;
    return clampView(r);
}

// For example, at 100 px per unit with a spacing of 80, step 0.5 gives only 50 px and step 1 gives
// 100, so 1 is returned. 90 is returned when no step is wide enough.
double graticuleStep(double scale, double minimumSpacing) noexcept
{
    static constexpr double steps[] = {0.0001, 0.0002, 0.0005, 0.001, 0.002, 0.005, 0.01, 0.02, 0.05, 0.1,
                                       0.25,   0.5,    1,      2,     5,     10,    15,   30,   45,   90};
    for (double s : steps)
        if (s * scale >= minimumSpacing)
            return s;
    return 90;
}

// For example, going from lon 170 to -170: edge is 180, bLon is 190 and t is 0.5. The piece ends
// at (180, midway lat) and the next one starts at (-180, that lat) before b. The equality checks
// avoid doubling a vertex that already lies on the edge.
std::vector<std::vector<LonLat>> splitAtAntimeridian(const std::vector<LonLat>& path)
{
    std::vector<std::vector<LonLat>> pieces;
    if (path.empty())
        return pieces;
    pieces.emplace_back();
    pieces.back().push_back(path.front());
    for (std::size_t i = 1; i < path.size(); ++i) {
        const LonLat a = path[i - 1];
        const LonLat b = path[i];
        if (std::abs(b.lon - a.lon) > 180) {
            // The shorter way round: b seen from a's side of the antimeridian.
            const double edge = a.lon > b.lon ? 180.0 : -180.0;
            const double bLon = b.lon + 2 * edge;
            const double t = (edge - a.lon) / (bLon - a.lon);
            const double lat = a.lat + t * (b.lat - a.lat);
            if (!(pieces.back().back() == LonLat{edge, lat}))
                pieces.back().push_back({edge, lat});
            pieces.emplace_back();
            if (!(b == LonLat{-edge, lat}))
                pieces.back().push_back({-edge, lat});
        }
        pieces.back().push_back(b);
    }
    return pieces;
}

// shift adds ±360 at each jump larger than 180°. For example, longitudes 0, 120, -120 become 0,
// 120, 240, and the closing edge (+120) adds nothing, so the total is 360. A nonzero total means
// the ring circles a pole, and it is closed through (360, lat0), (360, pole) and (0, pole). The
// reserve of +3 is for those points.
std::vector<LonLat> unwrapRing(const std::vector<LonLat>& ring)
{
    std::vector<LonLat> out;
    out.reserve(ring.size() + 3);
    double shift = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        if (i > 0) {
            const double d = ring[i].lon - ring[i - 1].lon;
            if (d > 180)
                shift -= 360;
            else if (d < -180)
                shift += 360;
        }
        out.push_back({ring[i].lon + shift, ring[i].lat});
    }
    if (ring.size() < 2)
        return out;
    // The closing edge, from the last vertex back to the first.
    double closing = ring.front().lon - ring.back().lon;
    if (closing > 180)
        shift -= 360;
    else if (closing < -180)
        shift += 360;
    if (shift != 0) {
        // Around a pole: down to the edge of the map on the pole's side,
        // along it, and up again to where the ring began.
        double meanLat = 0;
        for (const LonLat& p : ring)
            meanLat += p.lat;
        // The sign of the latitude sum picks the pole.
        const double pole = meanLat < 0 ? -kMercatorLatitudeLimit : kMercatorLatitudeLimit;
        const double endLon = ring.front().lon + shift;
        out.push_back({endLon, ring.front().lat});
        out.push_back({endLon, pole});
        out.push_back({ring.front().lon, pole});
    }
    return out;
}

// Each edge is clipped with Liang–Barsky: the four sides narrow t0..t1, and a side parallel to the
// edge rejects it when q is negative. For example, in a 0..100 square, (-50, 50)→(50, 50) gives t0
// = 0.5 and a run from (0, 50) to (50, 50).
std::vector<std::vector<ScreenPoint>> clipPolyline(const std::vector<ScreenPoint>& line, const ScreenRect& r)
{
    std::vector<std::vector<ScreenPoint>> runs;
    if (line.size() == 1) {
        const ScreenPoint p = line.front();
        if (p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom)
            runs.push_back({p});
        return runs;
    }
    bool open = false; // the last run ends at the previous edge's end
    for (std::size_t i = 1; i < line.size(); ++i) {
        const ScreenPoint a = line[i - 1];
        const ScreenPoint b = line[i];
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        double t0 = 0;
        double t1 = 1;
        const double p[4] = {-dx, dx, -dy, dy};
        const double q[4] = {a.x - r.left, r.right - a.x, a.y - r.top, r.bottom - a.y};
        bool inside = true;
        for (int k = 0; k < 4 && inside; ++k) {
            if (p[k] == 0) {
                inside = q[k] >= 0;
            } else {
                const double t = q[k] / p[k];
                if (p[k] < 0)
                    t0 = std::max(t0, t);
                else
                    t1 = std::min(t1, t);
                inside = t0 <= t1;
            }
        }
        if (!inside) {
            open = false;
            continue;
        }
        const ScreenPoint from{a.x + t0 * dx, a.y + t0 * dy};
        const ScreenPoint to{a.x + t1 * dx, a.y + t1 * dy};
        // A new run starts when the previous edge left the rectangle or this edge enters through a
        // side. Otherwise the clipped edge continues the current run.
        if (!open || t0 > 0) {
            runs.emplace_back();
            runs.back().push_back(from);
        }
        runs.back().push_back(to);
        open = t1 >= 1;
    }
    return runs;
}

namespace {

// One side of the rectangle in Sutherland-Hodgman: keeps what `inside`
// accepts, with `cross` giving where an edge passes the side.
template <typename Inside, typename Cross>
std::vector<ScreenPoint> clipEdge(const std::vector<ScreenPoint>& in, Inside inside, Cross cross)
{
    std::vector<ScreenPoint> out;
    if (in.empty())
        return out;
    out.reserve(in.size() + 4);
    // Starting from the last vertex treats the ring as closed, so the edge from the last vertex to
    // the first is clipped too.
    ScreenPoint prev = in.back();
    bool prevIn = inside(prev);
    for (const ScreenPoint& cur : in) {
        const bool curIn = inside(cur);
        // A crossing is added whenever the side changes, before the current vertex if that vertex
        // is inside.
        if (curIn != prevIn)
            out.push_back(cross(prev, cur));
        if (curIn)
            out.push_back(cur);
        prev = cur;
        prevIn = curIn;
    }
    return out;
}

// Called only when a and b lie on opposite sides of x, so b.x differs from a.x.
ScreenPoint atX(ScreenPoint a, ScreenPoint b, double x)
{
    return {x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)};
}

ScreenPoint atY(ScreenPoint a, ScreenPoint b, double y)
{
    return {a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y};
}

} // namespace

// The four sides are cut one after another: left, right, top, bottom. Fewer than three vertices
// leave nothing to fill, so the result is then empty.
std::vector<ScreenPoint> clipPolygon(const std::vector<ScreenPoint>& ring, const ScreenRect& r)
{
    auto out = clipEdge(
        ring, [&](ScreenPoint p) { return p.x >= r.left; }, [&](ScreenPoint a, ScreenPoint b) { return atX(a, b, r.left); });
    out = clipEdge(
        out, [&](ScreenPoint p) { return p.x <= r.right; }, [&](ScreenPoint a, ScreenPoint b) { return atX(a, b, r.right); });
    out = clipEdge(
        out, [&](ScreenPoint p) { return p.y >= r.top; }, [&](ScreenPoint a, ScreenPoint b) { return atY(a, b, r.top); });
    out = clipEdge(
        out, [&](ScreenPoint p) { return p.y <= r.bottom; },
        [&](ScreenPoint a, ScreenPoint b) { return atY(a, b, r.bottom); });
    if (out.size() < 3)
        out.clear();
    return out;
}

} // namespace fc2gpx

namespace fc2gpx {

// decimals is the smallest count, up to 6, for which step × 10^decimals is whole to 1e-9: step
// 0.25 gives 2 and step 5 gives 0. For example, latitude -45.5 with step 0.5 reads "45.5°S".
std::string graticuleLabel(double degrees, double step, bool longitude)
{
    int decimals = 0;
    while (decimals < 6 && std::abs(step * std::pow(10.0, decimals) - std::round(step * std::pow(10.0, decimals))) > 1e-9)
        ++decimals;
    // Round to the step first so that -0.0 and 1e-15 read as 0.
    const double value = std::round(degrees / step) * step;
    const double shown = std::abs(value);
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, shown);
    std::string label = text;
    label += "\xc2\xb0";
    // A value below half a unit of the last decimal shows as zero and gets no letter. Longitude
    // 180 gets no letter either, since it is both east and west.
    if (shown >= 0.5 * std::pow(10.0, -decimals)) {
        if (longitude)
            label += shown == 180 ? std::string()
                     : value > 0  ? translate("MapGeometry", "E", "compass point: east")
                                  : translate("MapGeometry", "W", "compass point: west");
        else
            label += value > 0 ? translate("MapGeometry", "N", "compass point: north")
                               : translate("MapGeometry", "S", "compass point: south");
    }
    return label;
}

} // namespace fc2gpx
