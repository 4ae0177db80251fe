#include "PointLimit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace fc2gpx {

namespace {

// How many times the generalisation's budget of scanning the ranking may
// cost before it builds the search tree.
constexpr double kScansAhead = 4;

double fromBits(std::uint64_t bits)
{
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

std::uint64_t toBits(double d)
{
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    return bits;
}

// The tolerance from which a vertex split at, `distance` from its chord as
// SplitSearch gives it, no longer counts as farther: the search takes it
// while distance > t * t * scale, which holds below this tolerance and at
// no tolerance from it on (t * t * scale never falls as t grows). Reckoned
// with the same arithmetic, so that it agrees with the search at every
// tolerance.
double dropsAt(double distance, double scale)
{
    const auto farther = [distance, scale](double t) { return distance > t * t * scale; };
    if (!farther(0.0))
        return 0.0;
    // Near the square root, as a rule within an ulp or two.
    double t = std::sqrt(distance / scale);
    if (std::isfinite(t) && t > 0) {
        for (int step = 0; step < 8; ++step) {
            if (farther(t)) {
                t = std::nextafter(t, HUGE_VAL);
                continue;
            }
            const double below = std::nextafter(t, 0.0);
            if (farther(below))
                return t;
            t = below;
        }
    }
    // Otherwise by halving the non-negative doubles, ordered as their bits:
    // farther at `low`, no longer at `high` (nothing is farther than
    // infinity times a positive scale).
    std::uint64_t low = toBits(0.0), high = toBits(HUGE_VAL);
    while (high - low > 1) {
        const std::uint64_t middle = low + (high - low) / 2;
        (farther(fromBits(middle)) ? low : high) = middle;
    }
    return fromBits(high);
}

// Halves the interval of tolerances as described at limitPoints; tooMany(t)
// tells whether tolerance t keeps more than the limit.
double halveTolerances(const double* x, const double* y, std::size_t n, const std::function<bool(double)>& tooMany)
{
    double west = x[0], east = west, low = y[0], high = low;
    for (std::size_t i = 0; i < n; ++i) {
        west = std::min(west, x[i]);
        east = std::max(east, x[i]);
        low = std::min(low, y[i]);
        high = std::max(high, y[i]);
    }
    // Everything between the ends lies within the diagonal of the extent.
    double tooSmall = 0, enough = std::hypot(east - west, high - low) + 1;
    for (int step = 0; step < 60 && enough - tooSmall > 1e-3 * std::max(1.0, tooSmall); ++step) {
        const double middle = (tooSmall + enough) / 2;
        (tooMany(middle) ? tooSmall : enough) = middle;
    }
    return enough;
}

// The vertices of a part ranked by the tolerance below which each is kept,
// as far as the number of points any tolerance keeps depends on them.
class Ranking {
public:
    // The ranges split first are long, and those of a part that splits
    // evenly are split only as far as the points the limit leaves, far
    // fewer levels than a whole simplification goes down: plain scans may
    // cost several times the budget of the generalisation before the search
    // tree is built. Only a part that splits unevenly needs the tree.
    Ranking(const double* x, const double* y, std::size_t n, GeneralizeScratch& scratch)
        : m_n(n), m_scratch(scratch), m_search(x, y, n, scratch, kScansAhead * scratch.scansPerVertex)
    {
    }

    // Splits the ranges, those split below the largest tolerance first,
    // until the `inner` + 1 largest of the tolerances below which an inner
    // vertex is kept are known (n - 2 > inner).
    void rank(std::size_t inner)
    {
        m_ranked = true;
        const std::size_t wanted = inner + 1;
        // The largest tolerances found so far, the least of them in front.
        std::vector<double> largest;
        const auto least = [&] { return largest.front(); };
        const auto full = [&] { return largest.size() == wanted; };
        std::vector<Range> ranges{Range{HUGE_VAL, 0, m_n - 1}};
        const auto byBelow = [](const Range& a, const Range& b) { return a.below < b.below; };
        while (!ranges.empty()) {
            // A vertex of a range is kept only below the range's own tolerance.
            if (full() && ranges.front().below <= least())
                break;
            std::pop_heap(ranges.begin(), ranges.end(), byBelow);
            const Range range = ranges.back();
            ranges.pop_back();
            // Only a vertex farther than the least of the largest tolerances
            // can count: the search looks for one farther than that. The
            // vertex it takes is the one taken at every smaller tolerance,
            // unless a vertex before it is as far to six digits but not
            // farther than that tolerance; then it is searched for again.
            const double level = full() ? least() : 0.0;
            SplitSearch::Split split = m_search.find(range.first, range.last, level * level);
            if (split.at == 0)
                continue; // and at tolerances from the level on, none is split off
            if (level > 0 && level * level * split.scale >= split.distance * (1 - 0x1p-19))
                split = m_search.find(range.first, range.last, 0.0);
            const double below = std::min(range.below, dropsAt(split.distance, split.scale));
            m_splits.push_back(Taken{range.first, range.last, split.at, split.distance, split.scale, range.below, below});
            if (!full()) {
                largest.push_back(below);
                std::push_heap(largest.begin(), largest.end(), std::greater<>());
            } else if (below > least()) {
                std::pop_heap(largest.begin(), largest.end(), std::greater<>());
                largest.back() = below;
                std::push_heap(largest.begin(), largest.end(), std::greater<>());
            } else {
                continue; // neither it nor any vertex of its sides can count
            }
            for (const auto& [first, last] : {std::pair(range.first, split.at), std::pair(split.at, range.last)}) {
                if (last - first > 1) {
                    ranges.push_back(Range{below, first, last});
                    std::push_heap(ranges.begin(), ranges.end(), byBelow);
                }
            }
        }
        // Vertices that no split reached are farther than no tolerance.
        m_bound = full() ? least() : 0.0;
    }

    // Whether more than `limit` points are kept at tolerance t.
    bool tooMany(double t, std::size_t limit)
    {
        if (m_bound > t)
            return true; // more than `inner` inner vertices are kept
        if (settled(t))
            return false;
        return keptAt(t, false) > limit;
    }

    // The points kept at tolerance t, marked in scratch.keep.
    std::size_t keep(double t)
    {
        if (!m_ranked || !(t >= m_bound) || !settled(t))
            return keptAt(t, true);
        m_scratch.keep.assign(m_n, 0);
        m_scratch.keep[0] = m_scratch.keep[m_n - 1] = 1;
        std::size_t kept = 2;
        for (const Taken& s : m_splits) {
            if (s.below > t) {
                m_scratch.keep[s.at] = 1;
                ++kept;
            }
        }
        return kept;
    }

private:
    // A range of vertices first..last, split only at tolerances below `below`.
    struct Range {
        double below;
        std::size_t first, last;
    };
    // A range split: at vertex `at`, `distance` and `scale` as SplitSearch
    // gives them; the range was split below `open`, the vertex is kept below
    // `below`.
    struct Taken {
        std::size_t first, last, at;
        double distance, scale, open, below;
    };

    // Whether the splits taken at tolerance t (at least m_bound) are those
    // GeneralizePart makes. The splits found are those of the vertex taken
    // at the smallest tolerances; where that vertex is no longer farther
    // than t, GeneralizePart takes the first vertex of the same distance
    // (to six digits) that still is, if there is one. Only a range whose
    // split's distance is within that rounding of t is looked into again.
    bool settled(double t)
    {
        const double t2 = t * t;
        for (const Taken& s : m_splits) {
            if (!(s.below <= t && t < s.open))
                continue; // its range is not split at t, or is, at the same vertex
            if (t2 * s.scale >= s.distance * (1 + 0x1p-19))
                continue; // farther than any vertex of the range
            if (m_search.find(s.first, s.last, t2).at != 0)
                return false;
        }
        return true;
    }

    // The points GeneralizePart keeps at tolerance t, searched for at t;
    // with `mark`, marked in scratch.keep.
    std::size_t keptAt(double t, bool mark)
    {
        const double t2 = t * t;
        if (mark) {
            m_scratch.keep.assign(m_n, 0);
            m_scratch.keep[0] = m_scratch.keep[m_n - 1] = 1;
        }
        std::size_t kept = 2;
        auto& stack = m_scratch.stack;
        stack.assign(1, std::pair<std::size_t, std::size_t>(0, m_n - 1));
        while (!stack.empty()) {
            const auto [first, last] = stack.back();
            stack.pop_back();
            const std::size_t at = m_search.find(first, last, t2).at;
            if (at == 0)
                continue;
            ++kept;
            if (mark)
                m_scratch.keep[at] = 1;
            if (at - first > 1)
                stack.emplace_back(first, at);
            if (last - at > 1)
                stack.emplace_back(at, last);
        }
        return kept;
    }

    std::size_t m_n;
    GeneralizeScratch& m_scratch;
    SplitSearch m_search;
    std::vector<Taken> m_splits;
    bool m_ranked = false;
    double m_bound = 0; // more than `inner` inner vertices are kept exactly below it
};

} // namespace

PointLimit limitPoints(const double* x, const double* y, std::size_t n, std::size_t limit, GeneralizeScratch& scratch)
{
    limit = std::max<std::size_t>(limit, 2);
    PointLimit result;
    if (n == 0)
        return result;
    if (n < 3) {
        scratch.keep.assign(n, 1);
        result.tolerance = halveTolerances(x, y, n, [&](double) { return n > limit; });
        result.kept = n;
        return result;
    }
    Ranking ranking(x, y, n, scratch);
    if (n > limit)
        ranking.rank(limit - 2);
    result.tolerance = halveTolerances(x, y, n, [&](double t) { return n > limit && ranking.tooMany(t, limit); });
    result.kept = ranking.keep(result.tolerance);
    return result;
}

LonLatLimit limitLonLatPoints(const double* x, const double* y, std::size_t n, std::size_t maxPoints,
                              GeneralizeScratch& scratch, std::vector<double>& mx, std::vector<double>& my)
{
    constexpr double kMetresPerDegree = 6371008.8 * 3.14159265358979323846 / 180;
    const std::size_t limit = std::max<std::size_t>(maxPoints, 2);
    double south = y[0], north = y[0];
    for (std::size_t i = 0; i < n; ++i) {
        south = std::min(south, y[i]);
        north = std::max(north, y[i]);
    }
    const double xScale = kMetresPerDegree * std::cos((south + north) / 2 * 3.14159265358979323846 / 180);
    mx.resize(n);
    my.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        mx[i] = x[i] * xScale;
        my[i] = y[i] * kMetresPerDegree;
    }
    LonLatLimit out;
    out.kept = limitPoints(mx.data(), my.data(), n, limit, scratch).kept;

    // The largest distance of a dropped point from the line written instead.
    std::size_t from = 0;
    for (std::size_t i = 1; i < n; ++i) {
        if (!scratch.keep[i])
            continue;
        const double ax = x[from] * xScale, ay = y[from] * kMetresPerDegree;
        const double dx = x[i] * xScale - ax, dy = y[i] * kMetresPerDegree - ay;
        const double len2 = dx * dx + dy * dy;
        for (std::size_t j = from + 1; j < i; ++j) {
            const double px = x[j] * xScale - ax, py = y[j] * kMetresPerDegree - ay;
            const double t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0, 1.0) : 0.0;
            out.largestDeviation = std::max(out.largestDeviation, std::hypot(px - t * dx, py - t * dy));
        }
        from = i;
    }
    return out;
}

} // namespace fc2gpx
