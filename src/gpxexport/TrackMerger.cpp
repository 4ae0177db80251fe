#include "TrackMerger.h"

#include <limits>

#include "TrackPiecesWriter.h"
#include "geometry/TrackSplit.h"

namespace fc2gpx {

void TrackMerger::add(const TrackToMerge& track)
{
    if (!m_spill)
        m_spill.emplace();
    const auto [at, isNew] = m_groupOf.try_emplace(track.name, m_groups.size());
    if (isNew)
        m_groups.push_back({track.name, track.descriptionLine, {}});
    Stored stored;
    stored.withZ = track.points.withZ;
    stored.segmentPoints = track.segmentPoints;
    const std::size_t bytes = track.points.n * sizeof(double);
    stored.offset = m_spill->append(track.points.x.data(), bytes);
    m_spill->append(track.points.y.data(), bytes);
    if (stored.withZ)
        m_spill->append(track.points.z.data(), bytes);
    m_groups[at->second].tracks.push_back(std::move(stored));
    ++m_features;
}

void TrackMerger::writeAll(GpxWriter& out, const FeatureToGpx& converter, std::size_t pieceLimit,
                           ConversionCounts& counts)
{
    // Where each segment of a group lies: its feature's points in the
    // spill file and its first point among them. Points are read back a
    // range at a time, so a group as large as the class never is in memory.
    struct SegmentAt {
        const Stored* track;
        std::size_t first; // among its feature's points
        std::size_t featurePoints;
    };
    std::vector<SegmentAt> segments;
    std::vector<std::size_t> segmentPoints;
    PartPoints points;
    for (const Group& group : m_groups) {
        segments.clear();
        segmentPoints.clear();
        for (const Stored& s : group.tracks) {
            std::size_t all = 0;
            for (std::size_t n : s.segmentPoints)
                all += n;
            std::size_t first = 0;
            for (std::size_t n : s.segmentPoints) {
                segments.push_back({&s, first, all});
                segmentPoints.push_back(n);
                first += n;
            }
        }
        const TrackPieces pieces =
            splitTrack(segmentPoints, pieceLimit > 0 ? pieceLimit : std::numeric_limits<std::size_t>::max());
        writeTrackPieces(
            out, pieces,
            [&](const std::string& suffix) {
                return converter.nameLineOf(group.name, suffix, counts) + group.descriptionLine;
            },
            [&](const SegmentRange& range) {
                const SegmentAt& at = segments[range.segment];
                const std::size_t count = range.last - range.first;
                read(at.track->offset, at.featurePoints, at.first + range.first, count, at.track->withZ, points);
                converter.writePoints(out, points, 0, count);
            },
            counts);
    }
    counts.tracksMerged += m_features;
}

// Points first..first+count-1 of a feature of `featurePoints` points
// stored at `offset` (all its x, then all its y, then its z).
void TrackMerger::read(std::uint64_t offset, std::size_t featurePoints, std::size_t first, std::size_t count,
                       bool withZ, PartPoints& points) const
{
    points.x.resize(count);
    points.y.resize(count);
    points.n = count;
    points.withZ = withZ;
    const std::uint64_t block = featurePoints * sizeof(double);
    const std::uint64_t skip = first * sizeof(double);
    const std::size_t bytes = count * sizeof(double);
    m_spill->read(offset + skip, points.x.data(), bytes);
    m_spill->read(offset + block + skip, points.y.data(), bytes);
    if (withZ) {
        points.z.resize(count);
        m_spill->read(offset + 2 * block + skip, points.z.data(), bytes);
    }
}

} // namespace fc2gpx
