#pragma once
// Conversion of one feature class into GPX waypoints or tracks: the checks
// and messages that concern the class as a whole. The features themselves
// are converted by FeatureToGpx, in order, on two cores (OrderedBatches).

#include <stdexcept>
#include <string>

#include "ConversionCounts.h"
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

// What the conversion of one file shares from class to class.
struct ConversionContext {
    Reporter& reporter;
    const GpxOptions& options;
    ConversionCounts counts{};
    Progress progress{};
};

// Converts what the cursor delivers: waypoints in the waypoint pass (point
// classes, and the point features of classes of mixed geometry), tracks in
// the track pass. Problems are reported through the context's reporter and
// never end the run: the routine returns normally. `announce` says that
// class-level problems (missing projection, unsupported kinds) are to be
// reported in this pass. Only OutputError and ConversionCancelled escape.
void fetureClassToGPX(FeatureCursor& cursor, GpxWriter& stream, const std::string& currentTagField,
                      ConversionPass pass, bool announce, ConversionContext& context);

} // namespace fc2gpx
