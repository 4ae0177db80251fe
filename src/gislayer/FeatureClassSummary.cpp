#include "FeatureClassSummary.h"

namespace fc2gpx {

FeatureClassSummary summarizeFeatureClass(const FeatureClass& featureClass)
{
    FeatureClassSummary s;
    s.shapeType = featureClass.ShapeType();
    s.geometry = shapeTypeName(s.shapeType);
    s.coordinateSystem = featureClass.SpatialReferenceName();
    s.featureCount = featureClass.featureCount();
    s.countIsEstimate = featureClass.featureCountIsEstimate();
    s.fields = featureClass.GetFields();
    return s;
}

std::string featureCountText(const FeatureClassSummary& summary)
{
    const std::int64_t n = summary.featureCount;
    if (n < 0)
        return "? features";
    const std::string count = std::to_string(n) + (n == 1 ? " feature" : " features");
    return summary.countIsEstimate ? "about " + count + " (estimate)" : count;
}

} // namespace fc2gpx
