/*
 * Writes one line feature part by part. In track mode it writes one track with a segment per
 * simple part; in route mode it writes one route per part, each repeating the name lines. Each
 * part is copied into m_part, the feature's curve is emptied, and the copy is generalised.
 * writePart then splits the copy into chunks that OrderedBatches passes back to this object.
 * read() yields chunks, convert() handles one on a worker thread, and deliver() takes them in
 * order. With a point limit, deliver() only gathers the projected points, and the limited points
 * are written after all chunks are done.
 */
#include "LongLineWriter.h"

#include <algorithm>
#include <vector>

#include "ClassDelivery.h"
#include "OrderedBatches.h"

namespace fc2gpx {

void LongLineWriter::write(OGRFeature& feature, FeatureResult& r)
{
    const bool routes = m_delivery.rules().step.pass == ConversionPass::Routes;
    GpxWriter& out = m_delivery.stream();
    FeatureToGpx& converter = m_delivery.converter(0);
    // Formatted once and reused for every route of the feature.
    const std::string& nameLines = converter.nameLines(feature, r);
    if (!routes) {
        out.beginTrack(nameLines);
        ++r.counts.tracks;
    }
    // Delivers the track count before any part is written.
    m_delivery.deliver(r);
    std::vector<OGRSimpleCurve*> parts;
    simpleParts(*feature.GetGeometryRef(), parts);
    for (OGRSimpleCurve* curve : parts) {
        // Cleared so each part delivers only its own counts.
        r.reset();
        if (routes) {
            out.beginRoute(nameLines);
            ++r.counts.routes;
        } else {
            out.beginSegment();
        }
        m_delivery.deliver(r);
        converter.loadPart(*curve, m_part);
        curve->empty();
        converter.generalize(m_part);
        writePart();
        if (routes)
            out.endRoute();
        else
            out.endSegment();
    }
    if (!routes)
        out.endTrack();
}

void LongLineWriter::writePart()
{
    m_limited = m_delivery.rules().maxPoints > 0;
    m_valid = 0;
    // The first chunk is set here; each read() starts where the previous chunk ended.
    m_next = PartChunk{0, std::min(kChunkVertices, m_part.n)};
    BatchLimits limits;
    limits.maxItems = 16;
    limits.maxWeight = 16 * kChunkVertices;
    limits.minShared = 2;
    limits.grab = 1;
    OrderedBatches<PartChunk, FeatureResult> chunks(limits);
    chunks.run(m_next, *this);
    // Without a limit, nothing is left to do once every chunk has been delivered.
    if (!m_limited)
        return;
    FeatureToGpx& converter = m_delivery.converter(0);
    FeatureResult r;
    const std::size_t kept = converter.limitPart(m_part, m_valid, r);
    // Only the points kept after limiting are counted, in the counter of the current pass.
    r.counts.*m_delivery.rules().step.points() = static_cast<std::int64_t>(kept);
    m_delivery.deliver(r);
    for (std::size_t first = 0; first < kept; first += kChunkVertices)
        converter.writePoints(m_delivery.stream(), m_part, first, std::min(first + kChunkVertices, kept));
}

PartChunk LongLineWriter::read()
{
    // Example: for a part of 2.5 × kChunkVertices points, the chunks are [0,K), [K,2K) and
    // [2K,2.5K).
    m_next = PartChunk{m_next.last, std::min(m_next.last + kChunkVertices, m_part.n)};
    return m_next;
}

// Adds the converter that the extra thread uses through converter(thread).
void LongLineWriter::addHelper() { m_delivery.addConverter(); }

void LongLineWriter::convert(int thread, PartChunk& c, FeatureResult& r)
{
    r.reset();
    try {
        m_delivery.converter(thread).convertChunk(m_part, c, !m_limited, r);
    } catch (...) {
        // The failure travels in r, so it is reported in chunk order through deliver.
        r.error = std::current_exception();
    }
}

void LongLineWriter::deliver(PartChunk& c, FeatureResult& r)
{
    if (m_limited) {
        // Gathers the points that could be projected at the front.
        std::int64_t& points = r.counts.*m_delivery.rules().step.points();
        // m_valid never exceeds c.first, because each earlier chunk added at most its own length,
        // so this forward copy to a lower or equal index is correct. Example: 90 points of the
        // chunk starting at K move to 100..189 when m_valid is 100, and m_valid becomes 190.
        const auto count = static_cast<std::ptrdiff_t>(points);
        const auto from = static_cast<std::ptrdiff_t>(c.first), to = static_cast<std::ptrdiff_t>(m_valid);
        std::copy_n(m_part.x.begin() + from, count, m_part.x.begin() + to);
        std::copy_n(m_part.y.begin() + from, count, m_part.y.begin() + to);
        if (m_part.withZ)
            std::copy_n(m_part.z.begin() + from, count, m_part.z.begin() + to);
        m_valid += static_cast<std::size_t>(count);
        // Zeroed so only the count after limiting is delivered, in writePart.
        points = 0;
    }
    m_delivery.deliver(r);
}

// Progress advances by the batch's vertex count, which is its weight.
void LongLineWriter::batchDone(std::size_t, std::size_t weight) { m_delivery.advance(weight); }

} // namespace fc2gpx
