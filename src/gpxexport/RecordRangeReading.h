#pragma once
// Both threads read: each takes the next range of records, reads it on a
// dataset of its own and converts it; the ranges are delivered in their
// order. What a thread left of a range (past its vertex bound, a long
// line, or all of it when the helper's dataset cannot be opened) is read
// in order at delivery, so the file is the same as when read in one go.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <future>
#include <optional>
#include <vector>

#include "FeatureToGpx.h"
#include "ReadingStrategy.h"
#include "gislayer/GisRuntime.h"

namespace fc2gpx {

// Records first..last-1 of a feature class; empty once all are handed out.
struct RecordRange {
    std::int64_t first = 0, last = 0;
    explicit operator bool() const { return last > first; }
};

// What one thread read of a range of records and made of it.
struct RangeResult {
    struct Converted {
        FeatureResult result;
        std::size_t vertices = 0;
    };
    std::vector<Converted> features; // reused from range to range; the first `count` are this range's
    std::size_t count = 0;
    std::int64_t readUpTo = 0;       // the records from here to the range's end are read at delivery
    FeatureCursor::Damage damage;
    std::vector<GdalMessageCapture::Message> notes;
    std::exception_ptr error;        // reading failed after the features converted
};

class RecordRangeReading : public ReadingStrategy {
public:
    // Whether a class is read this way: a format that reads from any
    // record number, many records, small features, and two cores.
    static bool suits(const FeatureCursor& cursor, const OGRFeature& first);

    // Starts opening the helper thread's dataset.
    RecordRangeReading(FeatureCursor& cursor, ClassDelivery& delivery);
    void run(UniqueFeature first) override;

    // The steps of OrderedBatches.
    RecordRange read();
    std::size_t weigh(const RecordRange&) const { return 1; }
    void addHelper();
    void convert(int thread, RecordRange& range, RangeResult& out);
    void deliver(RecordRange& range, RangeResult& out);
    void batchDone(std::size_t ranges, std::size_t weight);

private:
    FeatureCursor* readerOf(int thread);
    void readInOrder(std::int64_t from, std::int64_t to);
    void deliverRead(OGRFeature& feature, FeatureResult& r, std::size_t vertices);

    FeatureCursor& m_cursor;
    ClassDelivery& m_delivery;
    std::future<std::optional<FeatureCursor>> m_twinOpening; // opened beside the start of the class
    std::optional<FeatureCursor> m_twin; // the helper thread's reader
    bool m_twinTried = false;
    std::int64_t m_nextRecord = 0;
    std::int64_t m_records = 0;          // as the class said when it was opened; the last range is open
    std::int64_t m_rangeRecords = 0;
    std::int64_t m_featuresRead = 0, m_verticesRead = 0; // delivered, for sizing ranges
    std::size_t m_batchFeatures = 0, m_batchVertices = 0;
    FeatureResult m_single;              // a feature read in order at delivery
    std::vector<UniqueFeature> m_rangeFeatures[2]; // of each thread, reused
};

} // namespace fc2gpx
