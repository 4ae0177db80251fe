#include "FeatureToGpx.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "GpxText.h"
#include "RegionalSettings.h"

namespace fc2gpx {

namespace {

// Appends the name text of a field value, by the user's regional settings:
// encoded as XML text in ISO-8859-1, or with `encode` false as plain UTF-8.
void appendValueText(std::string& out, const OGRFeature& feature, int index, const Field& field,
                     const RegionalSettings& regional, bool encode = true)
{
    const auto put = [&](std::string_view text) {
        if (encode)
            appendXmlLatin1(out, text);
        else
            out += text;
    };
    if (!feature.IsFieldSetAndNotNull(index))
        return;
    switch (field.type) {
    case kFieldSmallInteger:
    case kFieldInteger:
        out += std::to_string(feature.GetFieldAsInteger64(index));
        return;
    case kFieldSingle:
        put(numberText(static_cast<float>(feature.GetFieldAsDouble(index)), 7, regional.decimalSeparator()));
        return;
    case kFieldDouble:
        put(numberText(feature.GetFieldAsDouble(index), 15, regional.decimalSeparator()));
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
        put(text);
        return;
    }
    default:
        put(feature.GetFieldAsString(index));
        return;
    }
}

// Cuts UTF-8 text to at most `limit` characters, between characters, and
// drops the blanks the cut leaves at its end. Returns whether it was cut.
bool cutToCharacters(std::string& text, std::size_t limit)
{
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            continue; // a continuation byte
        if (characters++ == limit) {
            text.resize(i);
            while (!text.empty() && text.back() == ' ')
                text.pop_back();
            return true;
        }
    }
    return false;
}

} // namespace

void FeatureResult::reset()
{
    text.clear();
    counts = {};
    largestDeviation = 0;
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

// The name line, and the description line after it where there is one.
void FeatureToGpx::buildNameLine(const OGRFeature& feature, FeatureResult& r)
{
    m_nameLine.clear();
    appendTextLine("name", feature, m_rules.nameIndex, m_rules.nameField, true, r);
    if (m_rules.descriptionIndex >= 0)
        appendTextLine("desc", feature, m_rules.descriptionIndex, m_rules.descriptionField, false, r);
}

void FeatureToGpx::appendTextLine(const char* tag, const OGRFeature& feature, int index, const Field* field,
                                  bool isName, FeatureResult& r)
{
    m_nameLine += '<';
    m_nameLine += tag;
    m_nameLine += '>';
    if (!field) {
        m_nameLine += "not available";
    } else if (field->type > kLastNameableFieldType) {
        m_nameLine += "Field type not compatible";
    } else if (!isName || m_rules.options->maxNameLength == 0) {
        appendValueText(m_nameLine, feature, index, *field, m_rules.options->regionalSettings());
    } else {
        // Cut between characters of the value, before it is encoded, so no
        // character reference is ever cut in half.
        m_value.clear();
        appendValueText(m_value, feature, index, *field, m_rules.options->regionalSettings(), false);
        if (cutToCharacters(m_value, m_rules.options->maxNameLength))
            ++r.counts.namesShortened;
        appendXmlLatin1(m_nameLine, m_value);
    }
    m_nameLine += "</";
    m_nameLine += tag;
    m_nameLine += ">\r\n";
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
    buildNameLine(feature, r);
    if (m_rules.options->elevation && point.Is3D() && std::isfinite(point.getZ()))
        m_out.waypoint(y, x, elevationText(point.getZ() * m_rules.zToMetres), m_nameLine);
    else
        m_out.waypoint(y, x, m_nameLine);
    ++r.counts.waypoints;
}

void FeatureToGpx::writeTrack(const OGRFeature& feature, const OGRGeometry* geometry, FeatureResult& r)
{
    buildNameLine(feature, r);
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
    const GpxOptions& options = *m_rules.options;
    const bool withZ = options.elevation && curve.Is3D();
    if (n > 0 && !withZ && options.maxTrackPoints == 0) {
        curve.getPoints(m_x.data(), sizeof(double), m_y.data(), sizeof(double));
        const std::size_t kept = GeneralizePart(m_x.data(), m_y.data(), n, m_rules.tolerance, m_scratch);
        noteFailures(m_projector.ProjectInPlace(m_x.data(), m_y.data(), kept, m_ok.data()), r);
        for (std::size_t i = 0; i < kept; ++i) {
            if (m_ok[i]) {
                m_out.trackPoint(m_y[i], m_x[i]);
                ++r.counts.trackPoints;
            }
        }
    } else if (n > 0) {
        // The same with elevations carried along and a limit on the points.
        if (m_z.size() < n)
            m_z.resize(n);
        curve.getPoints(m_x.data(), sizeof(double), m_y.data(), sizeof(double), withZ ? m_z.data() : nullptr,
                        withZ ? sizeof(double) : 0);
        std::size_t kept = GeneralizePart(m_x.data(), m_y.data(), n, m_rules.tolerance, m_scratch);
        if (withZ && kept < n)
            compactByKeep(m_z.data(), n);
        noteFailures(m_projector.ProjectInPlace(m_x.data(), m_y.data(), kept, m_ok.data()), r);
        // Only the points that were projected take part in the limit.
        std::size_t valid = 0;
        for (std::size_t i = 0; i < kept; ++i) {
            if (m_ok[i]) {
                m_x[valid] = m_x[i];
                m_y[valid] = m_y[i];
                m_z[valid] = withZ ? m_z[i] : 0;
                ++valid;
            }
        }
        if (options.maxTrackPoints > 0 && valid > options.maxTrackPoints)
            valid = limitPoints(valid, r);
        for (std::size_t i = 0; i < valid; ++i) {
            if (withZ && std::isfinite(m_z[i]))
                m_out.trackPoint(m_y[i], m_x[i], elevationText(m_z[i] * m_rules.zToMetres));
            else
                m_out.trackPoint(m_y[i], m_x[i]);
        }
        r.counts.trackPoints += static_cast<std::int64_t>(valid);
    }
    m_out.endSegment();
}

// Compacts values as GeneralizePart compacted the coordinates of n points.
void FeatureToGpx::compactByKeep(double* values, std::size_t n) const
{
    if (n < 3)
        return;
    std::size_t out = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (m_scratch.keep[i])
            values[out++] = values[i];
}

// Simplifies the n projected points (longitude, latitude) to at most the
// most track points: Douglas-Peucker with the smallest tolerance that gets
// there, measured in metres on a plane that is true to scale around the
// segment's middle latitude. The first and last points stay, so a closed
// ring stays closed. Returns the new number of points.
std::size_t FeatureToGpx::limitPoints(std::size_t n, FeatureResult& r)
{
    constexpr double kMetresPerDegree = 6371008.8 * 3.14159265358979323846 / 180;
    const std::size_t limit = std::max<std::size_t>(m_rules.options->maxTrackPoints, 2);
    double south = m_y[0], north = m_y[0];
    for (std::size_t i = 0; i < n; ++i) {
        south = std::min(south, m_y[i]);
        north = std::max(north, m_y[i]);
    }
    const double xScale = kMetresPerDegree * std::cos((south + north) / 2 * 3.14159265358979323846 / 180);
    m_mx.resize(n);
    m_my.resize(n);
    double west = m_x[0] * xScale, east = west, low = m_y[0] * kMetresPerDegree, high = low;
    for (std::size_t i = 0; i < n; ++i) {
        west = std::min(west, m_x[i] * xScale);
        east = std::max(east, m_x[i] * xScale);
        low = std::min(low, m_y[i] * kMetresPerDegree);
        high = std::max(high, m_y[i] * kMetresPerDegree);
    }
    auto keptAt = [&](double tolerance) {
        for (std::size_t i = 0; i < n; ++i) {
            m_mx[i] = m_x[i] * xScale;
            m_my[i] = m_y[i] * kMetresPerDegree;
        }
        return GeneralizePart(m_mx.data(), m_my.data(), n, tolerance, m_scratch);
    };
    // Everything between the ends lies within the diagonal of the extent.
    double tooSmall = 0, enough = std::hypot(east - west, high - low) + 1;
    for (int step = 0; step < 60 && enough - tooSmall > 1e-3 * std::max(1.0, tooSmall); ++step) {
        const double middle = (tooSmall + enough) / 2;
        (keptAt(middle) > limit ? tooSmall : enough) = middle;
    }
    const std::size_t kept = keptAt(enough);

    // The largest distance of a dropped point from the line written instead.
    double largest = 0;
    std::size_t from = 0;
    for (std::size_t i = 1; i < n; ++i) {
        if (!m_scratch.keep[i])
            continue;
        const double ax = m_x[from] * xScale, ay = m_y[from] * kMetresPerDegree;
        const double dx = m_x[i] * xScale - ax, dy = m_y[i] * kMetresPerDegree - ay;
        const double len2 = dx * dx + dy * dy;
        for (std::size_t j = from + 1; j < i; ++j) {
            const double px = m_x[j] * xScale - ax, py = m_y[j] * kMetresPerDegree - ay;
            const double t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0, 1.0) : 0.0;
            largest = std::max(largest, std::hypot(px - t * dx, py - t * dy));
        }
        from = i;
    }
    compactByKeep(m_x.data(), n);
    compactByKeep(m_y.data(), n);
    compactByKeep(m_z.data(), n);
    ++r.counts.segmentsSimplified;
    r.largestDeviation = std::max(r.largestDeviation, largest);
    return kept;
}

} // namespace fc2gpx
