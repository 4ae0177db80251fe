#include "FeatureClassConversion.h"

#include <algorithm>
#include <functional>
#include <future>
#include <limits>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include <cpl_error.h>

#include "GpxText.h"
#include "OrderedBatches.h"
#include "gislayer/GisError.h"
#include "gislayer/GisRuntime.h"
#include "gislayer/Translation.h"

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

// Records first..last-1 of a feature class; empty once all are handed out.
struct RecordRange {
    std::int64_t first = 0, last = 0;
    explicit operator bool() const { return last > first; }
};

// The messages of a feature class, each worded here and nowhere else.

std::string missingProjectionMessage(const std::string& alias)
{
    return fillIn(translate("FeatureClassConversion",
                            "Projection information is missing. Please define the projection of the input "
                            "featureclass: %1.\r\nThis featureclass was not included in the GPX file"),
                  {alias});
}

std::string unsupportedShapeMessage(int shapeType)
{
    return fillIn(translate("FeatureClassConversion", "Feature type not supported, shape type %1"),
                  {std::to_string(shapeType)});
}

std::string unsupportedFeaturesMessage(int shapeType, std::int64_t count, const std::string& alias)
{
    return unsupportedShapeMessage(shapeType) + "\r\n" +
           fillIn(count == 1 ? translate("FeatureClassConversion", "1 feature of %1 left out")
                             : translate("FeatureClassConversion", "%Ln features of %1 left out", nullptr, count),
                  {alias});
}

std::string projectionFailedMessage(int number, const std::string& reason, const std::string& consequence)
{
    return fillIn(translate("FeatureClassConversion", "Error occured while projecting point:\r\n%1 %2\r\n%3"),
                  {std::to_string(number), reason, consequence});
}

std::string notProjectableMessage(const std::string& alias, int number, const std::string& reason)
{
    return projectionFailedMessage(
        number, reason,
        fillIn(translate("FeatureClassConversion", "Nothing of %1 was included in the GPX file"), {alias}));
}

std::string pointsLeftOutMessage(const std::string& alias, std::int64_t count, int number, const std::string& reason)
{
    return projectionFailedMessage(
        number, reason,
        fillIn(count == 1 ? translate("FeatureClassConversion",
                                      "1 point of %1 could not be projected to WGS 84 and was left out of "
                                      "the GPX file")
                          : translate("FeatureClassConversion",
                                      "%Ln points of %1 could not be projected to WGS 84 and were left out "
                                      "of the GPX file",
                                      nullptr, count),
               {alias}));
}

std::string conversionErrorMessage(const std::string& description, int number)
{
    return fillIn(translate("FeatureClassConversion", "Errore in fetureClassToGPX: %1 %2"),
                  {description, std::to_string(number)});
}

std::string simplifiedMessage(const std::string& alias, ConversionPass pass, std::int64_t count, std::size_t limit,
                              double metres)
{
    const bool routes = pass == ConversionPass::Routes;
    const char* const one =
        routes ? QT_TRANSLATE_NOOP("FeatureClassConversion",
                                   "1 route of %1 held more than %2 points and was simplified; no dropped vertex lies "
                                   "farther than %3 m from the line written")
               : QT_TRANSLATE_NOOP("FeatureClassConversion",
                                   "1 track segment of %1 held more than %2 points and was simplified; no dropped "
                                   "vertex lies farther than %3 m from the line written");
    return fillIn(count == 1 ? translate("FeatureClassConversion", one)
                  : routes   ? translate("FeatureClassConversion",
                                         "%Ln routes of %1 held more than %2 points and were simplified; no dropped "
                                         "vertex lies farther than %3 m from the line written",
                                         nullptr, count)
                             : translate("FeatureClassConversion",
                                         "%Ln track segments of %1 held more than %2 points and were simplified; "
                                         "no dropped vertex lies farther than %3 m from the line written",
                                         nullptr, count),
                  {alias, localCount(static_cast<std::int64_t>(limit)), elevationText(metres)});
}

// The <sym> line of a class's waypoints; empty without a symbol.
std::string symbolLine(const std::string& symbol)
{
    if (symbol.empty())
        return {};
    std::string line = "<sym>";
    appendXmlLatin1(line, symbol);
    return line + "</sym>\r\n";
}

std::string readingMessage(const std::string& catalogPath, const std::string& gdalText)
{
    return fillIn(translate("FeatureClassConversion", "While reading %1:\r\n%2"), {catalogPath, gdalText});
}

std::string damagedRecordsMessage(const std::string& alias, std::int64_t count, int number, const std::string& reason)
{
    return fillIn(count == 1 ? translate("FeatureClassConversion",
                                         "Error occured while reading feature:\r\n%1 %2\r\n1 feature of "
                                         "%3 could not be read and was left out of the GPX file")
                             : translate("FeatureClassConversion",
                                         "Error occured while reading feature:\r\n%1 %2\r\n%Ln features "
                                         "of %3 could not be read and were left out of the GPX file",
                                         nullptr, count),
                  {std::to_string(number), reason, alias});
}

std::string ballparkMessage(const std::string& alias, const std::string& srsName)
{
    return fillIn(translate("FeatureClassConversion",
                            "Only a ballpark datum shift from %1 to WGS 84 is known (no transformation "
                            "grid, no published parameters): positions of %2 may be off by up to some "
                            "hundred metres"),
                  {srsName, alias});
}

// Metres per unit of the Z values: the unit of a vertical system, plain or
// in a compound one; metres when the system says nothing of heights.
double verticalUnitInMetres(const OGRSpatialReference& srs)
{
    if (!srs.IsVertical() && !srs.IsCompound())
        return 1;
    const double unit = srs.GetTargetLinearUnits("VERT_CS");
    return unit > 0 ? unit : 1;
}

// The work on one feature class: its checks, the conversion of its
// features in order, and what is reported about it afterwards.
class ClassConversion {
public:
    ClassConversion(const FeatureClass& fc, GpxWriter& stream, ConversionPass pass, bool announce,
                    ConversionContext& ctx)
        : m_fc(fc), m_stream(stream), m_ctx(ctx)
    {
        m_rules.pass = pass;
        m_rules.announce = announce;
        m_rules.mixed = fc.ShapeType() == kShapeMixed;
        m_rules.tolerance = generalizeTolerance(fc.XYUnits());
        m_rules.options = &ctx.options;
        m_rules.maxPoints = pass == ConversionPass::Routes ? ctx.options.maxRoutePoints : ctx.options.maxTrackPoints;
    }

    void run(FeatureCursor& cursor, const ConversionInput& input);
    // Gathers what this pass found; tells it after the class's last pass.
    void reportAfterwards(const GdalMessageCapture& gdal, FeatureCursor& cursor);
    void warn(const std::string& text) { m_ctx.reporter.classMessage(m_fc.ItemFullName(), MessageKind::Warning, text); }

private:
    struct RangeResult;
    void runByRecordNumber(FeatureCursor& cursor, UniqueFeature first, const std::function<void()>& tellBallpark);
    RecordRange nextRange();
    void readRange(int thread, const RecordRange& range, RangeResult& out);
    FeatureCursor* readerOf(int thread);
    void deliverRange(const RecordRange& range, RangeResult& out);
    void readInOrder(std::int64_t from, std::int64_t to);
    void deliverRead(OGRFeature& feature, FeatureResult& r, std::size_t vertices);
    void addConverter();
    void deliver(FeatureResult& r);
    void writeLong(OGRFeature& feature, FeatureResult& r);
    void writeLongPart();
    void advance(std::size_t vertices);
    void report(const ClassFindings& f);

    const FeatureClass& m_fc;
    GpxWriter& m_stream;
    ConversionContext& m_ctx;
    FeatureRules m_rules;
    std::vector<std::unique_ptr<FeatureToGpx>> m_converters; // one per thread
    ConversionCounts m_counts;
    double m_largestDeviation = 0;
    std::string m_failure;
    int m_failureNumber = 0;
    std::map<int, std::int64_t> m_unsupported;
    PartPoints m_long;                // the part of a long feature being written
    std::int64_t m_longVertices = 0;  // of long features written, counted in progress already
    FeatureCursor::Damage m_damage;   // records skipped, when they are read by record number

    // Reading by record number, ranges of records on both threads.
    FeatureCursor* m_cursor = nullptr;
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

// What one thread read of a range of records and made of it.
struct ClassConversion::RangeResult {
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

void ClassConversion::run(FeatureCursor& cursor, const ConversionInput& input)
{
    UniqueFeature first = cursor.NextFeature();
    if (!first)
        return;
    if (m_fc.SpatialReferenceName() == "Unknown") {
        if (m_rules.announce)
            warn(missingProjectionMessage(m_fc.ClassAliasName()));
        return;
    }
    const int shape = m_fc.ShapeType();
    const bool supported =
        m_rules.mixed || shape == kShapePoint || shape == kShapePolyline || shape == kShapePolygon;
    if (!supported) {
        if (m_rules.announce)
            warn(unsupportedShapeMessage(shape));
        return;
    }
    // Every feature of a layer shares its field set, so the name field is
    // looked up once for the feature class.
    m_rules.nameIndex = m_fc.FindField(input.nameField);
    m_rules.nameField = m_rules.nameIndex >= 0 ? &m_fc.FieldAt(m_rules.nameIndex) : nullptr;
    if (!input.descriptionField.empty()) {
        m_rules.descriptionIndex = m_fc.FindField(input.descriptionField);
        m_rules.descriptionField =
            m_rules.descriptionIndex >= 0 ? &m_fc.FieldAt(m_rules.descriptionIndex) : nullptr;
        if (m_rules.descriptionIndex < 0)
            m_rules.descriptionIndex = 0; // written as "not available"
    }
    m_rules.routes = input.routes;
    m_rules.symbolLine = symbolLine(input.symbol);
    m_rules.zToMetres = verticalUnitInMetres(*m_fc.spatialReference());

    // Whether only a ballpark datum shift is known is a search of PROJ's
    // database of its own: it runs beside making the transformation and
    // converting the first batch, and is told before anything of the class
    // is written or a second thread joins in (the first things
    // OrderedBatches::run calls out for), as if asked first.
    std::future<bool> ballpark;
    if (m_rules.announce)
        ballpark = findOnlyBallparkTransformation(*m_fc.spatialReference());
    // A shapefile of many records is read on both threads, the second on a
    // dataset of its own, opened while the transformation is made.
    if (cursor.readsByRecordNumber() && m_fc.knownFeatureCount() >= kRecordsReadSideBySide &&
        vertexCount(first->GetGeometryRef()) <= kSmallFeatureVertices && std::thread::hardware_concurrency() > 1)
        m_twinOpening = std::async(std::launch::async, [&cursor]() -> std::optional<FeatureCursor> {
            GdalMessageCapture quiet; // told already when the class was opened
            try {
                return cursor.twin();
            } catch (const std::exception&) {
                return std::nullopt; // its ranges are read at delivery instead
            }
        });
    const auto tellBallpark = [this, &ballpark] {
        if (ballpark.valid() && ballpark.get())
            warn(ballparkMessage(m_fc.ClassAliasName(), m_fc.spatialReferenceDisplayName()));
    };
    try {
        m_converters.push_back(std::make_unique<FeatureToGpx>(m_rules, *m_fc.spatialReference()));
    } catch (const GisError& e) {
        if (m_rules.announce)
            warn(notProjectableMessage(m_fc.ClassAliasName(), e.number(), e.reason()));
        return;
    }

    if (m_twinOpening.valid()) {
        runByRecordNumber(cursor, std::move(first), tellBallpark);
        return;
    }

    OrderedBatches<UniqueFeature, FeatureResult> batches;
    batches.run(
        std::move(first), [&cursor] { return cursor.NextFeature(); },
        [](const UniqueFeature& f) { return vertexCount(f->GetGeometryRef()); },
        [this, &tellBallpark] {
            tellBallpark();
            addConverter();
        },
        [this](int thread, UniqueFeature& f, FeatureResult& r) {
            m_converters[static_cast<std::size_t>(thread)]->convert(*f, r);
        },
        [this, &tellBallpark](UniqueFeature& f, FeatureResult& r) {
            tellBallpark();
            if (r.isLong)
                writeLong(*f, r);
            else
                deliver(r);
        },
        [this, &tellBallpark](std::size_t features, std::size_t vertices) {
            tellBallpark();
            // A batch is bounded by features and by vertices, so the user
            // hears of progress, and can cancel, often on any data.
            m_ctx.progress.featuresDone += static_cast<std::int64_t>(features);
            m_ctx.progress.verticesDone += static_cast<std::int64_t>(vertices) - m_longVertices;
            m_longVertices = 0;
            if (!m_ctx.reporter.progress(m_ctx.progress))
                throw ConversionCancelled();
        });
}

// Both threads read: each takes the next range of records, reads it on a
// dataset of its own and converts it; the ranges are delivered in their
// order. What a thread left of a range (past its vertex bound, a long
// track, or all of it when the helper's dataset cannot be opened) is read
// in order at delivery, so the file is the same as when read in one go.
void ClassConversion::runByRecordNumber(FeatureCursor& cursor, UniqueFeature first,
                                        const std::function<void()>& tellBallpark)
{
    m_cursor = &cursor;
    m_damage = cursor.takeDamage(); // records skipped before the first feature
    m_records = m_fc.knownFeatureCount();
    m_nextRecord = first->GetFID() + 1;
    const std::size_t firstVertices = vertexCount(first->GetGeometryRef());
    m_rangeRecords = std::clamp<std::int64_t>(kRangeVertices / std::max<std::int64_t>(1, static_cast<std::int64_t>(firstVertices)),
                                              kRangeFewestRecords, kRangeMostRecords);
    m_converters[0]->convert(*first, m_single);
    tellBallpark();
    deliverRead(*first, m_single, firstVertices);
    first.reset();

    BatchLimits limits;
    limits.maxItems = kRangesPerBatch;
    limits.maxWeight = limits.maxItems;
    limits.minShared = 2;
    limits.grab = 1;
    OrderedBatches<RecordRange, RangeResult> ranges(limits);
    ranges.run(
        nextRange(), [this] { return nextRange(); }, [](const RecordRange&) { return std::size_t(1); },
        [this] { addConverter(); },
        [this](int thread, RecordRange& range, RangeResult& out) { readRange(thread, range, out); },
        [this](RecordRange& range, RangeResult& out) { deliverRange(range, out); },
        [this](std::size_t, std::size_t) {
            m_ctx.progress.featuresDone += static_cast<std::int64_t>(std::exchange(m_batchFeatures, 0));
            m_ctx.progress.verticesDone +=
                static_cast<std::int64_t>(std::exchange(m_batchVertices, 0)) - std::exchange(m_longVertices, 0);
            if (!m_ctx.reporter.progress(m_ctx.progress))
                throw ConversionCancelled();
        });
    m_damage.add(cursor.takeDamage());
}

RecordRange ClassConversion::nextRange()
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

FeatureCursor* ClassConversion::readerOf(int thread)
{
    if (thread == 0)
        return m_cursor;
    if (!m_twinTried) {
        m_twinTried = true;
        m_twin = m_twinOpening.get();
    }
    return m_twin ? &*m_twin : nullptr;
}

void ClassConversion::readRange(int thread, const RecordRange& range, RangeResult& out)
{
    out.count = 0;
    out.readUpTo = range.first;
    out.damage = {};
    out.notes.clear();
    out.error = nullptr;
    FeatureCursor* reader = readerOf(thread);
    if (!reader)
        return;
    FeatureToGpx& converter = *m_converters[static_cast<std::size_t>(thread)];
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
            // A long track is written through at delivery: read there
            // once more, with the rest of the range.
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

void ClassConversion::deliverRange(const RecordRange& range, RangeResult& out)
{
    passOn(out.notes);
    m_damage.add(std::move(out.damage));
    for (std::size_t i = 0; i < out.count; ++i) {
        RangeResult::Converted& c = out.features[i];
        m_featuresRead += 1;
        m_verticesRead += static_cast<std::int64_t>(c.vertices);
        ++m_batchFeatures;
        m_batchVertices += c.vertices;
        deliver(c.result);
    }
    if (out.error)
        std::rethrow_exception(out.error);
    if (out.readUpTo < range.last)
        readInOrder(out.readUpTo, range.last);
    if (m_verticesRead > 0)
        m_rangeRecords = std::clamp<std::int64_t>(kRangeVertices * m_featuresRead / m_verticesRead,
                                                  kRangeFewestRecords, kRangeMostRecords);
}

// Records from..to-1 read and delivered one by one on this thread.
void ClassConversion::readInOrder(std::int64_t from, std::int64_t to)
{
    struct TakeDamage {
        ClassConversion& self;
        ~TakeDamage() { self.m_damage.add(self.m_cursor->takeDamage()); }
    } takeDamage{*this};
    m_cursor->seek(from);
    while (UniqueFeature f = m_cursor->NextFeature()) {
        if (f->GetFID() >= to)
            break;
        m_converters[0]->convert(*f, m_single);
        deliverRead(*f, m_single, vertexCount(f->GetGeometryRef()));
    }
}

void ClassConversion::deliverRead(OGRFeature& feature, FeatureResult& r, std::size_t vertices)
{
    m_featuresRead += 1;
    m_verticesRead += static_cast<std::int64_t>(vertices);
    ++m_batchFeatures;
    m_batchVertices += vertices;
    if (r.isLong)
        writeLong(feature, r);
    else
        deliver(r);
}

void ClassConversion::addConverter()
{
    if (m_converters.size() < 2)
        m_converters.push_back(std::make_unique<FeatureToGpx>(m_rules, m_converters[0]->projector()));
}

void ClassConversion::advance(std::size_t vertices)
{
    m_ctx.progress.verticesDone += static_cast<std::int64_t>(vertices);
    if (!m_ctx.reporter.progress(m_ctx.progress))
        throw ConversionCancelled();
}

// A long track, or the routes of a long polyline, go through to the output
// as they are converted, never whole as text: the parts one after another, each copied and generalised whole,
// then projected and formatted in chunks on both threads and written in
// their order. The feature's own points are let go as soon as they are
// copied, so a part's points are held once. What went out before a failure
// stays; the caller closes the elements left open.
void ClassConversion::writeLong(OGRFeature& feature, FeatureResult& r)
{
    const std::int64_t vertices = static_cast<std::int64_t>(vertexCount(feature.GetGeometryRef()));
    const std::int64_t start = m_ctx.progress.verticesDone;
    FeatureToGpx& converter = *m_converters[0];
    converter.beginLong(feature, m_stream, r);
    deliver(r);
    std::vector<OGRSimpleCurve*> parts;
    simpleParts(*feature.GetGeometryRef(), parts);
    for (OGRSimpleCurve* curve : parts) {
        r.reset();
        converter.beginLongPart(m_stream, r);
        deliver(r);
        converter.loadPart(*curve, m_long);
        curve->empty();
        converter.generalize(m_long);
        writeLongPart();
        converter.endLongPart(m_stream);
    }
    converter.endLong(m_stream);
    m_long = PartPoints();
    m_ctx.progress.verticesDone = start + vertices;
    m_longVertices += vertices;
}

void ClassConversion::writeLongPart()
{
    const bool limited = m_rules.maxPoints > 0;
    std::size_t valid = 0; // with a limit: the points moved to the front so far
    PartChunk next{0, std::min(kChunkVertices, m_long.n)};
    BatchLimits limits;
    limits.maxItems = 16;
    limits.maxWeight = 16 * kChunkVertices;
    limits.minShared = 2;
    limits.grab = 1;
    OrderedBatches<PartChunk, FeatureResult> chunks(limits);
    chunks.run(
        next,
        [&] {
            next = PartChunk{next.last, std::min(next.last + kChunkVertices, m_long.n)};
            return next;
        },
        [](const PartChunk& c) { return c.last - c.first; }, [this] { addConverter(); },
        [this, limited](int thread, PartChunk& c, FeatureResult& r) {
            r.reset();
            FeatureToGpx& converter = *m_converters[static_cast<std::size_t>(thread)];
            try {
                converter.convertChunk(m_long, c, !limited, r);
                converter.takeText(r);
            } catch (...) {
                r.error = std::current_exception();
            }
        },
        [&](PartChunk& c, FeatureResult& r) {
            if (limited) {
                // Gathers the points that could be projected at the front.
                const std::size_t count = static_cast<std::size_t>(r.counts.trackPoints);
                std::copy_n(m_long.x.begin() + static_cast<std::ptrdiff_t>(c.first), count,
                            m_long.x.begin() + static_cast<std::ptrdiff_t>(valid));
                std::copy_n(m_long.y.begin() + static_cast<std::ptrdiff_t>(c.first), count,
                            m_long.y.begin() + static_cast<std::ptrdiff_t>(valid));
                if (m_long.withZ)
                    std::copy_n(m_long.z.begin() + static_cast<std::ptrdiff_t>(c.first), count,
                                m_long.z.begin() + static_cast<std::ptrdiff_t>(valid));
                valid += count;
                r.counts.trackPoints = 0;
            }
            deliver(r);
        },
        [this](std::size_t, std::size_t weight) { advance(weight); });
    if (!limited)
        return;
    FeatureResult r;
    const std::size_t kept = m_converters[0]->limitPart(m_long, valid, r);
    r.counts.trackPoints = static_cast<std::int64_t>(kept);
    deliver(r);
    for (std::size_t first = 0; first < kept; first += kChunkVertices)
        m_converters[0]->writePoints(m_stream, m_long, first, std::min(first + kChunkVertices, kept));
}

void ClassConversion::deliver(FeatureResult& r)
{
    if (r.error)
        std::rethrow_exception(r.error);
    if (m_rules.pass == ConversionPass::Routes) {
        // The points of a path are counted as track points on their way.
        r.counts.routePoints += std::exchange(r.counts.trackPoints, 0);
        r.counts.routesSimplified += std::exchange(r.counts.segmentsSimplified, 0);
    }
    m_stream.Write(r.text);
    m_counts += r.counts;
    m_largestDeviation = std::max(m_largestDeviation, r.largestDeviation);
    if (m_failure.empty() && !r.failure.empty()) {
        m_failure = r.failure;
        m_failureNumber = r.failureNumber;
    }
    if (r.unsupportedCode >= 0)
        ++m_unsupported[r.unsupportedCode];
}

void ClassConversion::reportAfterwards(const GdalMessageCapture& gdal, FeatureCursor& cursor)
{
    m_ctx.counts += m_counts;
    if (const std::int64_t simplified = m_counts.segmentsSimplified + m_counts.routesSimplified; simplified > 0)
        m_ctx.reporter.classMessage(m_fc.ItemFullName(), MessageKind::Info,
                                    simplifiedMessage(m_fc.ClassAliasName(), m_rules.pass, simplified,
                                                      m_rules.maxPoints, m_largestDeviation));
    ClassFindings& f = m_ctx.pending[&m_fc];
    f.pointsLeftOut += m_counts.pointsLeftOut;
    if (f.failure.empty()) {
        f.failure = m_failure;
        f.failureNumber = m_failureNumber;
    }
    for (const auto& [code, count] : m_unsupported)
        f.unsupported[code] += count;
    // Every pass reads every record, so each pass meets the same damage.
    FeatureCursor::Damage damage = std::exchange(m_damage, {});
    damage.add(cursor.takeDamage());
    if (damage.records > f.damaged) {
        f.damaged = damage.records;
        f.damage = std::move(damage.first);
        f.damageNumber = damage.firstNumber;
    }
    for (const auto& m : gdal.messages())
        if (std::find(f.gdalNotes.begin(), f.gdalNotes.end(), m.text) == f.gdalNotes.end())
            f.gdalNotes.push_back(m.text);
    f.gdalNotesDropped = std::max(f.gdalNotesDropped, gdal.dropped());
    const bool lastPass = !m_rules.mixed || m_rules.pass == ConversionPass::Tracks;
    if (!lastPass)
        return;
    const ClassFindings findings = std::move(f);
    m_ctx.pending.erase(&m_fc);
    report(findings);
}

void ClassConversion::report(const ClassFindings& f)
{
    const std::string alias = m_fc.ClassAliasName();
    if (f.pointsLeftOut > 0)
        warn(pointsLeftOutMessage(alias, f.pointsLeftOut, f.failureNumber, f.failure));
    if (f.damaged > 0)
        warn(damagedRecordsMessage(alias, f.damaged, f.damageNumber, f.damage));
    for (const auto& [code, count] : f.unsupported)
        warn(unsupportedFeaturesMessage(code, count, alias));
    if (!f.gdalNotes.empty())
        warn(readingMessage(m_fc.ItemFullName(), messageSummary(f.gdalNotes, f.gdalNotesDropped)));
}

} // namespace

void fetureClassToGPX(FeatureCursor& cursor, GpxWriter& stream, const ConversionInput& input, ConversionPass pass,
                      bool announce, ConversionContext& context)
{
    GdalMessageCapture gdal;
    ClassConversion conversion(cursor.FeatureClassOf(), stream, pass, announce, context);
    try {
        conversion.run(cursor, input);
    } catch (const OutputError&) {
        throw;
    } catch (const ConversionCancelled&) {
        throw;
    } catch (const ResourceExhausted&) {
        throw;
    } catch (const std::bad_alloc&) {
        // Not a fault of the data: the run as a whole fails.
        throw;
    } catch (const GisError& e) {
        if (e.number() == CPLE_OutOfMemory)
            throw ResourceExhausted(cursor.FeatureClassOf().ItemFullName(),
                                    e.reason().find("memory") != std::string::npos ? e.reason()
                                                                                   : "out of memory: " + e.reason(),
                                    CPLE_OutOfMemory);
        // Keep the document well-formed: close what this feature class
        // left open before telling the user.
        stream.closeOpenElements();
        gdal.clear(); // the message carries GDAL's reason
        conversion.warn(conversionErrorMessage(e.what(), e.number()));
    } catch (const std::exception& e) {
        stream.closeOpenElements();
        conversion.warn(conversionErrorMessage(e.what(), -1));
    }
    conversion.reportAfterwards(gdal, cursor);
}

} // namespace fc2gpx
