#pragma once
// A track of more points than a receiver keeps in one track, cut into
// consecutive tracks of at most that many points, in the original order
// and as few as that allows. Where a segment is cut, its cut point ends
// one piece and begins the next, so the line stays whole on the map.

#include <cstddef>
#include <vector>

namespace fc2gpx {

// Points first..last-1 of segment `segment`.
struct SegmentRange {
    std::size_t segment = 0, first = 0, last = 0;
    bool operator==(const SegmentRange&) const = default;
};

// The pieces of a track: piece k holds the ranges ranges[pieceStart[k]]
// up to ranges[pieceStart[k + 1]] (or the end), one segment each.
struct TrackPieces {
    std::vector<std::size_t> pieceStart;
    std::vector<SegmentRange> ranges;
    std::size_t count() const noexcept { return pieceStart.size(); }
};

// The pieces of a track whose segments hold `segmentPoints` points, none
// holding more than `limit` (at least 1) points. A track within the limit
// is one piece of all its segments; an empty segment stays in the piece it
// falls into. With a limit of 1 no point can be shared: each piece holds
// one point.
TrackPieces splitTrack(const std::vector<std::size_t>& segmentPoints, std::size_t limit);

} // namespace fc2gpx
