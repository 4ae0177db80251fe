#pragma once
// Conversion of one feature class into GPX waypoints or tracks: the checks
// and messages that concern the class as a whole. The features themselves
// are converted by FeatureToGpx, in order, on two cores (OrderedBatches).

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "ConversionCounts.h"
#include "ConversionInput.h"
#include "FeatureToGpx.h"
#include "GpxOptions.h"
#include "GpxWriter.h"
#include "Reporter.h"
#include "gislayer/FeatureClass.h"

namespace fc2gpx {

// The user asked to stop (Reporter::progress returned false).
class ConversionCancelled : public std::runtime_error {
public:
    ConversionCancelled() : std::runtime_error("the conversion was cancelled") {}
};

// What is told about a feature class once its last pass is done: a class
// of mixed geometry gathers it over both of its passes.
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
    Progress progress{};
    std::map<const FeatureClass*, ClassFindings> pending{}; // classes between their passes
};

// Converts what the cursor delivers: waypoints in the waypoint pass (point
// classes, and the point features of classes of mixed geometry), tracks in
// the track pass. Problems are reported through the context's reporter and
// never end the run: the routine returns normally. `announce` says that
// class-level problems (missing projection, unsupported kinds) are to be
// reported in this pass. Only OutputError and ConversionCancelled escape.
// `input` names the name field (and description field) of the class.
void fetureClassToGPX(FeatureCursor& cursor, GpxWriter& stream, const ConversionInput& input, ConversionPass pass,
                      bool announce, ConversionContext& context);

} // namespace fc2gpx
