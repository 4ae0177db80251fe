#pragma once
// The pieces of one track (TrackSplit) written as tracks: each named by its
// name line with " (k/n)" where there are several, a segment per range.

#include <cstdint>
#include <string>

#include "ConversionCounts.h"
#include "GpxWriter.h"
#include "geometry/TrackSplit.h"

namespace fc2gpx {

// nameLines(suffix): the name lines of a piece, the suffix empty for a
// track in one piece; writeRange(range): the points of a range. Counts the
// tracks, their points and a split.
template <class NameLines, class WriteRange>
void writeTrackPieces(GpxWriter& out, const TrackPieces& pieces, NameLines&& nameLines, WriteRange&& writeRange,
                      ConversionCounts& counts)
{
    const std::size_t n = pieces.count();
    for (std::size_t k = 0; k < n; ++k) {
        out.beginTrack(nameLines(n > 1 ? " (" + std::to_string(k + 1) + "/" + std::to_string(n) + ")" : std::string()));
        const std::size_t end = k + 1 < n ? pieces.pieceStart[k + 1] : pieces.ranges.size();
        for (std::size_t i = pieces.pieceStart[k]; i < end; ++i) {
            const SegmentRange& range = pieces.ranges[i];
            out.beginSegment();
            writeRange(range);
            out.endSegment();
            counts.trackPoints += static_cast<std::int64_t>(range.last - range.first);
        }
        out.endTrack();
        ++counts.tracks;
    }
    if (n > 1) {
        ++counts.tracksSplit;
        counts.splitPieces += static_cast<std::int64_t>(n);
    }
}

} // namespace fc2gpx
