#pragma once
// The geometry of the map view, free of any window: map units, the view's
// transformation to the screen, zoom, pan and fit, clipping to the screen
// and the handling of the antimeridian.
//
// Map units: x is the longitude in degrees, y the spherical Mercator
// northing scaled to degrees, so that the world is the square from -180 to
// 180 on both axes (latitudes beyond +-85.05 degrees are held at the edge).

#include <string>
#include <vector>

namespace fc2gpx {

struct LonLat {
    double lon = 0;
    double lat = 0;
    bool operator==(const LonLat&) const = default;
};

struct MapPoint {
    double x = 0;
    double y = 0;
    bool operator==(const MapPoint&) const = default;
};

// Screen pixels: x to the right, y downwards, origin at the top left.
struct ScreenPoint {
    double x = 0;
    double y = 0;
    bool operator==(const ScreenPoint&) const = default;
};

struct MapRect {
    double minX = 1;
    double minY = 1;
    double maxX = -1;
    double maxY = -1; // empty until something is added

    bool isEmpty() const noexcept { return minX > maxX || minY > maxY; }
    void add(MapPoint p) noexcept;
    void add(const MapRect& r) noexcept;
    bool intersects(const MapRect& r) const noexcept;
    bool contains(MapPoint p) const noexcept;
    MapRect expanded(double by) const noexcept;
};

// The latitude where Mercator's square world ends.
inline constexpr double kMercatorLatitudeLimit = 85.0511287798066;

MapPoint toMap(LonLat p) noexcept;
LonLat toLonLat(MapPoint p) noexcept;

// What the window shows: the map point at the middle of the window and the
// scale in pixels per map unit.
struct Viewport {
    double width = 0; // pixels
    double height = 0;
    MapPoint center;
    double scale = 1;

    ScreenPoint toScreen(MapPoint p) const noexcept
    {
        return {(p.x - center.x) * scale + width / 2, (center.y - p.y) * scale + height / 2};
    }
    MapPoint toMap(ScreenPoint s) const noexcept
    {
        return {center.x + (s.x - width / 2) / scale, center.y - (s.y - height / 2) / scale};
    }
    MapRect visibleRect() const noexcept;
    bool operator==(const Viewport&) const = default;
};

// Closest and farthest zoom: the whole world in half the window at most;
// about a decimetre a pixel at least.
double minimumScale(double width, double height) noexcept;
inline constexpr double kMaximumScale = 1e6;

// The view held to the zoom limits, its centre inside the world.
Viewport clampView(Viewport v) noexcept;
// `extent` in the middle of a window of the given size, `margin` pixels
// left free at each side. An empty extent gives the whole world; a single
// point or a tiny extent is shown at a street-level scale.
Viewport fitView(const MapRect& extent, double width, double height, double margin = 20) noexcept;
// Zooms by `factor` keeping the map point under `anchor` where it is.
Viewport zoomAbout(const Viewport& v, ScreenPoint anchor, double factor) noexcept;
// Moves the map with the pointer: by dx, dy pixels.
Viewport panBy(const Viewport& v, double dx, double dy) noexcept;
// The same view in a window of another size, its centre kept.
Viewport resized(const Viewport& v, double width, double height) noexcept;

// Graticule step in degrees for a scale: the smallest of a fixed series of
// round steps that puts lines at least `minimumSpacing` pixels apart.
double graticuleStep(double scale, double minimumSpacing = 80) noexcept;

// A path split where it crosses the antimeridian, so that no piece runs
// across the whole world: an edge whose longitudes differ by more than 180
// degrees is taken to cross the antimeridian, and the pieces end and begin
// on it (longitude 180 or -180) at the interpolated latitude.
std::vector<std::vector<LonLat>> splitAtAntimeridian(const std::vector<LonLat>& path);

// A ring with continuous longitudes (which may then lie beyond +-180). A
// ring that goes once around a pole is closed along the Mercator edge on
// that pole's side, so that it can be filled.
std::vector<LonLat> unwrapRing(const std::vector<LonLat>& ring);

// The runs of a polyline inside a rectangle (Liang-Barsky on each edge).
struct ScreenRect {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};
std::vector<std::vector<ScreenPoint>> clipPolyline(const std::vector<ScreenPoint>& line, const ScreenRect& r);
// A polygon cut to a rectangle (Sutherland-Hodgman); empty when outside.
std::vector<ScreenPoint> clipPolygon(const std::vector<ScreenPoint>& ring, const ScreenRect& r);

} // namespace fc2gpx

namespace fc2gpx {

// A graticule label for a longitude or latitude that is a multiple of
// `step`: "0°", "10°E", "45.5°S", with as many decimals as the step needs.
std::string graticuleLabel(double degrees, double step, bool longitude);

} // namespace fc2gpx
