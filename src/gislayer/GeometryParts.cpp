/*
 * Splits line and polygon geometries into their simple paths and rings, and counts vertices.
 * collectParts walks a geometry once, descending into multi-geometries, and serves both the
 * mutable simpleParts and the const LinearParts::of. When a geometry has curves, LinearParts::of
 * falls back on GDAL's linear approximation and keeps that approximation until its next call, so
 * the pointers it returns stay valid only that long.
 */
#include "GeometryParts.h"

namespace fc2gpx {

namespace {

// Appends to `parts` without clearing it. Curve is deduced as const OGRSimpleCurve when Geometry
// is const, so one body serves both callers.
template <class Geometry, class Curve>
bool collectParts(Geometry& geometry, std::vector<Curve*>& parts)
{
    switch (wkbFlatten(geometry.getGeometryType())) {
    case wkbLineString:
        parts.push_back(geometry.toLineString());
        return true;
    case wkbPolygon: {
        auto* polygon = geometry.toPolygon();
        // An empty polygon has no exterior ring: it adds nothing here and still counts as handled.
        if (auto* exterior = polygon->getExteriorRing())
            parts.push_back(exterior);
        for (int i = 0; i < polygon->getNumInteriorRings(); ++i)
            parts.push_back(polygon->getInteriorRing(i));
        return true;
    }
    case wkbMultiLineString:
    case wkbMultiPolygon: {
        auto* collection = geometry.toGeometryCollection();
        for (int i = 0; i < collection->getNumGeometries(); ++i)
            collectParts(*collection->getGeometryRef(i), parts);
        return true;
    }
    default:
        return false;
    }
}

} // namespace

std::size_t vertexCount(const OGRGeometry* g)
{
    if (!g)
        return 0;
    switch (wkbFlatten(g->getGeometryType())) {
    case wkbLineString:
        return static_cast<std::size_t>(g->toLineString()->getNumPoints());
    case wkbPolygon: {
        std::size_t n = 0;
        for (const OGRLinearRing* ring : *g->toPolygon())
            n += static_cast<std::size_t>(ring->getNumPoints());
        return n;
    }
    case wkbMultiLineString:
    case wkbMultiPolygon:
    case wkbGeometryCollection: {
        std::size_t n = 0;
        for (const OGRGeometry* part : *g->toGeometryCollection())
            n += vertexCount(part);
        return n;
    }
    default:
        // Points and curve types such as circular strings count as 1. A multi-line of two 3-point
        // paths gives 6.
        return 1;
    }
}

bool simpleParts(OGRGeometry& geometry, std::vector<OGRSimpleCurve*>& parts)
{
    return collectParts(geometry, parts);
}

const std::vector<const OGRSimpleCurve*>& LinearParts::of(const OGRGeometry& geometry)
{
    m_parts.clear();
    // Frees the previous call's approximation, so pointers returned before no longer point into
    // live geometry.
    m_linear.reset();
    if (collectParts(geometry, m_parts))
        return m_parts;
    // Curves, compound curves and curve polygons: their linear
    // approximation.
    m_parts.clear();
    if (!geometry.hasCurveGeometry())
        return m_parts;
    m_linear.reset(geometry.getLinearGeometry());
    // Taken only when the approximation has lost every curve: a compound curve becomes a line
    // string and gives one part. A result that still holds curves gives no parts.
    if (m_linear && !m_linear->hasCurveGeometry() && collectParts(*m_linear, m_parts))
        return m_parts;
    m_parts.clear();
    return m_parts;
}

} // namespace fc2gpx
