#pragma once
// One feature to GPX text: a waypoint, a track with one segment per path
// or ring, or one route per path, named from the feature's name field. Works on a feature in
// memory; reading, ordering and writing the file are done elsewhere.

#include <cstddef>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ConversionCounts.h"
#include "GpxOptions.h"
#include "GpxWriter.h"
#include "PassPlan.h"
#include "geometry/Generalize.h"
#include "gislayer/FeatureClass.h"
#include "gislayer/GeometryParts.h"
#include "gislayer/Projection.h"

namespace fc2gpx {

// What the features of one feature class have in common.
struct FeatureRules {
    ClassPass step;         // the pass, and what the class takes part in it as
    double tolerance = 0;   // generalisation, map units of the class
    int nameIndex = -1;     // -1: every name is "not available"
    const Field* nameField = nullptr;
    int descriptionIndex = -1; // -1: no <desc>
    const Field* descriptionField = nullptr;
    std::string symbolLine; // "<sym>...</sym>" with its CR LF, after the name lines of waypoints
    double zToMetres = 1;   // the vertical unit of the class in metres
    std::size_t maxPoints = 0; // of a track segment or a route in this pass; 0: no limit
    std::size_t nameLength = 0; // names are cut to this many characters; 0: no limit
    std::size_t trackPieceLimit = 0; // a track of more points is split; 0: never
    bool mergeTracks = false; // tracks of one name are merged into one (TrackMerger)
    const GpxOptions* options = nullptr;
};

// A long feature's parts are projected and formatted in chunks of this
// many vertices, shared among the threads.
constexpr std::size_t kChunkVertices = 4096;

// The points of one part on their way: generalised, then projected (points
// that could not be projected left out), then formatted.
struct PartPoints {
    std::vector<double> x, y, z; // z only with elevations
    std::size_t n = 0;
    bool withZ = false;
};

// A feature's track to be merged with the others of its name: its name
// text (before it is cut or encoded), its description line, and the points
// of its parts one after another.
struct TrackToMerge {
    std::string name;
    std::string descriptionLine;
    PartPoints points;
    std::vector<std::size_t> segmentPoints;
};

// What converting one feature, or one chunk of a long part, gave.
struct FeatureResult {
    std::string text;
    bool isLong = false;      // a long line, left to be written through at delivery (LongLineWriter)
    ConversionCounts counts;
    int unsupportedCode = -1; // shape type code of a feature that was not written
    std::string failure;      // reason of the first point that could not be projected
    int failureNumber = 0;
    double largestDeviation = 0; // metres, of the segments simplified to the most track points
    std::exception_ptr error; // the feature failed; none of its text is kept
    std::optional<TrackToMerge> merge; // its track, merged at delivery instead of written

    void reset();
};

// Points first..last-1 of a part; false when empty.
struct PartChunk {
    std::size_t first = 0, last = 0;
    explicit operator bool() const { return last > first; }
};

// Each thread has its own: a coordinate transformation is not to be shared
// between threads. Throws GisError when the source system cannot be
// transformed to WGS 84.
class FeatureToGpx {
public:
    FeatureToGpx(const FeatureRules& rules, const OGRSpatialReference& source);
    // A converter of the same rules and transformation for another thread.
    FeatureToGpx(const FeatureRules& rules, const Wgs84Projector& projector);
    const Wgs84Projector& projector() const noexcept { return m_projector; }

    // Never throws: a failure is kept in the result.
    void convert(const OGRFeature& feature, FeatureResult& result);

    // The points of the waypoints among features[0..n-1] projected in one
    // go, far cheaper than one call per point; convert() takes them as it
    // meets these features in this order, until forgetProjected().
    void projectWaypoints(const UniqueFeature* features, std::size_t n);
    void forgetProjected() noexcept;

    // The pieces a long line is written through with (LongLineWriter):
    // the name lines of the feature, ...
    const std::string& nameLines(const OGRFeature& feature, FeatureResult& r);
    // ... each part copied (after which the caller may let the feature's
    // own points go), then generalised, ...
    void loadPart(const OGRSimpleCurve& curve, PartPoints& p);
    void generalize(PartPoints& p);
    // ... its chunks projected, the points that could be projected moved to
    // the chunk's front (their number added to the pass's point count) and,
    // with `text`, formatted into r.text; any thread, each with its own
    // chunks ...
    void convertChunk(PartPoints& p, PartChunk chunk, bool text, FeatureResult& r);
    // ... and, when the part is still above the most points, simplified to
    // them (n points that could be projected; returns the new number) ...
    std::size_t limitPart(PartPoints& p, std::size_t n, FeatureResult& r);
    // ... and written.
    void writePoints(GpxWriter& out, const PartPoints& p, std::size_t first, std::size_t last) const;

    // A name line from a name's text: cut to the name length before
    // `suffix`, encoded; counts a name cut in `counts`.
    std::string nameLineOf(std::string text, std::string_view suffix, ConversionCounts& counts) const;

private:
    void buildNameLine(const OGRFeature& feature, FeatureResult& r, std::string_view suffix = {});
    void appendTextLine(const char* tag, const OGRFeature& feature, int index, const Field* field, bool isName,
                        FeatureResult& r, std::string_view suffix);
    std::size_t projectChunk(PartPoints& p, PartChunk chunk, FeatureResult& r);
    void projectAndFormat(PartPoints& p, PartChunk chunk, bool text, FeatureResult& r);
    void takeText(FeatureResult& r);
    void compactByKeep(double* values, std::size_t n) const;
    void writeWaypoint(const OGRFeature& feature, const OGRPoint& point, FeatureResult& r);
    void writeTrack(const OGRFeature& feature, const OGRGeometry* geometry, FeatureResult& r);
    void writeTrackInPieces(const OGRFeature& feature, const OGRGeometry* geometry, FeatureResult& r);
    // The points of every part gathered in m_track, the size of each in
    // m_segmentPoints.
    void gatherTrack(const OGRGeometry* geometry, FeatureResult& r);
    void keepForMerging(const OGRFeature& feature, const OGRGeometry* geometry, FeatureResult& r);
    void writeRoutes(const OGRFeature& feature, const OGRGeometry& geometry, FeatureResult& r);
    void writePart(const OGRSimpleCurve& curve, FeatureResult& r);
    void noteFailures(std::size_t failed, FeatureResult& r, Wgs84Projector& projector);
    void noteFailures(std::size_t failed, FeatureResult& r) { noteFailures(failed, r, m_projector); }
    // Projects the point of a waypoint; from projectWaypoints() when it is the
    // next one there. Returns the number of points that failed (0 or 1).
    std::size_t projectWaypoint(const OGRFeature& feature, double& x, double& y, Wgs84Projector*& told);

    const FeatureRules& m_rules;
    Wgs84Projector m_projector;
    StringSink m_text;
    GpxWriter m_out;
    std::string m_nameLine;
    LinearParts m_parts;
    PartPoints m_part;
    PartPoints m_track; // every part of a track to be split
    std::vector<std::size_t> m_segmentPoints;
    std::vector<int> m_ok;
    std::vector<double> m_mx, m_my;
    std::string m_value;
    GeneralizeScratch m_scratch;
    // Waypoints projected ahead: their features, the results, the next one.
    std::vector<const OGRFeature*> m_aheadFeatures;
    std::vector<double> m_aheadX, m_aheadY;
    std::vector<int> m_aheadOk;
    std::size_t m_aheadNext = 0;
    // A point that failed among many is projected again on its own, by a
    // transformation that has not met the others, so the reason told for it
    // is the one it gives alone.
    std::unique_ptr<Wgs84Projector> m_alone;
};

} // namespace fc2gpx
