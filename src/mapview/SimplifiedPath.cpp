#include "SimplifiedPath.h"

namespace fc2gpx {

std::vector<MapPoint> radialSimplify(const std::vector<MapPoint>& points, double tolerance)
{
    if (points.size() <= 2)
        return points;
    std::vector<MapPoint> out;
    out.push_back(points.front());
    const double tol2 = tolerance * tolerance;
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        const double dx = points[i].x - out.back().x;
        const double dy = points[i].y - out.back().y;
        if (dx * dx + dy * dy >= tol2)
            out.push_back(points[i]);
    }
    out.push_back(points.back());
    return out;
}

namespace {

// How many vertices radialSimplify would keep, without keeping them.
std::size_t radialCount(const std::vector<MapPoint>& points, double tolerance)
{
    if (points.size() <= 2)
        return points.size();
    std::size_t kept = 2;
    MapPoint last = points.front();
    const double tol2 = tolerance * tolerance;
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        const double dx = points[i].x - last.x;
        const double dy = points[i].y - last.y;
        if (dx * dx + dy * dy >= tol2) {
            last = points[i];
            ++kept;
        }
    }
    return kept;
}

// Tolerances double from about a millimetre to a quarter of the world.
constexpr double kFinestTolerance = 1.0 / (1 << 26);
constexpr double kCoarsestTolerance = 90;

} // namespace

SimplifiedPath::SimplifiedPath(std::vector<MapPoint> points)
{
    for (const MapPoint& p : points)
        m_bounds.add(p);
    m_levels.push_back({0, std::move(points)});
    // A copy is kept only where it has at most half the vertices of the
    // last one kept: the copies together hold at most as many vertices as
    // the path, and the copy drawn has at most twice the vertices that its
    // tolerance needs.
    for (double tol = kFinestTolerance; tol <= kCoarsestTolerance && m_levels.back().points.size() > 2; tol *= 2) {
        if (radialCount(m_levels.back().points, tol) * 2 <= m_levels.back().points.size())
            m_levels.push_back({tol, radialSimplify(m_levels.back().points, tol)});
    }
}

const std::vector<MapPoint>& SimplifiedPath::forTolerance(double tolerance) const noexcept
{
    std::size_t i = 0;
    while (i + 1 < m_levels.size() && m_levels[i + 1].tolerance <= tolerance)
        ++i;
    return m_levels[i].points;
}

std::size_t SimplifiedPath::storedVertices() const noexcept
{
    std::size_t n = 0;
    for (const Level& l : m_levels)
        n += l.points.size();
    return n;
}

} // namespace fc2gpx
