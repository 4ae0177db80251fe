#pragma once
// Which feature class takes part in which pass, what it announces there,
// and what each of its features becomes: the one place that decides it.
// GPX 1.0 wants every waypoint before the first route and every route
// before the first track, so a conversion makes a pass over the inputs for
// each kind.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ConversionCounts.h"
#include "ConversionInput.h"

class OGRGeometry;

namespace fc2gpx {

enum class ConversionPass { Waypoints, Routes, Tracks };

// One feature class in one pass.
struct ClassPass {
    std::size_t input = 0; // its place among the inputs
    ConversionPass pass = ConversionPass::Tracks;
    bool mixed = false;    // the class has no single geometry type
    bool routes = false;   // its polylines are written as routes
    bool announce = true;  // class-level problems, and features of a kind this pass cannot write, are told here
    bool last = true;      // its last pass: what was found in all of them is told after it

    // The counters of this pass's points and of its simplified lines.
    std::int64_t ConversionCounts::*points() const noexcept
    {
        return pass == ConversionPass::Routes ? &ConversionCounts::routePoints : &ConversionCounts::trackPoints;
    }
    std::int64_t ConversionCounts::*simplified() const noexcept
    {
        return pass == ConversionPass::Routes ? &ConversionCounts::routesSimplified
                                              : &ConversionCounts::segmentsSimplified;
    }
};

// What a feature becomes in a pass.
enum class FeatureOutcome {
    Nothing,         // another pass writes it, or it is not told
    Waypoint,
    Routes,          // one route per path
    Track,           // one segment per path or ring
    TrackWithoutSegments,
    LongLine,        // routes or a track written through part by part
    WithoutGeometry, // counted, nothing written
    Unsupported,     // a kind the class cannot write, told by its shape type
};

// A track feature of more vertices than this is not converted whole into
// text: it is written through to the output part by part.
constexpr std::size_t kLongFeatureVertices = std::size_t(1) << 16;

// A line or polygon geometry without curves of more than kLongFeatureVertices.
bool isLongTrack(const OGRGeometry& geometry);

FeatureOutcome outcomeOf(const ClassPass& step, const OGRGeometry* geometry);

// The passes of a sequence of inputs, in the order they are made: every
// input's waypoint pass, then the route passes, then the track passes.
class PassPlan {
public:
    explicit PassPlan(const ConversionInputs& inputs);
    const std::vector<ClassPass>& steps() const noexcept { return m_steps; }

private:
    std::vector<ClassPass> m_steps;
};

} // namespace fc2gpx
