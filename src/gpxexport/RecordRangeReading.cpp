#include "RecordRangeReading.h"

#include <algorithm>
#include <limits>
#include <thread>
#include <utility>

#include "ClassDelivery.h"
#include "OrderedBatches.h"

namespace fc2gpx {

namespace {

// A class of this many records or more, in a format that reads from any
// record number, is read on both threads, each its own ranges of records,
// when its features are small (points, short lines): reading them takes
// longer than converting them. Larger features are read on one thread
// while both convert.
constexpr std::int64_t kRecordsReadSideBySide = 4096;
constexpr std::size_t kSmallFeatureVertices = 16;
// A range holds about this many vertices, at most 1024 records, and ends
// early past twice as many: memory stays flat on any data.
constexpr std::int64_t kRangeVertices = 16384;
constexpr std::int64_t kRangeMostRecords = 1024;
constexpr std::int64_t kRangeFewestRecords = 16;
constexpr std::size_t kRangesPerBatch = 4;

} // namespace

bool RecordRangeReading::suits(const FeatureCursor& cursor, const OGRFeature& first)
{
    return cursor.readsByRecordNumber() && cursor.FeatureClassOf().knownFeatureCount() >= kRecordsReadSideBySide &&
           vertexCount(first.GetGeometryRef()) <= kSmallFeatureVertices && std::thread::hardware_concurrency() > 1;
}

RecordRangeReading::RecordRangeReading(FeatureCursor& cursor, ClassDelivery& delivery)
    : m_cursor(cursor), m_delivery(delivery)
{
    m_twinOpening = std::async(std::launch::async, [&cursor]() -> std::optional<FeatureCursor> {
        GdalMessageCapture quiet; // told already when the class was opened
        try {
            return cursor.twin();
        } catch (const std::exception&) {
            return std::nullopt; // its ranges are read at delivery instead
        }
    });
}

void RecordRangeReading::run(UniqueFeature first)
{
    m_delivery.damage() = m_cursor.takeDamage(); // records skipped before the first feature
    m_records = m_delivery.featureClass().knownFeatureCount();
    m_nextRecord = first->GetFID() + 1;
    const std::size_t firstVertices = vertexCount(first->GetGeometryRef());
    m_rangeRecords = std::clamp<std::int64_t>(
        kRangeVertices / std::max<std::int64_t>(1, static_cast<std::int64_t>(firstVertices)), kRangeFewestRecords,
        kRangeMostRecords);
    m_delivery.converter(0).convert(*first, m_single);
    m_delivery.tellBallpark();
    deliverRead(*first, m_single, firstVertices);
    first.reset();

    BatchLimits limits;
    limits.maxItems = kRangesPerBatch;
    limits.maxWeight = limits.maxItems;
    limits.minShared = 2;
    limits.grab = 1;
    OrderedBatches<RecordRange, RangeResult> ranges(limits);
    ranges.run(read(), *this);
    m_delivery.damage().add(m_cursor.takeDamage());
}

RecordRange RecordRangeReading::read()
{
    if (m_nextRecord < 0)
        return {};
    RecordRange range{m_nextRecord, m_nextRecord + m_rangeRecords};
    if (range.last >= m_records) {
        // The last range reads to the end, whatever the count said.
        range.last = std::numeric_limits<std::int64_t>::max();
        m_nextRecord = -1;
    } else {
        m_nextRecord = range.last;
    }
    return range;
}

void RecordRangeReading::addHelper() { m_delivery.addConverter(); }

FeatureCursor* RecordRangeReading::readerOf(int thread)
{
    if (thread == 0)
        return &m_cursor;
    if (!m_twinTried) {
        m_twinTried = true;
        m_twin = m_twinOpening.get();
    }
    return m_twin ? &*m_twin : nullptr;
}

void RecordRangeReading::convert(int thread, RecordRange& range, RangeResult& out)
{
    out.count = 0;
    out.readUpTo = range.first;
    out.damage = {};
    out.notes.clear();
    out.error = nullptr;
    FeatureCursor* reader = readerOf(thread);
    if (!reader)
        return;
    FeatureToGpx& converter = m_delivery.converter(thread);
    std::vector<UniqueFeature>& features = m_rangeFeatures[thread];
    // All of them: a range is bounded, and what is kept is judged at delivery.
    GdalMessageCapture capture(std::numeric_limits<std::size_t>::max());
    // The features first, then their conversion, their waypoints projected
    // together. A failure to read on is told after the features before it.
    std::exception_ptr readError;
    bool toTheEnd = false;
    try {
        reader->seek(range.first);
        std::int64_t vertices = 0;
        while (vertices < 2 * kRangeVertices) {
            UniqueFeature f = reader->NextFeature();
            if (!f || f->GetFID() >= range.last) {
                toTheEnd = true;
                break;
            }
            // A long line is written through at delivery: read there once
            // more, with the rest of the range.
            if (const OGRGeometry* g = f->GetGeometryRef(); g && isLongTrack(*g))
                break;
            vertices += static_cast<std::int64_t>(vertexCount(f->GetGeometryRef()));
            features.push_back(std::move(f));
        }
    } catch (...) {
        readError = std::current_exception();
    }
    converter.projectWaypoints(features.data(), features.size());
    for (const UniqueFeature& f : features) {
        if (out.count == out.features.size())
            out.features.emplace_back();
        RangeResult::Converted& c = out.features[out.count];
        converter.convert(*f, c.result);
        c.vertices = vertexCount(f->GetGeometryRef());
        ++out.count;
        out.readUpTo = f->GetFID() + 1;
    }
    converter.forgetProjected();
    features.clear();
    if (toTheEnd)
        out.readUpTo = range.last;
    out.error = readError;
    out.damage = reader->takeDamage();
    out.notes = capture.messages();
}

void RecordRangeReading::deliver(RecordRange& range, RangeResult& out)
{
    passOn(out.notes);
    m_delivery.damage().add(std::move(out.damage));
    for (std::size_t i = 0; i < out.count; ++i) {
        RangeResult::Converted& c = out.features[i];
        m_featuresRead += 1;
        m_verticesRead += static_cast<std::int64_t>(c.vertices);
        ++m_batchFeatures;
        m_batchVertices += c.vertices;
        m_delivery.deliver(c.result);
    }
    if (out.error)
        std::rethrow_exception(out.error);
    if (out.readUpTo < range.last)
        readInOrder(out.readUpTo, range.last);
    if (m_verticesRead > 0)
        m_rangeRecords = std::clamp<std::int64_t>(kRangeVertices * m_featuresRead / m_verticesRead,
                                                  kRangeFewestRecords, kRangeMostRecords);
}

void RecordRangeReading::batchDone(std::size_t, std::size_t)
{
    m_delivery.batchDone(static_cast<std::int64_t>(std::exchange(m_batchFeatures, 0)),
                         static_cast<std::int64_t>(std::exchange(m_batchVertices, 0)));
}

// Records from..to-1 read and delivered one by one on this thread.
void RecordRangeReading::readInOrder(std::int64_t from, std::int64_t to)
{
    struct TakeDamage {
        RecordRangeReading& self;
        ~TakeDamage() { self.m_delivery.damage().add(self.m_cursor.takeDamage()); }
    } takeDamage{*this};
    m_cursor.seek(from);
    while (UniqueFeature f = m_cursor.NextFeature()) {
        if (f->GetFID() >= to)
            break;
        m_delivery.converter(0).convert(*f, m_single);
        deliverRead(*f, m_single, vertexCount(f->GetGeometryRef()));
    }
}

void RecordRangeReading::deliverRead(OGRFeature& feature, FeatureResult& r, std::size_t vertices)
{
    m_featuresRead += 1;
    m_verticesRead += static_cast<std::int64_t>(vertices);
    ++m_batchFeatures;
    m_batchVertices += vertices;
    m_delivery.deliver(feature, r);
}

} // namespace fc2gpx
