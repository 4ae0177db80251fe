#include "FeatureToGpx.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "GpxText.h"
#include "RegionalSettings.h"
#include "gislayer/PointLimit.h"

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

// One segment per path of a polyline and per ring of a polygon, in the
// order the geometry holds them; holes are rings like any other. False for
// geometries of other kinds (curves among them).
template <class Geometry, class Curve>
bool collectParts(Geometry& geometry, std::vector<Curve*>& parts)
{
    switch (wkbFlatten(geometry.getGeometryType())) {
    case wkbLineString:
        parts.push_back(geometry.toLineString());
        return true;
    case wkbPolygon: {
        auto* polygon = geometry.toPolygon();
        if (auto* exterior = polygon->getExteriorRing())
            parts.push_back(exterior);
        for (int i = 0; i < polygon->getNumInteriorRings(); ++i)
            parts.push_back(polygon->getInteriorRing(i));
        return true;
    }
    case wkbMultiLineString:
    case wkbMultiPolygon: {
        auto* collection = geometry.toGeometryCollection();
        for (int i = 0; i < collection->getNumGeometries(); ++i)
            collectParts(*collection->getGeometryRef(i), parts);
        return true;
    }
    default:
        return false;
    }
}

} // namespace

bool simpleParts(OGRGeometry& geometry, std::vector<OGRSimpleCurve*>& parts)
{
    return collectParts(geometry, parts);
}

bool isLongTrack(const OGRGeometry& geometry)
{
    switch (wkbFlatten(geometry.getGeometryType())) {
    case wkbLineString:
    case wkbPolygon:
    case wkbMultiLineString:
    case wkbMultiPolygon:
        return vertexCount(&geometry) > kLongFeatureVertices;
    default:
        return false;
    }
}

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

void FeatureResult::reset()
{
    text.clear();
    isLong = false;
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

FeatureToGpx::FeatureToGpx(const FeatureRules& rules, const Wgs84Projector& projector)
    : m_rules(rules), m_projector(projector), m_out(m_text, 1 << 16)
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
        } else if (m_rules.pass == ConversionPass::Routes) {
            // One route per path: a line without paths gives none.
            const bool isLine = kind == kShapePolyline;
            if (isLine && !empty && isLongTrack(*g))
                r.isLong = true;
            else if (isLine && !empty)
                writeRoutes(feature, *g, r);
            else if (isLine || (!g && !m_rules.mixed))
                ++r.counts.withoutGeometry;
            else if (!m_rules.mixed && m_rules.announce)
                r.unsupportedCode = kind;
        } else if (m_rules.routes && kind == kShapePolyline) {
            // A line of a class of mixed geometry went out in the route pass.
        } else if (!g) {
            // In a line or polygon class a feature without geometry is a
            // track without segments; in a class of mixed geometry it has
            // no kind, and was counted in the waypoint pass.
            if (!m_rules.mixed)
                writeTrack(feature, nullptr, r);
        } else if (isTrack && !empty && isLongTrack(*g)) {
            r.isLong = true;
        } else if (isTrack) {
            writeTrack(feature, empty ? nullptr : g, r);
        } else if (!(m_rules.mixed && isPoint) && m_rules.announce) {
            r.unsupportedCode = kind;
        }
        takeText(r);
    } catch (...) {
        // Nothing of a feature that failed half-way is written.
        m_out.closeOpenElements();
        takeText(r);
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

void FeatureToGpx::noteFailures(std::size_t failed, FeatureResult& r, Wgs84Projector& projector)
{
    if (failed == 0)
        return;
    r.counts.pointsLeftOut += static_cast<std::int64_t>(failed);
    if (r.failure.empty()) {
        r.failure = projector.firstFailure();
        r.failureNumber = projector.firstFailureNumber();
    }
    projector.clearFailure();
}

void FeatureToGpx::projectWaypoints(const UniqueFeature* features, std::size_t n)
{
    forgetProjected();
    if (m_rules.pass != ConversionPass::Waypoints)
        return;
    for (std::size_t i = 0; i < n; ++i) {
        const OGRGeometry* g = features[i]->GetGeometryRef();
        if (!g || wkbFlatten(g->getGeometryType()) != wkbPoint || g->IsEmpty())
            continue;
        m_aheadFeatures.push_back(features[i].get());
        m_aheadX.push_back(g->toPoint()->getX());
        m_aheadY.push_back(g->toPoint()->getY());
    }
    if (m_aheadFeatures.empty())
        return;
    if (!m_alone) {
        try {
            m_alone = std::make_unique<Wgs84Projector>(m_projector);
        } catch (const std::exception&) {
            forgetProjected(); // then each is projected on its own
            return;
        }
    }
    m_aheadOk.resize(m_aheadFeatures.size());
    m_projector.ProjectInPlace(m_aheadX.data(), m_aheadY.data(), m_aheadFeatures.size(), m_aheadOk.data());
    m_projector.clearFailure();
}

void FeatureToGpx::forgetProjected() noexcept
{
    m_aheadFeatures.clear();
    m_aheadX.clear();
    m_aheadY.clear();
    m_aheadOk.clear();
    m_aheadNext = 0;
}

std::size_t FeatureToGpx::projectWaypoint(const OGRFeature& feature, double& x, double& y, Wgs84Projector*& told)
{
    int ok = 0;
    told = &m_projector;
    if (m_aheadNext < m_aheadFeatures.size() && m_aheadFeatures[m_aheadNext] == &feature) {
        const std::size_t i = m_aheadNext++;
        if (m_aheadOk[i]) {
            x = m_aheadX[i];
            y = m_aheadY[i];
            return 0;
        }
        told = m_alone.get();
    }
    return told->ProjectInPlace(&x, &y, 1, &ok);
}

void FeatureToGpx::writeWaypoint(const OGRFeature& feature, const OGRPoint& point, FeatureResult& r)
{
    double x = point.getX(), y = point.getY();
    Wgs84Projector* told = nullptr;
    const std::size_t failed = projectWaypoint(feature, x, y, told);
    if (failed) {
        noteFailures(failed, r, *told);
        return;
    }
    buildNameLine(feature, r);
    m_nameLine += m_rules.symbolLine;
    if (m_rules.options->elevation && point.Is3D() && std::isfinite(point.getZ()))
        m_out.waypoint(y, x, elevationText(point.getZ() * m_rules.zToMetres), m_nameLine);
    else
        m_out.waypoint(y, x, m_nameLine);
    ++r.counts.waypoints;
}

void FeatureToGpx::beginLong(const OGRFeature& feature, GpxWriter& out, FeatureResult& r)
{
    buildNameLine(feature, r);
    if (m_rules.pass == ConversionPass::Routes)
        return;
    out.beginTrack(m_nameLine);
    ++r.counts.tracks;
}

void FeatureToGpx::beginLongPart(GpxWriter& out, FeatureResult& r)
{
    if (m_rules.pass != ConversionPass::Routes) {
        out.beginSegment();
        return;
    }
    out.beginRoute(m_nameLine);
    ++r.counts.routes;
}

void FeatureToGpx::endLongPart(GpxWriter& out) const
{
    if (m_rules.pass == ConversionPass::Routes)
        out.endRoute();
    else
        out.endSegment();
}

void FeatureToGpx::endLong(GpxWriter& out) const
{
    if (m_rules.pass != ConversionPass::Routes)
        out.endTrack();
}

void FeatureToGpx::writeTrack(const OGRFeature& feature, const OGRGeometry* geometry, FeatureResult& r)
{
    buildNameLine(feature, r);
    m_out.beginTrack(m_nameLine);
    if (geometry) {
        for (const OGRSimpleCurve* part : partsOf(*geometry)) {
            m_out.beginSegment();
            writePart(*part, r);
            m_out.endSegment();
        }
    }
    m_out.endTrack();
    ++r.counts.tracks;
}

void FeatureToGpx::writeRoutes(const OGRFeature& feature, const OGRGeometry& geometry, FeatureResult& r)
{
    buildNameLine(feature, r);
    for (const OGRSimpleCurve* part : partsOf(geometry)) {
        m_out.beginRoute(m_nameLine);
        writePart(*part, r);
        m_out.endRoute();
        ++r.counts.routes;
    }
}

const std::vector<const OGRSimpleCurve*>& FeatureToGpx::partsOf(const OGRGeometry& geometry)
{
    m_parts.clear();
    m_linear.reset();
    if (collectParts(geometry, m_parts))
        return m_parts;
    // Curves, compound curves and curve polygons: their linear
    // approximation.
    m_parts.clear();
    if (!geometry.hasCurveGeometry())
        return m_parts;
    m_linear.reset(geometry.getLinearGeometry());
    if (m_linear && !m_linear->hasCurveGeometry() && collectParts(*m_linear, m_parts))
        return m_parts;
    m_parts.clear();
    return m_parts;
}

// The points of one path or ring, generalised, projected, within the most
// points, written as track or route points.
void FeatureToGpx::writePart(const OGRSimpleCurve& curve, FeatureResult& r)
{
    loadPart(curve, m_part);
    generalize(m_part);
    const PartChunk all{0, m_part.n};
    const std::int64_t before = r.counts.trackPoints;
    convertChunk(m_part, all, m_rules.maxPoints == 0, r);
    if (m_rules.maxPoints > 0) {
        const std::size_t valid = limitPart(m_part, static_cast<std::size_t>(r.counts.trackPoints - before), r);
        r.counts.trackPoints = before + static_cast<std::int64_t>(valid);
        writePoints(m_out, m_part, 0, valid);
    }
}

void FeatureToGpx::loadPart(const OGRSimpleCurve& curve, PartPoints& p)
{
    const std::size_t n = static_cast<std::size_t>(curve.getNumPoints());
    p.withZ = m_rules.options->elevation && curve.Is3D();
    if (p.x.size() < n) {
        p.x.resize(n);
        p.y.resize(n);
    }
    if (p.withZ && p.z.size() < n)
        p.z.resize(n);
    p.n = n;
    if (n > 0)
        curve.getPoints(p.x.data(), sizeof(double), p.y.data(), sizeof(double), p.withZ ? p.z.data() : nullptr,
                        p.withZ ? sizeof(double) : 0);
}

void FeatureToGpx::generalize(PartPoints& p)
{
    const std::size_t n = p.n;
    p.n = GeneralizePart(p.x.data(), p.y.data(), n, m_rules.tolerance, m_scratch);
    if (p.withZ && p.n < n)
        compactByKeep(p.z.data(), n);
}

// Projects the chunk's points; those that could be projected move to its
// front, in order. Returns how many they are.
std::size_t FeatureToGpx::projectChunk(PartPoints& p, PartChunk chunk, FeatureResult& r)
{
    const std::size_t n = chunk.last - chunk.first;
    if (m_ok.size() < n)
        m_ok.resize(n);
    double* x = p.x.data() + chunk.first;
    double* y = p.y.data() + chunk.first;
    double* z = p.withZ ? p.z.data() + chunk.first : nullptr;
    const std::size_t failed = m_projector.ProjectInPlace(x, y, n, m_ok.data());
    if (failed == 0)
        return n;
    noteFailures(failed, r);
    std::size_t valid = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (m_ok[i]) {
            x[valid] = x[i];
            y[valid] = y[i];
            if (z)
                z[valid] = z[i];
            ++valid;
        }
    }
    return valid;
}

void FeatureToGpx::convertChunk(PartPoints& p, PartChunk chunk, bool text, FeatureResult& r)
{
    const std::size_t valid = projectChunk(p, chunk, r);
    r.counts.trackPoints += static_cast<std::int64_t>(valid);
    if (!text)
        return;
    writePoints(m_out, p, chunk.first, chunk.first + valid);
}

void FeatureToGpx::takeText(FeatureResult& r)
{
    m_out.flush();
    m_text.takeInto(r.text);
}

void FeatureToGpx::writePoints(GpxWriter& out, const PartPoints& p, std::size_t first, std::size_t last) const
{
    const bool route = m_rules.pass == ConversionPass::Routes;
    if (!p.withZ) {
        if (route)
            for (std::size_t i = first; i < last; ++i)
                out.routePoint(p.y[i], p.x[i]);
        else
            for (std::size_t i = first; i < last; ++i)
                out.trackPoint(p.y[i], p.x[i]);
        return;
    }
    for (std::size_t i = first; i < last; ++i) {
        if (!std::isfinite(p.z[i]))
            route ? out.routePoint(p.y[i], p.x[i]) : out.trackPoint(p.y[i], p.x[i]);
        else if (route)
            out.routePoint(p.y[i], p.x[i], elevationText(p.z[i] * m_rules.zToMetres));
        else
            out.trackPoint(p.y[i], p.x[i], elevationText(p.z[i] * m_rules.zToMetres));
    }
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
// most points of a track segment or route: Douglas-Peucker with the smallest tolerance that gets
// there, measured in metres on a plane that is true to scale around the
// segment's middle latitude. The first and last points stay, so a closed
// ring stays closed. Returns the new number of points.
std::size_t FeatureToGpx::limitPart(PartPoints& p, std::size_t n, FeatureResult& r)
{
    if (m_rules.maxPoints == 0 || n <= m_rules.maxPoints)
        return n;
    std::vector<double>& x = p.x;
    std::vector<double>& y = p.y;
    constexpr double kMetresPerDegree = 6371008.8 * 3.14159265358979323846 / 180;
    const std::size_t limit = std::max<std::size_t>(m_rules.maxPoints, 2);
    double south = y[0], north = y[0];
    for (std::size_t i = 0; i < n; ++i) {
        south = std::min(south, y[i]);
        north = std::max(north, y[i]);
    }
    const double xScale = kMetresPerDegree * std::cos((south + north) / 2 * 3.14159265358979323846 / 180);
    // The search tree of the part's generalisation has served; on a long
    // part it takes about as much memory as the coordinates in metres.
    if (n > kLongFeatureVertices)
        m_scratch.releaseTree();
    m_mx.resize(n);
    m_my.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        m_mx[i] = x[i] * xScale;
        m_my[i] = y[i] * kMetresPerDegree;
    }
    const std::size_t kept = limitPoints(m_mx.data(), m_my.data(), n, limit, m_scratch).kept;

    // The largest distance of a dropped point from the line written instead.
    double largest = 0;
    std::size_t from = 0;
    for (std::size_t i = 1; i < n; ++i) {
        if (!m_scratch.keep[i])
            continue;
        const double ax = x[from] * xScale, ay = y[from] * kMetresPerDegree;
        const double dx = x[i] * xScale - ax, dy = y[i] * kMetresPerDegree - ay;
        const double len2 = dx * dx + dy * dy;
        for (std::size_t j = from + 1; j < i; ++j) {
            const double px = x[j] * xScale - ax, py = y[j] * kMetresPerDegree - ay;
            const double t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0, 1.0) : 0.0;
            largest = std::max(largest, std::hypot(px - t * dx, py - t * dy));
        }
        from = i;
    }
    compactByKeep(x.data(), n);
    compactByKeep(y.data(), n);
    if (p.withZ)
        compactByKeep(p.z.data(), n);
    ++r.counts.segmentsSimplified;
    r.largestDeviation = std::max(r.largestDeviation, largest);
    return kept;
}

} // namespace fc2gpx
