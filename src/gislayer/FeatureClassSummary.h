#pragma once
// What a listing of feature classes shows of each: its geometry, its
// coordinate system, its number of features and its fields, all read
// without going through the features.

#include <cstdint>
#include <string>
#include <vector>

#include "FeatureClass.h"

namespace fc2gpx {

struct FeatureClassSummary {
    int shapeType = -1;
    std::string geometry;         // "point", "polyline", ...
    std::string coordinateSystem; // its name for the user, "Unknown" when undefined
    std::int64_t featureCount = -1; // -1: not known without reading them all
    bool countIsEstimate = false;   // the source's estimate (a database's statistics)
    std::vector<Field> fields;
};

FeatureClassSummary summarizeFeatureClass(const FeatureClass& featureClass);

// "1 feature", "12 features", "about 12 features (estimate)", "? features".
std::string featureCountText(const FeatureClassSummary& summary);

} // namespace fc2gpx
