#pragma once
// Where the converted features of one feature class go, in reading order,
// whichever way they were read: into the file, into the class's counts and
// findings, and into the progress of the run. Holds the converters, one
// per thread.

#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FeatureClassConversion.h"
#include "FeatureToGpx.h"
#include "TrackMerger.h"
#include "gislayer/GisRuntime.h"

namespace fc2gpx {

class ClassDelivery {
public:
    ClassDelivery(const FeatureClass& fc, GpxWriter& stream, ConversionContext& ctx, const FeatureRules& rules);

    const FeatureClass& featureClass() const noexcept { return m_fc; }
    const FeatureRules& rules() const noexcept { return m_rules; }
    GpxWriter& stream() noexcept { return m_stream; }

    // The converter of the calling thread; throws GisError when the class's
    // system cannot be transformed to WGS 84.
    void addFirstConverter();
    // The helper thread's, sharing the first one's transformation.
    void addConverter();
    FeatureToGpx& converter(int thread) { return *m_converters[static_cast<std::size_t>(thread)]; }

    // Whether only a ballpark datum shift is known is searched for beside
    // the start of the class, and told once, as soon as it is asked for.
    void searchBallpark();
    void tellBallpark();

    // A converted feature: its text written, what it gave added up; a long
    // line is written through from the feature itself.
    void deliver(OGRFeature& feature, FeatureResult& r);
    void deliver(FeatureResult& r);
    // After each batch: features and vertices delivered in it. Tells the
    // progress; throws ConversionCancelled when the user cancels.
    void batchDone(std::int64_t features, std::int64_t vertices);
    // The tracks kept for merging, once every feature is delivered.
    void writeMergedTracks();
    // Vertices of a long line, as its chunks are written.
    void advance(std::size_t vertices);

    // Records that could not be read, told with the rest of the findings.
    FeatureCursor::Damage& damage() noexcept { return m_damage; }

    void warn(const std::string& text);
    // Adds what this pass found to the class's findings; tells them and the
    // simplified lines after the class's last pass.
    void reportAfterwards(const GdalMessageCapture& gdal, FeatureCursor& cursor, ClassFindings& findings);

private:
    void report(const ClassFindings& f);

    const FeatureClass& m_fc;
    GpxWriter& m_stream;
    ConversionContext& m_ctx;
    const FeatureRules& m_rules;
    std::vector<std::unique_ptr<FeatureToGpx>> m_converters; // one per thread
    std::future<bool> m_ballpark;
    ConversionCounts m_counts;
    double m_largestDeviation = 0;
    std::string m_failure;
    int m_failureNumber = 0;
    std::map<int, std::int64_t> m_unsupported;
    std::int64_t m_longVertices = 0; // of long lines written, counted in progress already
    FeatureCursor::Damage m_damage;  // records skipped, when they are read by record number
    std::optional<TrackMerger> m_merger; // with --merge-tracks
};

} // namespace fc2gpx
