#include "FeatureClassConversion.h"

#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "GpxText.h"
#include "gislayer/Generalize.h"
#include "gislayer/GisError.h"
#include "gislayer/GisRuntime.h"
#include "gislayer/Projection.h"

namespace fc2gpx {

namespace {

constexpr std::int64_t kProgressEvery = 4096;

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

// The work on one feature class: its buffers, counters and what is to be
// reported when it is done.
class ClassConversion {
public:
    ClassConversion(const FeatureClass& fc, GpxWriter& stream, ConversionPass pass, bool announce,
                    ConversionContext& ctx)
        : m_fc(fc), m_stream(stream), m_pass(pass), m_announce(announce), m_ctx(ctx),
          m_tolerance(generalizeTolerance(fc.XYUnits()))
    {
    }

    void run(FeatureCursor& cursor, const std::string& tagField);
    void reportAfterwards(const GdalMessageCapture& gdal);

private:
    void setNameField(const std::string& tagField);
    void buildNameLine(const OGRFeature& feature);
    void convertFeature(const OGRFeature& feature);
    void writeWaypoint(const OGRFeature& feature, const OGRPoint& point);
    void writeTrack(const OGRFeature& feature, const OGRGeometry* geometry);
    void writeParts(const OGRGeometry& geometry);
    void writePart(const OGRSimpleCurve& curve);
    void noteUnsupported(int code);
    void warn(const std::string& text)
    {
        ++m_ctx.messagesShown;
        m_ctx.reporter.message(MessageKind::Warning, text);
    }
    void tick();

    const FeatureClass& m_fc;
    GpxWriter& m_stream;
    ConversionPass m_pass;
    bool m_announce;
    ConversionContext& m_ctx;
    double m_tolerance;
    bool m_mixed = false;
    std::unique_ptr<Wgs84Projector> m_projector;
    int m_nameIndex = -1;
    const Field* m_nameField = nullptr;
    std::string m_nameLine;
    std::vector<double> m_x, m_y;
    std::vector<int> m_ok;
    GeneralizeScratch m_scratch;
    std::int64_t m_leftOut = 0;
    std::map<int, std::int64_t> m_unsupported;
};

void ClassConversion::run(FeatureCursor& cursor, const std::string& tagField)
{
    UniqueFeature feature = cursor.NextFeature();
    if (!feature)
        return;
    if (m_fc.SpatialReferenceName() == "Unknown") {
        if (m_announce)
            warn("Projection information is missing. Please define the projection of the input featureclass: " +
                 m_fc.ClassAliasName() + ".\r\nThis featureclass was not included in the GPX file");
        return;
    }
    const int shape = m_fc.ShapeType();
    m_mixed = shape == kShapeMixed;
    const bool supported = m_mixed || shape == kShapePoint || shape == kShapePolyline ||
                           shape == kShapeLine || shape == kShapePolygon;
    if (!supported) {
        if (m_announce)
            warn("Feature type not supported, shape type " + std::to_string(shape));
        return;
    }
    try {
        m_projector = std::make_unique<Wgs84Projector>(*m_fc.spatialReference());
    } catch (const GisError& e) {
        if (m_announce)
            warn("Error occured while projecting point:\r\n" + std::to_string(e.number()) + " " + e.reason() +
                 "\r\nNothing of " + m_fc.ClassAliasName() + " was included in the GPX file");
        return;
    }
    setNameField(tagField);
    do {
        convertFeature(*feature);
        tick();
    } while ((feature = cursor.NextFeature()));
}

void ClassConversion::tick()
{
    ++m_ctx.counts.featuresRead;
    ++m_ctx.progress.featuresDone;
    if (m_ctx.progress.featuresDone % kProgressEvery == 0 && !m_ctx.reporter.progress(m_ctx.progress))
        throw ConversionCancelled();
}

void ClassConversion::setNameField(const std::string& tagField)
{
    // Every feature of a layer shares its field set, so the lookup by name
    // is made once for the feature class.
    m_nameIndex = m_fc.FindField(tagField);
    m_nameField = m_nameIndex >= 0 ? &m_fc.FieldAt(m_nameIndex) : nullptr;
}

void ClassConversion::buildNameLine(const OGRFeature& feature)
{
    m_nameLine.clear();
    if (!m_nameField) {
        m_nameLine += "<name>not available</name>\r\n";
    } else if (m_nameField->type > kLastNameableFieldType) {
        m_nameLine += "<name>Field type not compatible</name>\r\n";
    } else {
        m_nameLine += "<name>";
        appendValueText(m_nameLine, feature, m_nameIndex, *m_nameField, m_ctx.regional);
        m_nameLine += "</name>\r\n";
    }
}

void ClassConversion::noteUnsupported(int code)
{
    ++m_unsupported[code];
    ++m_ctx.counts.unsupportedFeatures;
}

void ClassConversion::convertFeature(const OGRFeature& feature)
{
    const OGRGeometry* g = feature.GetGeometryRef();
    const bool empty = !g || g->IsEmpty();
    const int kind = empty ? -1 : shapeTypeCode(g->getGeometryType());
    const bool isPoint = kind == kShapePoint;
    const bool isTrack = kind == kShapePolyline || kind == kShapePolygon;

    if (m_pass == ConversionPass::Waypoints) {
        if (empty) {
            ++m_ctx.counts.withoutGeometry;
        } else if (isPoint) {
            writeWaypoint(feature, *g->toPoint());
        } else if (!(m_mixed && isTrack) && m_announce) {
            noteUnsupported(kind);
        }
        return;
    }
    if (empty) {
        // In a class of mixed geometry an empty feature is neither a line
        // nor a polygon; in a line or polygon class it is a track without
        // segments.
        if (m_mixed)
            ++m_ctx.counts.withoutGeometry;
        else
            writeTrack(feature, nullptr);
    } else if (isTrack) {
        writeTrack(feature, g);
    } else if (!(m_mixed && isPoint) && m_announce) {
        noteUnsupported(kind);
    }
}

void ClassConversion::writeWaypoint(const OGRFeature& feature, const OGRPoint& point)
{
    double x = point.getX(), y = point.getY();
    int ok = 0;
    if (m_projector->ProjectInPlace(&x, &y, 1, &ok) != 0) {
        ++m_leftOut;
        return;
    }
    buildNameLine(feature);
    m_stream.waypoint(y, x, m_nameLine);
    ++m_ctx.counts.waypoints;
}

void ClassConversion::writeTrack(const OGRFeature& feature, const OGRGeometry* geometry)
{
    buildNameLine(feature);
    m_stream.beginTrack(m_nameLine);
    if (geometry)
        writeParts(*geometry);
    m_stream.endTrack();
    ++m_ctx.counts.tracks;
}

// One segment per path of a polyline and per ring of a polygon, in the
// order the geometry holds them; holes are rings like any other.
void ClassConversion::writeParts(const OGRGeometry& geometry)
{
    switch (wkbFlatten(geometry.getGeometryType())) {
    case wkbLineString:
        writePart(*geometry.toLineString());
        return;
    case wkbPolygon: {
        const OGRPolygon& polygon = *geometry.toPolygon();
        if (const OGRLinearRing* exterior = polygon.getExteriorRing())
            writePart(*exterior);
        for (int i = 0; i < polygon.getNumInteriorRings(); ++i)
            writePart(*polygon.getInteriorRing(i));
        return;
    }
    case wkbMultiLineString:
    case wkbMultiPolygon: {
        const OGRGeometryCollection& parts = *geometry.toGeometryCollection();
        for (int i = 0; i < parts.getNumGeometries(); ++i)
            writeParts(*parts.getGeometryRef(i));
        return;
    }
    default: {
        // Curves, compound curves and curve polygons: their linear
        // approximation.
        if (!geometry.hasCurveGeometry())
            return;
        UniqueGeometry linear(geometry.getLinearGeometry());
        if (linear && !linear->hasCurveGeometry())
            writeParts(*linear);
        return;
    }
    }
}

void ClassConversion::writePart(const OGRSimpleCurve& curve)
{
    const std::size_t n = static_cast<std::size_t>(curve.getNumPoints());
    if (m_x.size() < n) {
        m_x.resize(n);
        m_y.resize(n);
        m_ok.resize(n);
    }
    m_stream.beginSegment();
    if (n > 0) {
        curve.getPoints(m_x.data(), sizeof(double), m_y.data(), sizeof(double));
        const std::size_t kept = GeneralizePart(m_x.data(), m_y.data(), n, m_tolerance, m_scratch);
        m_leftOut += static_cast<std::int64_t>(m_projector->ProjectInPlace(m_x.data(), m_y.data(), kept, m_ok.data()));
        for (std::size_t i = 0; i < kept; ++i) {
            if (m_ok[i]) {
                m_stream.trackPoint(m_y[i], m_x[i]);
                ++m_ctx.counts.trackPoints;
            }
        }
    }
    m_stream.endSegment();
}

void ClassConversion::reportAfterwards(const GdalMessageCapture& gdal)
{
    const std::string alias = m_fc.ClassAliasName();
    if (m_leftOut > 0) {
        m_ctx.counts.pointsLeftOut += m_leftOut;
        warn("Error occured while projecting point:\r\n" + std::to_string(m_projector->firstFailureNumber()) + " " +
             m_projector->firstFailure() + "\r\n" + plural(m_leftOut, "point", "points") + " of " + alias +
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
