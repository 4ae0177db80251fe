#include "TrackSplit.h"

#include <algorithm>

namespace fc2gpx {

TrackPieces splitTrack(const std::vector<std::size_t>& segmentPoints, std::size_t limit)
{
    limit = std::max<std::size_t>(limit, 1);
    TrackPieces pieces;
    pieces.pieceStart.push_back(0);
    std::size_t used = 0; // points in the piece being filled
    const auto newPiece = [&] {
        pieces.pieceStart.push_back(pieces.ranges.size());
        used = 0;
    };
    // A point carried over from a cut counts in the new piece too.
    const std::size_t overlap = limit >= 2 ? 1 : 0;
    for (std::size_t s = 0; s < segmentPoints.size(); ++s) {
        const std::size_t n = segmentPoints[s];
        if (n == 0) {
            pieces.ranges.push_back({s, 0, 0});
            continue;
        }
        std::size_t first = 0;
        while (first < n) {
            const std::size_t room = limit - used;
            if (room == 0 || (room < 2 && n - first > room && overlap)) {
                // A single point before a cut would only repeat at the
                // start of the next piece.
                newPiece();
                continue;
            }
            const std::size_t take = std::min(room, n - first);
            pieces.ranges.push_back({s, first, first + take});
            used += take;
            if (first + take == n)
                break;
            first += take - overlap;
            newPiece();
        }
    }
    return pieces;
}

} // namespace fc2gpx
