#pragma once
// Conversion of one feature class into GPX waypoints or tracks.

#include <cstdint>
#include <stdexcept>
#include <string>

#include "GpxWriter.h"
#include "RegionalSettings.h"
#include "Reporter.h"
#include "gislayer/FeatureClass.h"

namespace fc2gpx {

// The user asked to stop (Reporter::progress returned false).
class ConversionCancelled : public std::runtime_error {
public:
    ConversionCancelled() : std::runtime_error("the conversion was cancelled") {}
};

// GPX 1.0 wants every waypoint before the first track, so a conversion
// makes two passes over the list.
enum class ConversionPass { Waypoints, Tracks };

struct ConversionCounts {
    std::int64_t featuresRead = 0;
    std::int64_t waypoints = 0;
    std::int64_t tracks = 0;
    std::int64_t trackPoints = 0;
    std::int64_t pointsLeftOut = 0;       // could not be projected
    std::int64_t withoutGeometry = 0;     // null or empty geometry, no waypoint
    std::int64_t unsupportedFeatures = 0; // a geometry kind that is neither
};

struct ConversionContext {
    Reporter& reporter;
    const RegionalSettings& regional;
    ConversionCounts counts{};
    Progress progress{};
    std::size_t messagesShown = 0; // warnings given during the run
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
