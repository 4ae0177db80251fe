#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "geometry/TrackSplit.h"

namespace fc2gpx {
namespace {

using Ranges = std::vector<std::vector<SegmentRange>>;

Ranges piecesOf(const TrackPieces& p)
{
    Ranges out;
    for (std::size_t k = 0; k < p.count(); ++k) {
        const std::size_t end = k + 1 < p.count() ? p.pieceStart[k + 1] : p.ranges.size();
        out.emplace_back(p.ranges.begin() + static_cast<std::ptrdiff_t>(p.pieceStart[k]),
                         p.ranges.begin() + static_cast<std::ptrdiff_t>(end));
    }
    return out;
}

TEST(TrackSplitTest, PiecesOfTracks)
{
    const struct {
        const char* label;
        std::vector<std::size_t> segments;
        std::size_t limit;
        Ranges pieces;
    } cases[] = {
        {"within the limit", {3, 2}, 5, {{{0, 0, 3}, {1, 0, 2}}}},
        {"no segments", {}, 5, {{}}},
        {"one segment cut twice, the cut points shared", {10}, 4, {{{0, 0, 4}}, {{0, 3, 7}}, {{0, 6, 10}}}},
        {"a segment ending a piece starts the next afresh", {4, 4}, 4, {{{0, 0, 4}}, {{1, 0, 4}}}},
        {"a cut across segments", {3, 4}, 5, {{{0, 0, 3}, {1, 0, 2}}, {{1, 1, 4}}}},
        {"no single point before a cut", {4, 3}, 5, {{{0, 0, 4}}, {{1, 0, 3}}}},
        {"empty segments stay where they fall", {0, 2, 0, 3}, 4, {{{0, 0, 0}, {1, 0, 2}, {2, 0, 0}, {3, 0, 2}}, {{3, 1, 3}}}},
        {"a limit of one shares nothing", {3}, 1, {{{0, 0, 1}}, {{0, 1, 2}}, {{0, 2, 3}}}},
        {"a limit of two", {4}, 2, {{{0, 0, 2}}, {{0, 1, 3}}, {{0, 2, 4}}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(piecesOf(splitTrack(c.segments, c.limit)), c.pieces) << c.label;
}

// On random tracks: no piece above the limit, every point written in order
// (a cut point twice, nothing else), and no piece that a later one could
// have been merged into.
TEST(TrackSplitTest, EveryPointInOrderAndNoPieceAboveTheLimit)
{
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        std::vector<std::size_t> segments(random() % 6);
        for (std::size_t& n : segments)
            n = random() % 4 == 0 ? 0 : 1 + random() % 40;
        const std::size_t limit = 1 + random() % 30;
        const Ranges pieces = piecesOf(splitTrack(segments, limit));
        std::vector<std::size_t> next(segments.size(), 0); // the next point of each segment not yet written
        std::size_t lastSegment = 0;
        for (const auto& piece : pieces) {
            std::size_t points = 0;
            for (const SegmentRange& r : piece) {
                ASSERT_GE(r.segment, lastSegment);
                lastSegment = r.segment;
                const bool sharedCut = limit >= 2 && r.first + 1 == next[r.segment] && r.first > 0;
                ASSERT_TRUE(r.first == next[r.segment] || sharedCut) << round;
                ASSERT_LE(r.last, segments[r.segment]);
                next[r.segment] = r.last;
                points += r.last - r.first;
            }
            ASSERT_LE(points, limit) << round;
            ASSERT_GT(points + (pieces.size() == 1 ? 1 : 0), 0U) << round; // no empty piece among several
        }
        EXPECT_EQ(next, segments) << round;
        // Greedy filling: every piece but the last is full, or ends where a
        // segment ends before a cut that would leave a single point.
        for (std::size_t k = 0; k + 1 < pieces.size(); ++k) {
            std::size_t points = 0;
            for (const SegmentRange& r : pieces[k])
                points += r.last - r.first;
            EXPECT_GE(points + 1, limit) << round << " piece " << k;
        }
    }
}

} // namespace
} // namespace fc2gpx
