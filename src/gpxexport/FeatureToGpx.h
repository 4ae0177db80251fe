#pragma once
// One feature to GPX text: a waypoint, or a track with one segment per path
// or ring, named from the feature's name field. Works on a feature in
// memory; reading, ordering and writing the file are done elsewhere.

#include <exception>
#include <string>
#include <vector>

#include "ConversionCounts.h"
#include "GpxOptions.h"
#include "GpxWriter.h"
#include "gislayer/FeatureClass.h"
#include "gislayer/Generalize.h"
#include "gislayer/Projection.h"

namespace fc2gpx {

// GPX 1.0 wants every waypoint before the first track, so a conversion
// makes two passes over the list.
enum class ConversionPass { Waypoints, Tracks };

// What the features of one feature class have in common.
struct FeatureRules {
    ConversionPass pass = ConversionPass::Tracks;
    bool announce = true;   // note features of a kind this pass cannot write
    bool mixed = false;     // the class has no single geometry type
    double tolerance = 0;   // generalisation, map units of the class
    int nameIndex = -1;     // -1: every name is "not available"
    const Field* nameField = nullptr;
    int descriptionIndex = -1; // -1: no <desc>
    const Field* descriptionField = nullptr;
    double zToMetres = 1;   // the vertical unit of the class in metres
    const GpxOptions* options = nullptr;
};

// What converting one feature gave.
struct FeatureResult {
    std::string text;
    ConversionCounts counts;
    int unsupportedCode = -1; // shape type code of a feature that was not written
    std::string failure;      // reason of the first point that could not be projected
    int failureNumber = 0;
    double largestDeviation = 0; // metres, of the segments simplified to the most track points
    std::exception_ptr error; // the feature failed; none of its text is kept

    void reset();
};

// Each thread has its own: a coordinate transformation is not to be shared
// between threads. Throws GisError when the source system cannot be
// transformed to WGS 84.
class FeatureToGpx {
public:
    FeatureToGpx(const FeatureRules& rules, const OGRSpatialReference& source);

    // Never throws: a failure is kept in the result.
    void convert(const OGRFeature& feature, FeatureResult& result);

private:
    void buildNameLine(const OGRFeature& feature, FeatureResult& r);
    void appendTextLine(const char* tag, const OGRFeature& feature, int index, const Field* field, bool isName,
                        FeatureResult& r);
    std::size_t limitPoints(std::size_t n, FeatureResult& r);
    void compactByKeep(double* values, std::size_t n) const;
    void writeWaypoint(const OGRFeature& feature, const OGRPoint& point, FeatureResult& r);
    void writeTrack(const OGRFeature& feature, const OGRGeometry* geometry, FeatureResult& r);
    void writeParts(const OGRGeometry& geometry, FeatureResult& r);
    void writePart(const OGRSimpleCurve& curve, FeatureResult& r);
    void noteFailures(std::size_t failed, FeatureResult& r);

    const FeatureRules& m_rules;
    Wgs84Projector m_projector;
    StringSink m_text;
    GpxWriter m_out;
    std::string m_nameLine;
    std::vector<double> m_x, m_y;
    std::vector<int> m_ok;
    std::vector<double> m_z, m_mx, m_my;
    std::string m_value;
    GeneralizeScratch m_scratch;
};

} // namespace fc2gpx
