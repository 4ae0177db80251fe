#include "FeatureClassConversion.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "GpxText.h"
#include "gislayer/Generalize.h"
#include "gislayer/GisError.h"
#include "gislayer/GisRuntime.h"
#include "gislayer/Projection.h"

namespace fc2gpx {

namespace {

// Features are converted in batches, several at a time; a batch ends at
// whichever limit comes first, which keeps memory flat.
constexpr std::size_t kBatchFeatures = 1024;
constexpr std::size_t kBatchVertices = 1 << 16;
constexpr std::size_t kMinSharedBatch = 64;

// Appends the name text of a field value, by the user's regional settings.
void appendValueText(std::string& out, const OGRFeature& feature, int index, const Field& field,
                     const RegionalSettings& regional)
{
    if (!feature.IsFieldSetAndNotNull(index))
        return;
    switch (field.type) {
    case kFieldSmallInteger:
    case kFieldInteger:
        out += std::to_string(feature.GetFieldAsInteger64(index));
        return;
    case kFieldSingle:
        appendXmlLatin1(out, numberText(static_cast<float>(feature.GetFieldAsDouble(index)), 7,
                                        regional.decimalSeparator()));
        return;
    case kFieldDouble:
        appendXmlLatin1(out, numberText(feature.GetFieldAsDouble(index), 15, regional.decimalSeparator()));
        return;
    case kFieldDate: {
        int y = 0, mo = 0, d = 0, h = 0, mi = 0, tz = 0;
        float s = 0;
        feature.GetFieldAsDateTime(index, &y, &mo, &d, &h, &mi, &s, &tz);
        const int sec = static_cast<int>(s);
        std::string text;
        if (field.ogrType == OFTTime) {
            text = regional.timeOfDay(h, mi, sec);
        } else {
            text = regional.shortDate(y, mo, d);
            if (field.ogrType == OFTDateTime && (h != 0 || mi != 0 || sec != 0))
                text += " " + regional.timeOfDay(h, mi, sec);
        }
        appendXmlLatin1(out, text);
        return;
    }
    default:
        appendXmlLatin1(out, feature.GetFieldAsString(index));
        return;
    }
}

std::string plural(std::int64_t n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The number of vertices of a geometry, to bound the size of a batch.
std::size_t vertexCount(const OGRGeometry* g)
{
    if (!g)
        return 0;
    switch (wkbFlatten(g->getGeometryType())) {
    case wkbLineString:
        return static_cast<std::size_t>(g->toLineString()->getNumPoints());
    case wkbPolygon: {
        std::size_t n = 0;
        for (const OGRLinearRing* ring : *g->toPolygon())
            n += static_cast<std::size_t>(ring->getNumPoints());
        return n;
    }
    case wkbMultiLineString:
    case wkbMultiPolygon:
    case wkbGeometryCollection: {
        std::size_t n = 0;
        for (const OGRGeometry* part : *g->toGeometryCollection())
            n += vertexCount(part);
        return n;
    }
    default:
        return 1;
    }
}

// What converting one feature gave: its text and its counts.
struct FeatureResult {
    std::string text;
    std::int64_t waypoints = 0, tracks = 0, trackPoints = 0, leftOut = 0, withoutGeometry = 0;
    int unsupportedCode = -1;
    std::string failure; // reason of the first point that could not be projected
    int failureNumber = 0;
    std::exception_ptr error;

    void reset()
    {
        text.clear();
        waypoints = tracks = trackPoints = leftOut = withoutGeometry = 0;
        unsupportedCode = -1;
        failure.clear();
        failureNumber = 0;
        error = nullptr;
    }
};

// What a feature class looks like to the features being converted.
struct ClassSetup {
    ConversionPass pass;
    bool announce;
    bool mixed;
    double tolerance;
    int nameIndex;
    const Field* nameField;
    const RegionalSettings* regional;
};

// Converts features one at a time into GPX text. Each thread has its own:
// a coordinate transformation is not to be shared between threads.
class FeatureWorker {
public:
    FeatureWorker(const ClassSetup& setup, const OGRSpatialReference& source)
        : m_setup(setup), m_projector(source), m_out(m_text, 1 << 16)
    {
    }

    void convert(const OGRFeature& feature, FeatureResult& result);

private:
    void buildNameLine(const OGRFeature& feature);
    void writeWaypoint(const OGRFeature& feature, const OGRPoint& point, FeatureResult& r);
    void writeTrack(const OGRFeature& feature, const OGRGeometry* geometry, FeatureResult& r);
    void writeParts(const OGRGeometry& geometry, FeatureResult& r);
    void writePart(const OGRSimpleCurve& curve, FeatureResult& r);
    void noteFailures(std::size_t failed, FeatureResult& r);

    const ClassSetup& m_setup;
    Wgs84Projector m_projector;
    StringSink m_text;
    GpxWriter m_out;
    std::string m_nameLine;
    std::vector<double> m_x, m_y;
    std::vector<int> m_ok;
    GeneralizeScratch m_scratch;
};

void FeatureWorker::convert(const OGRFeature& feature, FeatureResult& r)
{
    r.reset();
    try {
        const OGRGeometry* g = feature.GetGeometryRef();
        const bool empty = !g || g->IsEmpty();
        const int kind = empty ? -1 : shapeTypeCode(g->getGeometryType());
        const bool isPoint = kind == kShapePoint;
        const bool isTrack = kind == kShapePolyline || kind == kShapePolygon;

        if (m_setup.pass == ConversionPass::Waypoints) {
            if (empty)
                ++r.withoutGeometry;
            else if (isPoint)
                writeWaypoint(feature, *g->toPoint(), r);
            else if (!(m_setup.mixed && isTrack) && m_setup.announce)
                r.unsupportedCode = kind;
        } else if (empty) {
            // In a class of mixed geometry an empty feature is neither a
            // line nor a polygon; in a line or polygon class it is a track
            // without segments.
            if (m_setup.mixed)
                ++r.withoutGeometry;
            else
                writeTrack(feature, nullptr, r);
        } else if (isTrack) {
            writeTrack(feature, g, r);
        } else if (!(m_setup.mixed && isPoint) && m_setup.announce) {
            r.unsupportedCode = kind;
        }
        m_out.flush();
        m_text.takeInto(r.text);
    } catch (...) {
        // Nothing of a feature that failed half-way is written.
        m_out.closeOpenElements();
        m_out.flush();
        m_text.takeInto(r.text);
        r.text.clear();
        r.error = std::current_exception();
    }
}

void FeatureWorker::buildNameLine(const OGRFeature& feature)
{
    m_nameLine.clear();
    if (!m_setup.nameField) {
        m_nameLine += "<name>not available</name>\r\n";
    } else if (m_setup.nameField->type > kLastNameableFieldType) {
        m_nameLine += "<name>Field type not compatible</name>\r\n";
    } else {
        m_nameLine += "<name>";
        appendValueText(m_nameLine, feature, m_setup.nameIndex, *m_setup.nameField, *m_setup.regional);
        m_nameLine += "</name>\r\n";
    }
}

void FeatureWorker::noteFailures(std::size_t failed, FeatureResult& r)
{
    if (failed == 0)
        return;
    r.leftOut += static_cast<std::int64_t>(failed);
    if (r.failure.empty()) {
        r.failure = m_projector.firstFailure();
        r.failureNumber = m_projector.firstFailureNumber();
    }
    m_projector.clearFailure();
}

void FeatureWorker::writeWaypoint(const OGRFeature& feature, const OGRPoint& point, FeatureResult& r)
{
    double x = point.getX(), y = point.getY();
    int ok = 0;
    const std::size_t failed = m_projector.ProjectInPlace(&x, &y, 1, &ok);
    if (failed) {
        noteFailures(failed, r);
        return;
    }
    buildNameLine(feature);
    m_out.waypoint(y, x, m_nameLine);
    ++r.waypoints;
}

void FeatureWorker::writeTrack(const OGRFeature& feature, const OGRGeometry* geometry, FeatureResult& r)
{
    buildNameLine(feature);
    m_out.beginTrack(m_nameLine);
    if (geometry)
        writeParts(*geometry, r);
    m_out.endTrack();
    ++r.tracks;
}

// One segment per path of a polyline and per ring of a polygon, in the
// order the geometry holds them; holes are rings like any other.
void FeatureWorker::writeParts(const OGRGeometry& geometry, FeatureResult& r)
{
    switch (wkbFlatten(geometry.getGeometryType())) {
    case wkbLineString:
        writePart(*geometry.toLineString(), r);
        return;
    case wkbPolygon: {
        const OGRPolygon& polygon = *geometry.toPolygon();
        if (const OGRLinearRing* exterior = polygon.getExteriorRing())
            writePart(*exterior, r);
        for (int i = 0; i < polygon.getNumInteriorRings(); ++i)
            writePart(*polygon.getInteriorRing(i), r);
        return;
    }
    case wkbMultiLineString:
    case wkbMultiPolygon: {
        const OGRGeometryCollection& parts = *geometry.toGeometryCollection();
        for (int i = 0; i < parts.getNumGeometries(); ++i)
            writeParts(*parts.getGeometryRef(i), r);
        return;
    }
    default: {
        // Curves, compound curves and curve polygons: their linear
        // approximation.
        if (!geometry.hasCurveGeometry())
            return;
        UniqueGeometry linear(geometry.getLinearGeometry());
        if (linear && !linear->hasCurveGeometry())
            writeParts(*linear, r);
        return;
    }
    }
}

void FeatureWorker::writePart(const OGRSimpleCurve& curve, FeatureResult& r)
{
    const std::size_t n = static_cast<std::size_t>(curve.getNumPoints());
    if (m_x.size() < n) {
        m_x.resize(n);
        m_y.resize(n);
        m_ok.resize(n);
    }
    m_out.beginSegment();
    if (n > 0) {
        curve.getPoints(m_x.data(), sizeof(double), m_y.data(), sizeof(double));
        const std::size_t kept = GeneralizePart(m_x.data(), m_y.data(), n, m_setup.tolerance, m_scratch);
        noteFailures(m_projector.ProjectInPlace(m_x.data(), m_y.data(), kept, m_ok.data()), r);
        for (std::size_t i = 0; i < kept; ++i) {
            if (m_ok[i]) {
                m_out.trackPoint(m_y[i], m_x[i]);
                ++r.trackPoints;
            }
        }
    }
    m_out.endSegment();
}

// A second thread that takes part in converting each batch.
class Helper {
public:
    Helper() : m_thread([this] { loop(); }) {}
    ~Helper()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    Helper(const Helper&) = delete;
    Helper& operator=(const Helper&) = delete;

    void start(std::function<void()> task)
    {
        {
            std::lock_guard lock(m_mutex);
            m_task = std::move(task);
            m_busy = true;
        }
        m_wake.notify_all();
    }
    void wait()
    {
        std::unique_lock lock(m_mutex);
        m_wake.wait(lock, [this] { return !m_busy; });
    }

private:
    void loop()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stop || m_busy; });
            if (m_stop)
                return;
            lock.unlock();
            m_task();
            lock.lock();
            m_busy = false;
            m_wake.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::function<void()> m_task;
    bool m_busy = false;
    bool m_stop = false;
    std::thread m_thread;
};

// The work on one feature class: reading in batches, converting each batch
// on all cores, writing the results in feature order, and reporting.
class ClassConversion {
public:
    ClassConversion(const FeatureClass& fc, GpxWriter& stream, ConversionPass pass, bool announce,
                    ConversionContext& ctx)
        : m_fc(fc), m_stream(stream), m_ctx(ctx)
    {
        m_setup.pass = pass;
        m_setup.announce = announce;
        m_setup.mixed = fc.ShapeType() == kShapeMixed;
        m_setup.tolerance = generalizeTolerance(fc.XYUnits());
        m_setup.nameIndex = -1;
        m_setup.nameField = nullptr;
        m_setup.regional = &ctx.regional;
    }

    void run(FeatureCursor& cursor, const std::string& tagField);
    void reportAfterwards(const GdalMessageCapture& gdal);

private:
    // Features read together, converted together, written in their order.
    struct Batch {
        std::vector<UniqueFeature> features;
        std::vector<FeatureResult> results;
        std::atomic<std::size_t> next{0};
        std::size_t vertices = 0;
    };

    std::exception_ptr readBatch(FeatureCursor& cursor, UniqueFeature& pending, Batch& batch);
    void convertShare(FeatureWorker& worker, Batch& batch);
    void writeBatch(Batch& batch);
    void writeResult(FeatureResult& r);
    void warn(const std::string& text)
    {
        ++m_ctx.messagesShown;
        m_ctx.reporter.message(MessageKind::Warning, text);
    }

    const FeatureClass& m_fc;
    GpxWriter& m_stream;
    ConversionContext& m_ctx;
    ClassSetup m_setup{};
    std::vector<std::unique_ptr<FeatureWorker>> m_workers;
    std::unique_ptr<Helper> m_helper;
    Batch m_batches[2];
    std::int64_t m_leftOut = 0;
    std::string m_failure;
    int m_failureNumber = 0;
    std::map<int, std::int64_t> m_unsupported;
};

void ClassConversion::run(FeatureCursor& cursor, const std::string& tagField)
{
    UniqueFeature feature = cursor.NextFeature();
    if (!feature)
        return;
    if (m_fc.SpatialReferenceName() == "Unknown") {
        if (m_setup.announce)
            warn("Projection information is missing. Please define the projection of the input featureclass: " +
                 m_fc.ClassAliasName() + ".\r\nThis featureclass was not included in the GPX file");
        return;
    }
    const int shape = m_fc.ShapeType();
    const bool supported = m_setup.mixed || shape == kShapePoint || shape == kShapePolyline ||
                           shape == kShapeLine || shape == kShapePolygon;
    if (!supported) {
        if (m_setup.announce)
            warn("Feature type not supported, shape type " + std::to_string(shape));
        return;
    }
    // Every feature of a layer shares its field set, so the name field is
    // looked up once for the feature class.
    m_setup.nameIndex = m_fc.FindField(tagField);
    m_setup.nameField = m_setup.nameIndex >= 0 ? &m_fc.FieldAt(m_setup.nameIndex) : nullptr;

    try {
        m_workers.push_back(std::make_unique<FeatureWorker>(m_setup, *m_fc.spatialReference()));
    } catch (const GisError& e) {
        if (m_setup.announce)
            warn("Error occured while projecting point:\r\n" + std::to_string(e.number()) + " " + e.reason() +
                 "\r\nNothing of " + m_fc.ClassAliasName() + " was included in the GPX file");
        return;
    }

    // A pipeline on two cores: while the helper converts one batch, this
    // thread reads the next, then helps to finish the first and writes it.
    Batch* current = &m_batches[0];
    Batch* following = &m_batches[1];
    std::exception_ptr readError = readBatch(cursor, feature, *current);
    while (!current->features.empty()) {
        const std::size_t n = current->features.size();
        if (!m_helper && n >= kMinSharedBatch && std::thread::hardware_concurrency() > 1) {
            m_workers.push_back(std::make_unique<FeatureWorker>(m_setup, *m_fc.spatialReference()));
            m_helper = std::make_unique<Helper>();
        }
        if (m_helper)
            m_helper->start([this, current] { convertShare(*m_workers[1], *current); });
        if (!readError)
            readError = readBatch(cursor, feature, *following);
        else
            following->features.clear();
        convertShare(*m_workers[0], *current);
        if (m_helper)
            m_helper->wait();
        writeBatch(*current);
        std::swap(current, following);
    }
    // What was read before a failure has been written; now the failure.
    if (readError)
        std::rethrow_exception(readError);
}

// Reads up to a batch of features; `pending` is the feature read ahead.
// A failure to read ends the batch and is handed back.
std::exception_ptr ClassConversion::readBatch(FeatureCursor& cursor, UniqueFeature& pending, Batch& batch)
{
    batch.features.clear();
    batch.next = 0;
    batch.vertices = 0;
    std::exception_ptr error;
    try {
        while (pending) {
            batch.vertices += vertexCount(pending->GetGeometryRef());
            batch.features.push_back(std::move(pending));
            pending = cursor.NextFeature();
            if (batch.features.size() >= kBatchFeatures || batch.vertices >= kBatchVertices)
                break;
        }
    } catch (...) {
        pending.reset();
        error = std::current_exception();
    }
    if (batch.results.size() < batch.features.size())
        batch.results.resize(batch.features.size());
    return error;
}

void ClassConversion::convertShare(FeatureWorker& worker, Batch& batch)
{
    // Features are taken a few at a time, which keeps the two threads off
    // each other's cache line.
    constexpr std::size_t kGrab = 8;
    const std::size_t n = batch.features.size();
    for (std::size_t first; (first = batch.next.fetch_add(kGrab)) < n;)
        for (std::size_t i = first; i < std::min(first + kGrab, n); ++i)
            worker.convert(*batch.features[i], batch.results[i]);
}

void ClassConversion::writeBatch(Batch& batch)
{
    const std::size_t n = batch.features.size();
    for (std::size_t i = 0; i < n; ++i) {
        writeResult(batch.results[i]);
        batch.features[i].reset();
    }
    batch.features.clear();
    // A batch is bounded by features and by vertices, so the user hears
    // of progress, and can cancel, often on any data.
    m_ctx.counts.featuresRead += static_cast<std::int64_t>(n);
    m_ctx.progress.featuresDone += static_cast<std::int64_t>(n);
    m_ctx.progress.verticesDone += static_cast<std::int64_t>(batch.vertices);
    if (!m_ctx.reporter.progress(m_ctx.progress))
        throw ConversionCancelled();
}

void ClassConversion::writeResult(FeatureResult& r)
{
    if (r.error)
        std::rethrow_exception(r.error);
    m_stream.Write(r.text);
    m_ctx.counts.waypoints += r.waypoints;
    m_ctx.counts.tracks += r.tracks;
    m_ctx.counts.trackPoints += r.trackPoints;
    m_ctx.counts.withoutGeometry += r.withoutGeometry;
    m_leftOut += r.leftOut;
    if (m_failure.empty() && !r.failure.empty()) {
        m_failure = r.failure;
        m_failureNumber = r.failureNumber;
    }
    if (r.unsupportedCode >= 0) {
        ++m_unsupported[r.unsupportedCode];
        ++m_ctx.counts.unsupportedFeatures;
    }
}

void ClassConversion::reportAfterwards(const GdalMessageCapture& gdal)
{
    const std::string alias = m_fc.ClassAliasName();
    if (m_leftOut > 0) {
        m_ctx.counts.pointsLeftOut += m_leftOut;
        warn("Error occured while projecting point:\r\n" + std::to_string(m_failureNumber) + " " + m_failure +
             "\r\n" + plural(m_leftOut, "point", "points") + " of " + alias +
             " could not be projected to WGS 84 and " + (m_leftOut == 1 ? "was" : "were") +
             " left out of the GPX file");
    }
    for (const auto& [code, count] : m_unsupported)
        warn("Feature type not supported, shape type " + std::to_string(code) + "\r\n" +
             plural(count, "feature", "features") + " of " + alias + " left out");
    const std::string gdalText = gdal.summary();
    if (!gdalText.empty())
        warn("While reading " + m_fc.ItemFullName() + ":\r\n" + gdalText);
}

} // namespace

void fetureClassToGPX(FeatureCursor& cursor, GpxWriter& stream, const std::string& currentTagField,
                      ConversionPass pass, bool announce, ConversionContext& context)
{
    GdalMessageCapture gdal;
    ClassConversion conversion(cursor.FeatureClassOf(), stream, pass, announce, context);
    try {
        conversion.run(cursor, currentTagField);
    } catch (const OutputError&) {
        throw;
    } catch (const ConversionCancelled&) {
        throw;
    } catch (const GisError& e) {
        // Keep the document well-formed: close what this feature class
        // left open before telling the user.
        stream.closeOpenElements();
        gdal.clear(); // the message carries GDAL's reason
        ++context.messagesShown;
        context.reporter.message(MessageKind::Warning, "Errore in fetureClassToGPX: " + std::string(e.what()) +
                                                           " " + std::to_string(e.number()));
    } catch (const std::exception& e) {
        stream.closeOpenElements();
        ++context.messagesShown;
        context.reporter.message(MessageKind::Warning,
                                 "Errore in fetureClassToGPX: " + std::string(e.what()) + " " + std::to_string(-1));
    }
    conversion.reportAfterwards(gdal);
}

} // namespace fc2gpx
