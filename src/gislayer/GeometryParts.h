#pragma once
// The paths and rings of OGR geometries, and how many vertices they hold.

#include <cstddef>
#include <vector>

#include <ogr_geometry.h>

#include "GdalHandles.h"

namespace fc2gpx {

// The number of vertices of a geometry (1 for a point or a curve), to bound
// the size of a batch and to tell long features.
std::size_t vertexCount(const OGRGeometry* g);

// The paths and rings of a line or polygon geometry without curves, one per
// path of a polyline and per ring of a polygon (holes are rings like any
// other), in the order the geometry holds them; false for any other
// geometry.
bool simpleParts(OGRGeometry& geometry, std::vector<OGRSimpleCurve*>& parts);

// The paths and rings of a geometry, curves by their linear approximation,
// which it holds until the next call.
class LinearParts {
public:
    const std::vector<const OGRSimpleCurve*>& of(const OGRGeometry& geometry);

private:
    std::vector<const OGRSimpleCurve*> m_parts;
    UniqueGeometry m_linear; // holds the parts of a curve geometry
};

} // namespace fc2gpx
