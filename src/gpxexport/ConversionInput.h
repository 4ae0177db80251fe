#pragma once
// One item of a conversion: a feature class and the field that names each
// waypoint or track written for it. A conversion takes a plain sequence of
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
};

using ConversionInputs = std::vector<ConversionInput>;

} // namespace fc2gpx
