#include "PassPlan.h"

#include "gislayer/FeatureClass.h"
#include "gislayer/GeometryParts.h"

namespace fc2gpx {

namespace {

constexpr ConversionPass kPasses[] = {ConversionPass::Waypoints, ConversionPass::Routes, ConversionPass::Tracks};

// Point classes give waypoints, polyline classes routes when asked for;
// every other class is looked at in the track pass, where unsupported
// kinds are reported. Classes of mixed geometry take part in each pass
// that writes a kind they may hold.
bool takesPart(int shapeType, bool routes, ConversionPass pass)
{
    switch (pass) {
    case ConversionPass::Waypoints:
        return shapeType == kShapePoint || shapeType == kShapeMixed;
    case ConversionPass::Routes:
        return routes && (shapeType == kShapePolyline || shapeType == kShapeMixed);
    case ConversionPass::Tracks:
        break;
    }
    return shapeType != kShapePoint && !(routes && shapeType == kShapePolyline);
}

} // namespace

bool isLongTrack(const OGRGeometry& geometry)
{
    switch (wkbFlatten(geometry.getGeometryType())) {
    case wkbLineString:
    case wkbPolygon:
    case wkbMultiLineString:
    case wkbMultiPolygon:
        return vertexCount(&geometry) > kLongFeatureVertices;
    default:
        return false;
    }
}

PassPlan::PassPlan(const ConversionInputs& inputs)
{
    for (ConversionPass pass : kPasses)
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            const int shape = inputs[i].featureClass->ShapeType();
            if (!takesPart(shape, inputs[i].routes, pass))
                continue;
            ClassPass step;
            step.input = i;
            step.pass = pass;
            step.mixed = shape == kShapeMixed;
            step.routes = inputs[i].routes;
            // A class of mixed geometry tells its class-level problems in
            // its first pass, the waypoints, and what its features gave
            // after its last, the tracks.
            step.announce = pass == ConversionPass::Waypoints || !step.mixed;
            step.last = !step.mixed || pass == ConversionPass::Tracks;
            m_steps.push_back(step);
        }
}

FeatureOutcome outcomeOf(const ClassPass& step, const OGRGeometry* g)
{
    // An empty geometry still has its kind: an empty line or polygon is a
    // track without segments, an empty point gives no waypoint. Only a
    // feature without any geometry has no kind.
    const bool empty = !g || g->IsEmpty();
    const int kind = g ? shapeTypeCode(g->getGeometryType()) : -1;
    const bool isPoint = kind == kShapePoint;
    const bool isTrack = kind == kShapePolyline || kind == kShapePolygon;
    const FeatureOutcome unsupported = step.announce ? FeatureOutcome::Unsupported : FeatureOutcome::Nothing;

    switch (step.pass) {
    case ConversionPass::Waypoints:
        if (isPoint && !empty)
            return FeatureOutcome::Waypoint;
        if (isPoint || !g)
            return FeatureOutcome::WithoutGeometry; // counted in this pass, the first a class takes part in
        return step.mixed && isTrack ? FeatureOutcome::Nothing : unsupported;
    case ConversionPass::Routes: {
        // One route per path: a line without paths gives none.
        const bool isLine = kind == kShapePolyline;
        if (isLine && !empty)
            return isLongTrack(*g) ? FeatureOutcome::LongLine : FeatureOutcome::Routes;
        if (isLine || (!g && !step.mixed))
            return FeatureOutcome::WithoutGeometry;
        return step.mixed ? FeatureOutcome::Nothing : unsupported;
    }
    case ConversionPass::Tracks:
        break;
    }
    if (step.routes && kind == kShapePolyline)
        return FeatureOutcome::Nothing; // a line of a class of mixed geometry went out in the route pass
    if (!g) {
        // In a line or polygon class a feature without geometry is a track
        // without segments; in a class of mixed geometry it has no kind,
        // and was counted in the waypoint pass.
        return step.mixed ? FeatureOutcome::Nothing : FeatureOutcome::TrackWithoutSegments;
    }
    if (isTrack && !empty)
        return isLongTrack(*g) ? FeatureOutcome::LongLine : FeatureOutcome::Track;
    if (isTrack)
        return FeatureOutcome::TrackWithoutSegments;
    return step.mixed && isPoint ? FeatureOutcome::Nothing : unsupported;
}

} // namespace fc2gpx
