/*
 * Copies what a listing shows of a feature class into a summary, then words its feature count for
 * the user. The count text depends only on the summary's featureCount and countIsEstimate fields.
 */
#include "FeatureClassSummary.h"

#include "locale/Translation.h"

namespace fc2gpx {

FeatureClassSummary summarizeFeatureClass(const FeatureClass& featureClass)
{
    FeatureClassSummary s;
    s.shapeType = featureClass.ShapeType();
    s.geometry = shapeTypeName(s.shapeType);
    s.coordinateSystem = featureClass.spatialReferenceDisplayName();
    s.featureCount = featureClass.featureCount();
    s.countIsEstimate = featureClass.featureCountIsEstimate();
    s.fields = featureClass.GetFields();
    return s;
}

std::string featureCountText(const FeatureClassSummary& summary)
{
    const std::int64_t n = summary.featureCount;
    // A negative count is checked before the estimate flag, so an unknown count is never shown as
    // an estimate.
    if (n < 0)
        return translate("FeatureClassSummary", "? features");
    if (summary.countIsEstimate)
        return n == 1 ? translate("FeatureClassSummary", "about 1 feature (estimate)")
                      : translate("FeatureClassSummary", "about %Ln features (estimate)", nullptr, n);
    // Only n == 1 gets its own text; every other count, zero included, goes through %Ln with n
    // passed as the number.
    return n == 1 ? translate("FeatureClassSummary", "1 feature")
                  : translate("FeatureClassSummary", "%Ln features", nullptr, n);
}

} // namespace fc2gpx
