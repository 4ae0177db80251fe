#pragma once
// One item of a conversion: a feature class, the field that names each
// waypoint, route or track written for it, and how it is written. A conversion takes a plain sequence of
// these, so that it can run over a copy of a list on another thread.

#include <memory>
#include <string>
#include <vector>

#include "gislayer/FeatureClass.h"

namespace fc2gpx {

struct ConversionInput {
    std::shared_ptr<const FeatureClass> featureClass;
    std::string nameField; // no such field: every name reads "not available"
    std::string descriptionField; // empty: no <desc>
    std::string symbol; // <sym> of its waypoints (UTF-8); empty: none
    bool routes = false; // its polylines as routes instead of tracks
    bool mergeTracks = false; // its tracks of one name as one track (TrackMerger)
};

using ConversionInputs = std::vector<ConversionInput>;

} // namespace fc2gpx
