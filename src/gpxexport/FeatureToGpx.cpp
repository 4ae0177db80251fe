/*
 * Turns one feature, already in memory, into GPX text. convert() picks a waypoint, route or track
 * writer from the pass and the geometry. Each writer builds the name lines in m_nameLine, gets
 * points through load, generalise, project, limit and write, and sends them through m_out into the
 * m_text buffer; takeText moves that buffer into the result. Waypoint points can be projected in
 * batches beforehand by projectWaypoints(); projectWaypoint() then uses them in the same order. A
 * long line is handled by the caller through the public steps loadPart, generalize, convertChunk,
 * limitPart and writePoints, while splitting and merging first gather the whole track in m_track.
 */
#include "FeatureToGpx.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "GpxText.h"
#include "RegionalSettings.h"
#include "geometry/PointLimit.h"
#include "TrackPiecesWriter.h"
#include "geometry/TrackSplit.h"

namespace fc2gpx {

namespace {

// Appends the name text of a field value, by the user's regional settings:
// encoded as XML text in ISO-8859-1, or with `encode` false as plain UTF-8.
void appendValueText(std::string& out, const OGRFeature& feature, int index, const Field& field,
                     const RegionalSettings& regional, bool encode = true)
{
    // Every branch except the integer one writes through this lambda; integer digits and a minus
    // sign need no XML escaping, so they are appended as they are.
    const auto put = [&](std::string_view text) {
        if (encode)
            appendXmlLatin1(out, text);
        else
            out += text;
    };
    // An unset or null value appends nothing, so the tag is written empty.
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
        // The fractional seconds are dropped: 12.75 s becomes 12.
        const int sec = static_cast<int>(s);
        std::string text;
        // A time field gives only the time of day. A date-time at exactly midnight gives the date
        // alone, and a plain date never gets a time.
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
    // Only lead bytes are counted, and a byte of the form 10xxxxxx continues the character before
    // it. With limit 5, "Café au" counts C, a, f, é (two bytes) and the blank; the next 'a' is
    // character six, so the text is cut at byte 6 to "Café " and then trimmed to "Café".
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            continue; // a continuation byte
        // The post-increment compares the count before this character, so the cut falls at the
        // start of character limit+1. With limit 0 the text is cut to nothing, and empty text
        // returns false.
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

// One result object is reused from feature to feature, so every field goes back to its default,
// including the merge track.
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
    merge.reset();
}

// m_out writes into m_text, and m_text is declared before m_out, so m_text is already built when
// m_out receives it.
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
    // The result is reset first so that a feature that writes nothing does not carry text or
    // counts from the feature before it.
    r.reset();
    try {
        const OGRGeometry* g = feature.GetGeometryRef();
        switch (outcomeOf(m_rules.step, g)) {
        case FeatureOutcome::Waypoint:
            writeWaypoint(feature, *g->toPoint(), r);
            break;
        case FeatureOutcome::Routes:
            writeRoutes(feature, *g, r);
            break;
        case FeatureOutcome::Track:
            writeTrack(feature, g, r);
            break;
        case FeatureOutcome::TrackWithoutSegments:
            writeTrack(feature, nullptr, r);
            break;
        // A long line is normally left to the delivery side (isLong). Splitting or merging needs
        // every point of the track at once, so in the track pass such a line is gathered here.
        case FeatureOutcome::LongLine:
            // A track to be split or merged is gathered whole first.
            if ((m_rules.trackPieceLimit > 0 || m_rules.mergeTracks) && m_rules.step.pass == ConversionPass::Tracks)
                writeTrack(feature, g, r);
            else
                r.isLong = true;
            break;
        case FeatureOutcome::WithoutGeometry:
            ++r.counts.withoutGeometry;
            break;
        case FeatureOutcome::Unsupported:
            r.unsupportedCode = shapeTypeCode(g->getGeometryType());
            break;
        case FeatureOutcome::Nothing:
            break;
        }
        // Moves what this feature wrote out of the shared buffer into r.text.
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
void FeatureToGpx::buildNameLine(const OGRFeature& feature, FeatureResult& r, std::string_view suffix)
{
    m_nameLine.clear();
    // The name line is always written. The description line is written only when descriptionIndex
    // is 0 or more, and a null field there gives "not available".
    appendTextLine("name", feature, m_rules.nameIndex, m_rules.nameField, true, r, suffix);
    if (m_rules.descriptionIndex >= 0)
        appendTextLine("desc", feature, m_rules.descriptionIndex, m_rules.descriptionField, false, r, {});
}

void FeatureToGpx::appendTextLine(const char* tag, const OGRFeature& feature, int index, const Field* field,
                                  bool isName, FeatureResult& r, std::string_view suffix)
{
    m_nameLine += '<';
    m_nameLine += tag;
    m_nameLine += '>';
    if (!field) {
        m_nameLine += "not available";
        m_nameLine += suffix;
    } else if (field->type > kLastNameableFieldType) {
        m_nameLine += "Field type not compatible";
        m_nameLine += suffix;
    } else if (!isName || (m_rules.nameLength == 0 && suffix.empty())) {
        appendValueText(m_nameLine, feature, index, *field, m_rules.options->regionalSettings());
    } else {
        // Cut between characters of the value, before it is encoded, so no
        // character reference is ever cut in half; a piece's suffix
        // ("(2/3)", ASCII) stays whole after the cut.
        m_value.clear();
        appendValueText(m_value, feature, index, *field, m_rules.options->regionalSettings(), false);
        // The suffix's length is subtracted from the limit first. With nameLength 10 and a
        // five-character suffix, the value keeps 5 characters. A suffix as long as the limit or
        // longer cuts the value to nothing.
        if (m_rules.nameLength > 0 &&
            cutToCharacters(m_value, m_rules.nameLength > suffix.size() ? m_rules.nameLength - suffix.size() : 0))
            ++r.counts.namesShortened;
        m_value += suffix;
        appendXmlLatin1(m_nameLine, m_value);
    }
    m_nameLine += "</";
    m_nameLine += tag;
    m_nameLine += ">\r\n";
}

void FeatureToGpx::noteFailures(std::size_t failed, FeatureResult& r, Wgs84Projector& projector)
{
    // Every failed point is counted, but only the first reason per result is kept. The projector's
    // failure is cleared so that the next failure reports its own reason.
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
    // Any earlier batch is dropped first. Outside the waypoint pass nothing is batched, and
    // non-points and empty points are skipped.
    forgetProjected();
    if (m_rules.step.pass != ConversionPass::Waypoints)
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
    // m_alone is copied from m_projector before the batch is run, so it has not seen the batch's
    // points when a failed point is projected again. If the copy throws, the batch is dropped and
    // every waypoint falls back to projecting on its own.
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
    // Failures in the batch are not reported from here; projectWaypoint() projects each failed
    // point again through m_alone and reports that reason.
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
    // A batched result is used only when this feature is the next one in the batch, matched by
    // address. If a batched feature is never converted, every later feature of the batch is
    // projected on its own through m_projector.
    if (m_aheadNext < m_aheadFeatures.size() && m_aheadFeatures[m_aheadNext] == &feature) {
        const std::size_t i = m_aheadNext++;
        if (m_aheadOk[i]) {
            x = m_aheadX[i];
            y = m_aheadY[i];
            return 0;
        }
        // The batch failed on this point, so it is projected again by m_alone and noteFailures
        // reads the reason from that projector.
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
    // An elevation is written only when the option is on, the point has Z and the Z is finite; it
    // is scaled to metres. Latitude (y) is passed before longitude (x).
    if (m_rules.options->elevation && point.Is3D() && std::isfinite(point.getZ()))
        m_out.waypoint(y, x, elevationText(point.getZ() * m_rules.zToMetres), m_nameLine);
    else
        m_out.waypoint(y, x, m_nameLine);
    ++r.counts.waypoints;
}

const std::string& FeatureToGpx::nameLines(const OGRFeature& feature, FeatureResult& r)
{
    buildNameLine(feature, r);
    return m_nameLine;
}

void FeatureToGpx::writeTrack(const OGRFeature& feature, const OGRGeometry* geometry, FeatureResult& r)
{
    // Merging takes precedence over splitting, so a merged track is never split here.
    if (m_rules.mergeTracks) {
        keepForMerging(feature, geometry, r);
        return;
    }
    if (m_rules.trackPieceLimit > 0) {
        writeTrackInPieces(feature, geometry, r);
        return;
    }
    buildNameLine(feature, r);
    m_out.beginTrack(m_nameLine);
    if (geometry) {
        // There is one segment per path or ring. A null geometry (a track without segments) still
        // writes an empty track and counts it.
        for (const OGRSimpleCurve* part : m_parts.of(*geometry)) {
            m_out.beginSegment();
            writePart(*part, r);
            m_out.endSegment();
        }
    }
    m_out.endTrack();
    ++r.counts.tracks;
}

// The points of every part, generalised, projected and within the most
// points of a segment, gathered; then written as one track, or as
// consecutive tracks of at most the points a receiver keeps in one, named
// "NAME (k/n)".
void FeatureToGpx::gatherTrack(const OGRGeometry* geometry, FeatureResult& r)
{
    PartPoints& all = m_track;
    all.x.clear();
    all.y.clear();
    all.z.clear();
    // Whether Z is gathered follows only the option. A part without Z is padded with NaN so that z
    // stays index-aligned with x and y, and writePoints leaves a NaN point without elevation.
    all.withZ = m_rules.options->elevation;
    m_segmentPoints.clear();
    const auto append = [&](const PartPoints& p, std::size_t n) {
        const auto count = static_cast<std::ptrdiff_t>(n);
        // Only the first n points are copied, because loadPart only ever grows the part buffers
        // and they may hold old points past n.
        all.x.insert(all.x.end(), p.x.begin(), p.x.begin() + count);
        all.y.insert(all.y.end(), p.y.begin(), p.y.begin() + count);
        if (all.withZ && p.withZ)
            all.z.insert(all.z.end(), p.z.begin(), p.z.begin() + count);
        else if (all.withZ)
            all.z.insert(all.z.end(), n, std::numeric_limits<double>::quiet_NaN());
        m_segmentPoints.push_back(n);
    };
    if (geometry) {
        for (const OGRSimpleCurve* part : m_parts.of(*geometry)) {
            loadPart(*part, m_part);
            generalize(m_part);
            std::size_t valid = projectChunk(m_part, PartChunk{0, m_part.n}, r);
            // The point limit applies to each part on its own, before the parts are joined.
            // m_segmentPoints keeps each part's kept count for splitting and merging.
            if (m_rules.maxPoints > 0)
                valid = limitPart(m_part, valid, r);
            append(m_part, valid);
        }
    }
    all.n = all.x.size();
}

void FeatureToGpx::keepForMerging(const OGRFeature& feature, const OGRGeometry* geometry, FeatureResult& r)
{
    gatherTrack(geometry, r);
    // The name is kept as raw UTF-8, neither cut nor encoded. The description line is built in
    // m_nameLine, which it overwrites.
    TrackToMerge& t = r.merge.emplace();
    const Field* field = m_rules.nameField;
    if (!field)
        t.name = "not available";
    else if (field->type > kLastNameableFieldType)
        t.name = "Field type not compatible";
    else
        appendValueText(t.name, feature, m_rules.nameIndex, *field, m_rules.options->regionalSettings(), false);
    if (m_rules.descriptionIndex >= 0) {
        m_nameLine.clear();
        appendTextLine("desc", feature, m_rules.descriptionIndex, m_rules.descriptionField, false, r, {});
        t.descriptionLine = m_nameLine;
    }
    // The points are copied out because m_track is reused by the next feature.
    t.points.x.assign(m_track.x.begin(), m_track.x.end());
    t.points.y.assign(m_track.y.begin(), m_track.y.end());
    t.points.z.assign(m_track.z.begin(), m_track.z.end());
    t.points.n = m_track.n;
    t.points.withZ = m_track.withZ;
    t.segmentPoints = m_segmentPoints;
}

std::string FeatureToGpx::nameLineOf(std::string text, std::string_view suffix, ConversionCounts& counts) const
{
    // The same cut as in appendTextLine, applied to a name that is already text.
    if (m_rules.nameLength > 0 &&
        cutToCharacters(text, m_rules.nameLength > suffix.size() ? m_rules.nameLength - suffix.size() : 0))
        ++counts.namesShortened;
    text += suffix;
    std::string line = "<name>";
    appendXmlLatin1(line, text);
    return line + "</name>\r\n";
}

// The points of every part, generalised, projected and within the most
// points of a segment, gathered; then written as one track, or as
// consecutive tracks of at most the points a receiver keeps in one, named
// "NAME (k/n)".
void FeatureToGpx::writeTrackInPieces(const OGRFeature& feature, const OGRGeometry* geometry, FeatureResult& r)
{
    gatherTrack(geometry, r);
    const PartPoints& all = m_track;
    const TrackPieces pieces = splitTrack(m_segmentPoints, m_rules.trackPieceLimit);
    // offset[s] is where segment s starts in m_track. Counts {100, 50, 80} give offsets {0, 100,
    // 150}, so points 10 to 20 of segment 2 are indices 160 to 170.
    std::vector<std::size_t> offset(m_segmentPoints.size());
    for (std::size_t s = 1; s < offset.size(); ++s)
        offset[s] = offset[s - 1] + m_segmentPoints[s - 1];
    writeTrackPieces(
        m_out, pieces,
        [&](const std::string& suffix) -> const std::string& {
            // The name lines are rebuilt for each piece with that piece's suffix.
            buildNameLine(feature, r, suffix);
            return m_nameLine;
        },
        [&](const SegmentRange& range) {
            writePoints(m_out, all, offset[range.segment] + range.first, offset[range.segment] + range.last);
        },
        r.counts);
}

void FeatureToGpx::writeRoutes(const OGRFeature& feature, const OGRGeometry& geometry, FeatureResult& r)
{
    buildNameLine(feature, r);
    // Each path becomes its own route, and every route gets the same name line.
    for (const OGRSimpleCurve* part : m_parts.of(geometry)) {
        m_out.beginRoute(m_nameLine);
        writePart(*part, r);
        m_out.endRoute();
        ++r.counts.routes;
    }
}

// The points of one path or ring, generalised, projected, within the most
// points, written as track or route points.
void FeatureToGpx::writePart(const OGRSimpleCurve& curve, FeatureResult& r)
{
    loadPart(curve, m_part);
    generalize(m_part);
    const PartChunk all{0, m_part.n};
    // A pointer to member selects the point count of this pass.
    std::int64_t& points = r.counts.*m_rules.step.points();
    const std::int64_t before = points;
    // With no limit, points are formatted as they are projected. With a limit, formatting waits
    // until the part's size is known: for example, 1200 projected points with maxPoints 500 are
    // simplified, the count is reset to before plus the kept points, and only those are written.
    projectAndFormat(m_part, all, m_rules.maxPoints == 0, r);
    if (m_rules.maxPoints > 0) {
        const std::size_t valid = limitPart(m_part, static_cast<std::size_t>(points - before), r);
        points = before + static_cast<std::int64_t>(valid);
        writePoints(m_out, m_part, 0, valid);
    }
}

void FeatureToGpx::loadPart(const OGRSimpleCurve& curve, PartPoints& p)
{
    const std::size_t n = static_cast<std::size_t>(curve.getNumPoints());
    p.withZ = m_rules.options->elevation && curve.Is3D();
    // Buffers only grow, so their capacity is kept from part to part; p.n holds the real count. Z
    // is read only when elevations are on and the curve is 3D.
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
    // GeneralizePart compacts x and y in place and marks the kept points in m_scratch.keep; z is
    // compacted to match only when points were dropped.
    p.n = GeneralizePart(p.x.data(), p.y.data(), n, m_rules.tolerance, m_scratch);
    if (p.withZ && p.n < n)
        compactByKeep(p.z.data(), n);
}

// Projects the chunk's points; those that could be projected move to its
// front, in order. Returns how many they are.
std::size_t FeatureToGpx::projectChunk(PartPoints& p, PartChunk chunk, FeatureResult& r)
{
    const std::size_t n = chunk.last - chunk.first;
    // Failed points are removed in order within the chunk, and m_ok only grows.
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

void FeatureToGpx::projectAndFormat(PartPoints& p, PartChunk chunk, bool text, FeatureResult& r)
{
    const std::size_t valid = projectChunk(p, chunk, r);
    r.counts.*m_rules.step.points() += static_cast<std::int64_t>(valid);
    if (!text)
        return;
    writePoints(m_out, p, chunk.first, chunk.first + valid);
}

void FeatureToGpx::convertChunk(PartPoints& p, PartChunk chunk, bool text, FeatureResult& r)
{
    projectAndFormat(p, chunk, text, r);
    takeText(r);
}

void FeatureToGpx::takeText(FeatureResult& r)
{
    m_out.flush();
    m_text.takeInto(r.text);
}

void FeatureToGpx::writePoints(GpxWriter& out, const PartPoints& p, std::size_t first, std::size_t last) const
{
    // Whether points are written as route points or track points depends only on the pass.
    const bool route = m_rules.step.pass == ConversionPass::Routes;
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
        // A NaN Z, the padding from a part without Z, is written as a point without elevation.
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
    // Nothing is done when there is no limit or the part is already within it.
    if (m_rules.maxPoints == 0 || n <= m_rules.maxPoints)
        return n;
    // The search tree of the part's generalisation has served; on a long
    // part it takes about as much memory as the coordinates in metres.
    if (n > kLongFeatureVertices)
        m_scratch.releaseTree();
    const LonLatLimit limited = limitLonLatPoints(p.x.data(), p.y.data(), n, m_rules.maxPoints, m_scratch, m_mx, m_my);
    // Unlike GeneralizePart, limitLonLatPoints only marks the points it keeps, so x, y and z are
    // all compacted here.
    compactByKeep(p.x.data(), n);
    compactByKeep(p.y.data(), n);
    if (p.withZ)
        compactByKeep(p.z.data(), n);
    // Adds one to the pass's count of simplified parts and keeps the largest deviation seen over
    // all parts of the feature.
    ++(r.counts.*m_rules.step.simplified());
    r.largestDeviation = std::max(r.largestDeviation, limited.largestDeviation);
    return limited.kept;
}

} // namespace fc2gpx
