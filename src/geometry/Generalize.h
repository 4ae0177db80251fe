#pragma once
// Simplification of a path or ring before it is written.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace fc2gpx {

// Reusable working memory of GeneralizePart, so that simplifying parts one
// after another allocates nothing once it has grown to the largest part.
struct GeneralizeScratch {
    std::vector<unsigned char> keep;
    std::vector<std::pair<std::size_t, std::size_t>> stack;
    std::vector<double> strips; // bounding rectangles and circles of runs of vertices
    std::vector<std::uint32_t> hulls;
    std::vector<std::uint32_t> hullAt;
    std::vector<std::pair<double, std::size_t>> putOff; // runs of vertices a search comes back to
    // Used only while the hulls of a long part are built, and let go after.
    std::vector<std::uint32_t> chainsBelow, chainsLevel, chainsAt, merged;
    // Plain scanning a part may cost, in vertices looked at per vertex of
    // the part, before its search tree is built.
    double scansPerVertex = 8;

    // Lets go of the memory of the search tree built last.
    void releaseTree()
    {
        std::vector<double>().swap(strips);
        std::vector<std::uint32_t>().swap(hulls);
        std::vector<std::uint32_t>().swap(hullAt);
    }
};

// Douglas-Peucker simplification in place: keeps the end points and every
// vertex farther than `tolerance` (map units) from the simplified chord,
// distances measured to the chord as a segment. The vertex split at is the
// farthest; vertices whose distances agree to six significant digits count
// as equally far, and of those the first is taken. Long parts are searched
// through a tree of bounding rectangles and convex hulls of runs of
// vertices, whose extremes bound a run's distance from a chord, so shapes
// that split unevenly (stair-steps, zigzags, zigzag rings, spirals, long
// noisy lines, a circuit traced lap after lap) cost far less than time
// growing with the square of their length; the search is not bounded by
// n log n in every case.
// Non-finite vertices count as infinitely far and are kept. Returns the new
// number of points.
std::size_t GeneralizePart(double* x, double* y, std::size_t n, double tolerance, GeneralizeScratch& scratch);

// The splits of GeneralizePart one range at a time, for a caller that
// chooses the ranges and tolerances itself: each found as GeneralizePart
// finds it (scanned until the scans have cost the scratch's budget, then
// through the search tree), and the same vertex. The coordinates stay as
// they are; they and the scratch must outlive the search. `scansPerVertex`
// replaces the scratch's budget of scanning where given.
class SplitSearch {
public:
    SplitSearch(const double* x, const double* y, std::size_t n, GeneralizeScratch& scratch);
    SplitSearch(const double* x, const double* y, std::size_t n, GeneralizeScratch& scratch, double scansPerVertex);
    ~SplitSearch();
    SplitSearch(const SplitSearch&) = delete;
    SplitSearch& operator=(const SplitSearch&) = delete;

    struct Split {
        std::size_t at;  // the vertex; 0 when none is farther than the tolerance
        double distance; // its squared distance from the chord times `scale` (infinite for NaN)
        double scale;    // the chord's squared length, 1 when its ends coincide
    };
    // The vertex of first+1..last-1 (first + 1 < last < n) GeneralizePart
    // splits at with a tolerance whose square is `tolerance2`: of those
    // whose `distance` exceeds tolerance2 * scale, the farthest, the first
    // of equally far ones.
    Split find(std::size_t first, std::size_t last, double tolerance2);

private:
    struct Search;
    const double* m_x;
    const double* m_y;
    std::unique_ptr<Search> m_search;
};

// The tolerance for a coordinate system of the given XY resolution (units
// per map unit): twice the resolution, 0 when the resolution is unknown.
inline double generalizeTolerance(double xyUnits) { return xyUnits != 0 ? 2.0 / xyUnits : 0.0; }

} // namespace fc2gpx
