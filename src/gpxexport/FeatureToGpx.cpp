#include "FeatureToGpx.h"

#include "GpxText.h"
#include "RegionalSettings.h"

namespace fc2gpx {

namespace {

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

} // namespace

void FeatureResult::reset()
{
    text.clear();
    counts = {};
    unsupportedCode = -1;
    failure.clear();
    failureNumber = 0;
    error = nullptr;
}

FeatureToGpx::FeatureToGpx(const FeatureRules& rules, const OGRSpatialReference& source)
    : m_rules(rules), m_projector(source), m_out(m_text, 1 << 16)
{
}

void FeatureToGpx::convert(const OGRFeature& feature, FeatureResult& r)
{
    r.reset();
    try {
        // An empty geometry still has its kind: an empty line or polygon
        // is a track without segments, an empty point gives no waypoint.
        // Only a feature without any geometry has no kind.
        const OGRGeometry* g = feature.GetGeometryRef();
        const bool empty = !g || g->IsEmpty();
        const int kind = g ? shapeTypeCode(g->getGeometryType()) : -1;
        const bool isPoint = kind == kShapePoint;
        const bool isTrack = kind == kShapePolyline || kind == kShapePolygon;

        if (m_rules.pass == ConversionPass::Waypoints) {
            if (isPoint && !empty)
                writeWaypoint(feature, *g->toPoint(), r);
            else if (isPoint || !g)
                ++r.counts.withoutGeometry; // counted in this pass, the first a class takes part in
            else if (!(m_rules.mixed && isTrack) && m_rules.announce)
                r.unsupportedCode = kind;
        } else if (!g) {
            // In a line or polygon class a feature without geometry is a
            // track without segments; in a class of mixed geometry it has
            // no kind, and was counted in the waypoint pass.
            if (!m_rules.mixed)
                writeTrack(feature, nullptr, r);
        } else if (isTrack) {
            writeTrack(feature, empty ? nullptr : g, r);
        } else if (!(m_rules.mixed && isPoint) && m_rules.announce) {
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

void FeatureToGpx::buildNameLine(const OGRFeature& feature)
{
    m_nameLine.clear();
    if (!m_rules.nameField) {
        m_nameLine += "<name>not available</name>\r\n";
    } else if (m_rules.nameField->type > kLastNameableFieldType) {
        m_nameLine += "<name>Field type not compatible</name>\r\n";
    } else {
        m_nameLine += "<name>";
        appendValueText(m_nameLine, feature, m_rules.nameIndex, *m_rules.nameField, m_rules.options->regionalSettings());
        m_nameLine += "</name>\r\n";
    }
}

void FeatureToGpx::noteFailures(std::size_t failed, FeatureResult& r)
{
    if (failed == 0)
        return;
    r.counts.pointsLeftOut += static_cast<std::int64_t>(failed);
    if (r.failure.empty()) {
        r.failure = m_projector.firstFailure();
        r.failureNumber = m_projector.firstFailureNumber();
    }
    m_projector.clearFailure();
}

void FeatureToGpx::writeWaypoint(const OGRFeature& feature, const OGRPoint& point, FeatureResult& r)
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
    ++r.counts.waypoints;
}

void FeatureToGpx::writeTrack(const OGRFeature& feature, const OGRGeometry* geometry, FeatureResult& r)
{
    buildNameLine(feature);
    m_out.beginTrack(m_nameLine);
    if (geometry)
        writeParts(*geometry, r);
    m_out.endTrack();
    ++r.counts.tracks;
}

// One segment per path of a polyline and per ring of a polygon, in the
// order the geometry holds them; holes are rings like any other.
void FeatureToGpx::writeParts(const OGRGeometry& geometry, FeatureResult& r)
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

void FeatureToGpx::writePart(const OGRSimpleCurve& curve, FeatureResult& r)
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
        const std::size_t kept = GeneralizePart(m_x.data(), m_y.data(), n, m_rules.tolerance, m_scratch);
        noteFailures(m_projector.ProjectInPlace(m_x.data(), m_y.data(), kept, m_ok.data()), r);
        for (std::size_t i = 0; i < kept; ++i) {
            if (m_ok[i]) {
                m_out.trackPoint(m_y[i], m_x[i]);
                ++r.counts.trackPoints;
            }
        }
    }
    m_out.endSegment();
}

} // namespace fc2gpx
