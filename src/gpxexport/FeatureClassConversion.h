#pragma once
// Conversion of one feature class in one pass: the checks of the class and
// the choice of how its features are read. The features themselves are
// converted by FeatureToGpx, in order, on two cores (ReadingStrategy).

#include <map>
#include <string>
#include <vector>

#include "ConversionCounts.h"
#include "ConversionInput.h"
#include "ConversionProgress.h"
#include "GpxOptions.h"
#include "GpxWriter.h"
#include "PassPlan.h"
#include "Reporter.h"
#include "gislayer/FeatureClass.h"

namespace fc2gpx {

// What is told about a feature class once its last pass is done: a class
// of mixed geometry gathers it over its passes.
struct ClassFindings {
    std::int64_t pointsLeftOut = 0;
    std::string failure; // why the first point could not be projected
    int failureNumber = 0;
    std::map<int, std::int64_t> unsupported; // shape type code -> features
    std::int64_t damaged = 0;                // records that could not be read
    std::string damage;
    int damageNumber = 0;
    std::vector<std::string> gdalNotes; // each told once
    std::size_t gdalNotesDropped = 0;
};

// What the conversion of one file shares from class to class.
struct ConversionContext {
    Reporter& reporter;
    const GpxOptions& options;
    ConversionCounts counts{};
    std::vector<ConversionCounts> inputCounts{}; // of each input, in their order
    std::vector<ClassFindings> findings{};       // of each input, until its last pass is told
    Progress progress{};
};

// Converts what the cursor delivers in the pass `step` names: waypoints in
// the waypoint pass (point classes, and the point features of classes of
// mixed geometry), routes in the route pass, tracks in the track pass.
// Problems are reported through the context's reporter and never end the
// run: the routine returns normally. Only OutputError, ResourceExhausted,
// std::bad_alloc and ConversionCancelled escape. `input` names the name
// field (and description field) of the class.
void fetureClassToGPX(FeatureCursor& cursor, GpxWriter& stream, const ConversionInput& input, const ClassPass& step,
                      ConversionContext& context);

} // namespace fc2gpx
