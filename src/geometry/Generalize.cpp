#include "Generalize.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <span>

namespace fc2gpx {

namespace {

constexpr double kEps = std::numeric_limits<double>::epsilon();
constexpr std::size_t kNone = static_cast<std::size_t>(-1);
// Parts of more vertices than this are scanned plainly: the tree keeps its
// offsets into the hulls, which hold at most a few entries per vertex, in
// 32 bits.
constexpr std::size_t kMostTreeVertices = std::numeric_limits<std::uint32_t>::max() / 8;

// Vertices per leaf of the rectangle tree.
constexpr std::size_t kLeaf = 32;
// Values kept per node next to each other: the corners of its rectangle
// (8), its circle's centre and squared radius, and whether the vertices lie
// close to the circle (4).
constexpr std::size_t kStrip = 12;
// Nodes whose convex hull has at most this many vertices keep it (leaves:
// kLeafHull), and so do all nodes of every third level above the leaves
// while the hulls kept stay within kHullBudget entries per vertex of the
// part, and beyond that a level whose hulls hold at most one vertex in
// kWalkSpan of its own (at most 1 / kWalkSpan entries per vertex each).
// Hulls of more than kScanHull vertices are searched for the extremes a
// bound needs before they are walked.
constexpr std::size_t kHull = 48;
constexpr std::size_t kLeafHull = 8;
constexpr std::size_t kHullLevelStep = 3;
constexpr std::size_t kHullBudget = 2;
constexpr std::size_t kScanHull = 24;
// A node whose hull has at most this many vertices is bounded by walking
// it from the start, no dearer than by its rectangle, and exactly.
constexpr std::size_t kTinyHull = 8;
// Ranges of at most this many inner vertices are searched by a plain scan.
constexpr std::size_t kScanBelow = 256;
// Hulls of at most this many vertices are walked when their extremes leave
// it open whether they can beat the vertex found so far, and so are larger
// ones of nodes of at least kWalkSpan times as many vertices: a part that
// goes over the same ground again and again has few hull vertices for many.
constexpr std::uint32_t kWalkHull = 512;
constexpr std::size_t kWalkSpan = 8;

// Directions over a half turn, from one perpendicular of a chord through
// the chord's own direction to the other perpendicular, as the cosine and
// sine of their angle from the chord. A vertex behind the chord's start is
// as far from the chord as from the start, one beside the chord as far as
// across it; either distance is at most the largest extreme of the vertices
// from the start in these directions turned to face backwards, times
// `widen` (between two neighbouring directions, a convex set reaches at most
// 1 / cos(half the angle between them) times farther than in either). The
// same holds beyond the chord's end with the directions facing forwards.
constexpr int kHalfTurnDirections = 17;
struct HalfTurn {
    double cos[kHalfTurnDirections];
    double sin[kHalfTurnDirections];
    double widen;
};
const HalfTurn kHalfTurn = [] {
    HalfTurn h{};
    const double pi = std::acos(-1.0), step = pi / (kHalfTurnDirections - 1);
    for (int k = 0; k < kHalfTurnDirections; ++k) {
        h.cos[k] = std::cos(-pi / 2 + k * step);
        h.sin[k] = std::sin(-pi / 2 + k * step);
    }
    // The perpendiculars and the chord's direction exactly.
    h.cos[0] = h.cos[kHalfTurnDirections - 1] = 0;
    h.sin[0] = -1;
    h.sin[kHalfTurnDirections - 1] = 1;
    h.cos[kHalfTurnDirections / 2] = 1;
    h.sin[kHalfTurnDirections / 2] = 0;
    h.widen = (1 + 1e-12) / std::cos(step / 2);
    return h;
}();

// The chord of a range and the scaled distance of a vertex from it.
// Distances are compared scaled by the squared chord length, which spares a
// division per vertex: inside the chord the scaled squared distance is the
// squared cross product; beyond its ends it is the squared distance to the
// end, times the squared length. A NaN distance counts as infinitely far.
struct Chord {
    double ax, ay, bx, by, dx, dy, len2, scale;

    Chord(const double* x, const double* y, std::size_t first, std::size_t last)
        : ax(x[first]), ay(y[first]), bx(x[last]), by(y[last]), dx(bx - ax), dy(by - ay), len2(dx * dx + dy * dy),
          scale(len2 > 0 ? len2 : 1.0)
    {
    }

    double distance(double px0, double py0) const
    {
        const double px = px0 - ax, py = py0 - ay;
        const double along = px * dx + py * dy;
        double d;
        if (len2 <= 0 || along <= 0) {
            d = (px * px + py * py) * scale;
        } else if (along >= len2) {
            const double qx = px0 - bx, qy = py0 - by;
            d = (qx * qx + qy * qy) * scale;
        } else {
            const double cross = px * dy - py * dx;
            d = cross * cross;
        }
        return std::isnan(d) ? HUGE_VAL : d;
    }

    // The same for a point given relative to the chord's start, for bounds.
    double distanceFromStart(double px, double py) const
    {
        const double along = px * dx + py * dy;
        if (len2 <= 0 || along <= 0)
            return (px * px + py * py) * scale;
        if (along >= len2)
            return ((px - dx) * (px - dx) + (py - dy) * (py - dy)) * scale;
        const double cross = px * dy - py * dx;
        return cross * cross;
    }
};

// Distances rounded down to 21 significant bits (six decimal digits), so
// that vertices equally far but for the rounding of their arithmetic count
// as equally far.
double coarse(double d)
{
    if (!(d >= std::numeric_limits<double>::min()) || d == HUGE_VAL)
        return d;
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    bits &= ~((std::uint64_t{1} << 32) - 1);
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// The vertex to split at: of the vertices farther than the threshold, the
// farthest (by coarse distance), the first of equally far ones.
struct Farthest {
    double threshold;
    double distance = -HUGE_VAL; // coarse
    std::size_t at = kNone;
    // Until the farthest distance is known (`settled`), a run of vertices
    // that can at most be as far as the vertex found is passed over wherever
    // it lies; once it is known, only those of such runs before `at` are
    // looked into, in order, for an earlier vertex as far. On a part that
    // goes over the same ground again and again, every pass holds a vertex
    // as far, and this spares looking into each of them.
    bool settled = false;

    void offer(double d, std::size_t i)
    {
        if (!(d > threshold) || d < distance)
            return;
        const double c = coarse(d);
        if (c > distance || (c == distance && i < at)) {
            distance = c;
            at = i;
        }
    }

    // What to do with a run of vertices from index `from` on, each at most
    // `bound` far: look into it, pass it over (none of them can be chosen),
    // or put it off (until the distance is settled).
    enum class Verdict { look, pass, putOff };
    Verdict judge(double bound, std::size_t from) const
    {
        if (!(bound > threshold))
            return Verdict::pass;
        const double c = coarse(bound);
        if (c != distance)
            return c < distance ? Verdict::pass : Verdict::look;
        if (from > at)
            return Verdict::pass;
        return settled ? Verdict::look : Verdict::putOff;
    }

    bool beats(double bound, std::size_t from) const { return judge(bound, from) != Verdict::look; }
};

void scan(const Chord& chord, const double* x, const double* y, std::size_t lo, std::size_t hi, Farthest& far)
{
    for (std::size_t i = lo; i <= hi; ++i)
        far.offer(chord.distance(x[i], y[i]), i);
}

// Coordinates whose squares and products stay far from overflow and
// underflow, so that the rounding bounds below hold.
bool tame(const double* x, const double* y, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
        const double ax = std::fabs(x[i]), ay = std::fabs(y[i]);
        if (!(ax <= 1e50 && ay <= 1e50) || (ax != 0 && ax < 1e-50) || (ay != 0 && ay < 1e-50))
            return false;
    }
    return true;
}

// Whether every coordinate is a whole multiple of one power of two and
// less than 2^25 such steps from 0 (whole or half metres of a raster turned
// into polygons, say). The differences and products the distances are made
// of are then exact, and so are the hulls: no vertex inside a hull is
// reckoned farther from a chord than the farthest of the hull's vertices.
bool onCoarseGrid(const double* x, const double* y, std::size_t n)
{
    int lowest = std::numeric_limits<int>::max(), highest = std::numeric_limits<int>::min();
    for (const double* coordinates : {x, y}) {
        for (std::size_t i = 0; i < n; ++i) {
            const double c = std::fabs(coordinates[i]);
            if (c == 0)
                continue;
            if (!std::isfinite(c))
                return false;
            int exponent; // c = m 2^exponent, 0.5 <= m < 1
            const double m = std::frexp(c, &exponent);
            const auto mantissa = static_cast<std::uint64_t>(std::ldexp(m, 53));
            lowest = std::min(lowest, exponent - 53 + std::countr_zero(mantissa));
            highest = std::max(highest, exponent);
            if (highest - lowest > 25)
                return false;
        }
    }
    return true;
}

// A binary tree over leaves of kLeaf consecutive vertices. Every node holds
// a rectangle, aligned with the line from its first to its last vertex and
// kept relative to its first vertex, that contains all its vertices (widened
// by more than any rounding), and, when the hull of its vertices is small or
// its level is one whose hulls are kept, that convex hull as a lower and an
// upper chain. The scaled distance from a chord is convex, so over a node it
// is largest at a vertex of the hull, or at most at a corner of the
// rectangle; over a large hull it is at most what the hull's extremes across
// and along the chord give, found by binary search. Equally far vertices are
// told apart without visiting them all. The search visits only nodes whose
// bound can beat the vertex found so far, the more promising first. On a
// zigzag ring, whose splits fall next to an end, the nodes a search visits
// grow with the logarithm of the ring's length (21 a search at 6.4 million
// vertices, 14 at 1.6 million, 8 at 400,000).
class StripTree {
public:
    StripTree(const double* x, const double* y, std::size_t n, GeneralizeScratch& scratch)
        : m_x(x), m_y(y), m_n(n), m_exact(onCoarseGrid(x, y, n)), m_strips(scratch.strips), m_hulls(scratch.hulls),
          m_hullAt(scratch.hullAt), m_putOff(scratch.putOff)
    {
        const std::size_t leaves = (n + kLeaf - 1) / kLeaf;
        while (m_width < leaves)
            m_width *= 2;
        m_strips.assign(2 * kStrip * m_width, 0.0);
        for (std::size_t leaf = 0; leaf < leaves; ++leaf) {
            const std::size_t lo = leaf * kLeaf, hi = std::min(n, lo + kLeaf) - 1;
            fit(m_width + leaf, lo, hi, hi - lo + 1,
                [&](std::size_t k) { return std::pair(x[lo + k] - x[lo], y[lo + k] - y[lo]); });
        }
        for (std::size_t node = m_width - 1; node >= 1; --node) {
            const std::size_t left = 2 * node, right = left + 1;
            const std::size_t lo = first(left);
            if (lo >= m_n)
                continue;
            if (first(right) >= m_n) {
                std::copy_n(rect(left), 8, rect(node));
                continue;
            }
            const std::size_t mid = first(right), hi = std::min(m_n, mid + span(right)) - 1;
            const double* l = rect(left);
            const double* r = rect(right);
            const double sx = x[mid] - x[lo], sy = y[mid] - y[lo];
            fit(node, lo, hi, 8, [&](std::size_t k) {
                return k < 4 ? std::pair(l[2 * k], l[2 * k + 1])
                             : std::pair(sx + r[2 * k - 8], sy + r[2 * k - 7]);
            });
        }
        buildHulls(leaves, scratch);
    }

    // Finds the vertex of lo..hi (hi < n - 1) to split at: first the
    // farthest distance, then, in the runs put off before the vertex found,
    // the first vertex as far.
    void search(const Chord& chord, std::size_t lo, std::size_t hi, Farthest& far) const
    {
        m_putOff.clear();
        offer(chord, lo, hi, far);
        if (m_putOff.empty())
            return;
        far.settled = true;
        std::sort(m_putOff.begin(), m_putOff.end(),
                  [this](const auto& a, const auto& b) { return first(a.second) < first(b.second); });
        for (const auto& [ub, node] : m_putOff) {
            if (std::max(first(node), lo) > far.at)
                break;
            visit(node, ub, chord, lo, hi, far);
        }
    }

private:
    // Offers the vertices lo..hi that can be chosen: those of the leaves
    // the range cuts are scanned, the whole nodes between them searched,
    // the most promising first.
    void offer(const Chord& chord, std::size_t lo, std::size_t hi, Farthest& far) const
    {
        const std::size_t firstLeaf = lo / kLeaf, lastLeaf = hi / kLeaf;
        if (lastLeaf - firstLeaf < 2) {
            scan(chord, m_x, m_y, lo, hi, far);
            return;
        }
        std::size_t l = firstLeaf, r = lastLeaf + 1;
        if (lo % kLeaf != 0) {
            scan(chord, m_x, m_y, lo, (firstLeaf + 1) * kLeaf - 1, far);
            ++l;
        }
        if ((hi + 1) % kLeaf != 0) {
            scan(chord, m_x, m_y, lastLeaf * kLeaf, hi, far);
            --r;
        }
        std::pair<double, std::size_t> nodes[128];
        std::size_t count = 0;
        for (l += m_width, r += m_width; l < r; l /= 2, r /= 2) {
            if (l & 1)
                nodes[count++] = {orderingBound(l, chord, far), l}, ++l;
            if (r & 1)
                --r, nodes[count++] = {orderingBound(r, chord, far), r};
        }
        std::sort(nodes, nodes + count, [this](const auto& a, const auto& b) {
            const double ca = coarse(a.first), cb = coarse(b.first);
            return ca > cb || (ca == cb && first(a.second) < first(b.second));
        });
        for (std::size_t k = 0; k < count; ++k)
            visit(nodes[k].second, nodes[k].first, chord, lo, hi, far);
    }

    double* rect(std::size_t node) const { return m_strips.data() + kStrip * node; }
    double* circle(std::size_t node) const { return rect(node) + 8; }
    std::size_t level(std::size_t node) const
    {
        std::size_t h = 0;
        while ((node << h) < m_width)
            ++h;
        return h;
    }
    std::size_t span(std::size_t node) const { return kLeaf << level(node); }
    std::size_t first(std::size_t node) const { return ((node << level(node)) - m_width) * kLeaf; }

    // The rectangle of `count` points, given relative to vertex lo by
    // point(k), aligned with the line from vertex lo to vertex hi.
    template<class Point>
    void fit(std::size_t node, std::size_t lo, std::size_t hi, std::size_t count, Point point)
    {
        double ux = m_x[hi] - m_x[lo], uy = m_y[hi] - m_y[lo];
        const double len = std::hypot(ux, uy);
        if (len > 0) {
            ux /= len;
            uy /= len;
        } else {
            ux = 1;
            uy = 0;
        }
        double smin = HUGE_VAL, smax = -HUGE_VAL, tmin = HUGE_VAL, tmax = -HUGE_VAL;
        for (std::size_t k = 0; k < count; ++k) {
            const auto [qx, qy] = point(k);
            const double s = qx * ux + qy * uy, t = qy * ux - qx * uy;
            smin = std::min(smin, s);
            smax = std::max(smax, s);
            tmin = std::min(tmin, t);
            tmax = std::max(tmax, t);
        }
        const double widen = 16 * kEps * (std::max(-smin, smax) + std::max(-tmin, tmax));
        smin -= widen;
        smax += widen;
        tmin -= widen;
        tmax += widen;
        double* r = rect(node);
        const double ss[4] = {smin, smax, smax, smin}, ts[4] = {tmin, tmin, tmax, tmax};
        for (int c = 0; c < 4; ++c) {
            r[2 * c] = ss[c] * ux - ts[c] * uy;
            r[2 * c + 1] = ss[c] * uy + ts[c] * ux;
        }
    }

    double cross(std::uint32_t o, std::uint32_t a, std::uint32_t b) const
    {
        return (m_x[a] - m_x[o]) * (m_y[b] - m_y[o]) - (m_y[a] - m_y[o]) * (m_x[b] - m_x[o]);
    }

    // Whether vertex a comes before vertex b from left to right.
    bool leftOf(std::uint32_t a, std::uint32_t b) const
    {
        return m_x[a] < m_x[b] || (m_x[a] == m_x[b] && (m_y[a] < m_y[b] || (m_y[a] == m_y[b] && a < b)));
    }

    // One chain of the convex hull of vertices given from left to right
    // (monotone chain): the lower one turns left only, the upper one right
    // only. Appends it to `out` and returns its length.
    std::uint32_t chain(const std::uint32_t* points, std::size_t count, bool upper, std::vector<std::uint32_t>& out) const
    {
        const std::size_t start = out.size();
        for (std::size_t i = 0; i < count; ++i) {
            while (out.size() >= start + 2) {
                const double c = cross(out[out.size() - 2], out.back(), points[i]);
                if (upper ? c < 0 : c > 0)
                    break;
                out.pop_back();
            }
            out.push_back(points[i]);
        }
        return static_cast<std::uint32_t>(out.size() - start);
    }

    // The lower and upper chains of the hull of every node, built level by
    // level from those of its children. Kept are those of every node whose
    // hull is small, and those of every node of every third level while the
    // budget lasts or where they are few for the level's vertices; the rest
    // only serve to build the level above.
    void buildHulls(std::size_t leaves, GeneralizeScratch& scratch)
    {
        std::vector<std::uint32_t>& below = scratch.chainsBelow;
        std::vector<std::uint32_t>& level = scratch.chainsLevel;
        std::vector<std::uint32_t>& at = scratch.chainsAt; // per node: offset, lower and upper length in `level`
        std::vector<std::uint32_t>& merged = scratch.merged;
        m_hulls.clear();
        m_hullAt.assign(3 * 2 * m_width, 0);
        at.assign(3 * 2 * m_width, 0);
        level.clear();
        std::size_t budget = kHullBudget * m_n;
        // Room reserved up front, so that growing never holds two copies;
        // what is reserved but never written takes no memory.
        m_hulls.reserve((kHullBudget + 2) * m_n);
        for (auto* v : {&below, &level, &merged})
            v->reserve(m_n + 2 * leaves);
        std::uint32_t points[kLeaf];
        for (std::size_t leaf = 0; leaf < leaves; ++leaf) {
            const std::size_t lo = leaf * kLeaf, count = std::min(m_n, lo + kLeaf) - lo;
            for (std::size_t k = 0; k < count; ++k)
                points[k] = static_cast<std::uint32_t>(lo + k);
            std::sort(points, points + count, [this](std::uint32_t a, std::uint32_t b) { return leftOf(a, b); });
            const std::size_t node = m_width + leaf;
            at[3 * node] = static_cast<std::uint32_t>(level.size());
            at[3 * node + 1] = chain(points, count, false, level);
            at[3 * node + 2] = chain(points, count, true, level);
        }
        fitCircles(m_width, leaves, level, at);
        keepLevel(m_width, leaves, 0, level, at, budget);
        for (std::size_t height = 1, begin = m_width / 2; begin >= 1; ++height, begin /= 2) {
            std::swap(below, level);
            level.clear();
            std::size_t used = 0;
            for (std::size_t node = begin; node < 2 * begin; ++node) {
                const std::size_t left = 2 * node, right = left + 1;
                if (first(left) >= m_n)
                    break;
                ++used;
                at[3 * node] = static_cast<std::uint32_t>(level.size());
                // The lower (side 0) or upper (side 1) chain of a child.
                auto chainOf = [&](std::size_t child, int side) {
                    return std::span(below.data() + at[3 * child] + (side ? at[3 * child + 1] : 0),
                                     at[3 * child + 1 + side]);
                };
                for (int side = 0; side < 2; ++side) {
                    const auto a = chainOf(left, side);
                    if (first(right) >= m_n) {
                        level.insert(level.end(), a.begin(), a.end());
                        at[3 * node + 1 + side] = static_cast<std::uint32_t>(a.size());
                        continue;
                    }
                    const auto b = chainOf(right, side);
                    merged.resize(a.size() + b.size());
                    std::merge(a.begin(), a.end(), b.begin(), b.end(), merged.begin(),
                               [this](std::uint32_t p, std::uint32_t q) { return leftOf(p, q); });
                    at[3 * node + 1 + side] = chain(merged.data(), merged.size(), side == 1, level);
                }
            }
            fitCircles(begin, used, level, at);
            keepLevel(begin, used, height, level, at, budget);
            if (begin == 1)
                break;
        }
        // What only served to build them goes, so that it does not add to
        // the memory of the rest of the run.
        for (auto* v : {&below, &level, &at, &merged})
            std::vector<std::uint32_t>().swap(*v);
    }

    // Keeps the chains of the `count` nodes from `begin` on that are small,
    // or all of them on every third level above the leaves while the budget
    // lasts, or beyond it where they hold few of the level's vertices (on a
    // part that goes over the same ground again and again, those of the
    // levels above a lap).
    void keepLevel(std::size_t begin, std::size_t count, std::size_t height, const std::vector<std::uint32_t>& level,
                   const std::vector<std::uint32_t>& at, std::size_t& budget)
    {
        // A leaf's vertices are scanned about as quickly as a hull of more
        // than a few of them is walked: a leaf keeps only a hull that small.
        const bool all = height > 0 && height % kHullLevelStep == 0 &&
                         (level.size() <= budget || level.size() * kWalkSpan <= m_n);
        const std::size_t small = height == 0 ? kLeafHull : kHull + 2;
        if (all)
            budget -= std::min(budget, level.size());
        for (std::size_t node = begin; node < begin + count; ++node) {
            const std::uint32_t lower = at[3 * node + 1], upper = at[3 * node + 2];
            if (!all && lower + upper > small)
                continue;
            m_hullAt[3 * node] = static_cast<std::uint32_t>(m_hulls.size());
            m_hullAt[3 * node + 1] = lower;
            m_hullAt[3 * node + 2] = upper;
            m_hulls.insert(m_hulls.end(), level.begin() + at[3 * node], level.begin() + at[3 * node] + lower + upper);
        }
    }

    // A circle about the vertices of each of the `count` nodes from `begin`
    // on and, where they lie close to it, the largest squared distance of
    // its hull's vertices from the centre. Of the centres of the circle
    // through the node's first, middle and last vertex (on an arc, close to
    // all of them) and of its children's circles (on several turns of a
    // spiral, close to its middle), the one its vertices are most nearly
    // equally far from; the middle of its rectangle when none will do.
    void fitCircles(std::size_t begin, std::size_t count, const std::vector<std::uint32_t>& level,
                    const std::vector<std::uint32_t>& at)
    {
        for (std::size_t node = begin; node < begin + count; ++node) {
            const std::size_t lo = first(node), hi = std::min(m_n, lo + span(node)) - 1;
            const std::uint32_t* hull = level.data() + at[3 * node];
            const std::uint32_t size = at[3 * node + 1] + at[3 * node + 2];
            const double* r = rect(node);
            const double extent = extentFrom(node, 0, 0);
            // Centres are compared by how much the squared distances of some
            // 16 to 31 of the hull's vertices from them differ, copied out
            // once: the hull of a high node is spread far through memory.
            double best[2] = {(r[0] + r[4]) / 2, (r[1] + r[5]) / 2}, bestSpread = HUGE_VAL, bestMost = 0;
            const std::uint32_t stride = std::max<std::uint32_t>(1, size / 16);
            double sx[32], sy[32];
            int samples = 0;
            for (std::uint32_t k = 0; k < size; k += stride, ++samples) {
                sx[samples] = m_x[hull[k]] - m_x[lo];
                sy[samples] = m_y[hull[k]] - m_y[lo];
            }
            auto consider = [&](double ux, double uy) {
                if (!(std::fabs(ux) + std::fabs(uy) <= 1e4 * extent))
                    return;
                double most = 0, least = HUGE_VAL;
                for (int k = 0; k < samples; ++k) {
                    const double px = sx[k] - ux, py = sy[k] - uy;
                    const double d = px * px + py * py;
                    most = std::max(most, d);
                    least = std::min(least, d);
                    if (most - least >= bestSpread)
                        return;
                }
                if (most - least < bestSpread) {
                    bestSpread = most - least;
                    bestMost = most;
                    best[0] = ux;
                    best[1] = uy;
                }
            };
            auto through = [&](std::size_t a, std::size_t b, std::size_t c) {
                const double bx = m_x[b] - m_x[a], by = m_y[b] - m_y[a];
                const double cx = m_x[c] - m_x[a], cy = m_y[c] - m_y[a];
                const double b2 = bx * bx + by * by, c2 = cx * cx + cy * cy, twice = 2 * (bx * cy - by * cx);
                consider(m_x[a] - m_x[lo] + (cy * b2 - by * c2) / twice, m_y[a] - m_y[lo] + (bx * c2 - cx * b2) / twice);
            };
            through(lo, lo + (hi - lo) / 2, hi);
            if (node < m_width) {
                for (std::size_t child = 2 * node; child < 2 * node + 2 && first(child) < m_n; ++child) {
                    const double* c = circle(child);
                    consider(m_x[first(child)] - m_x[lo] + c[0], m_y[first(child)] - m_y[lo] + c[1]);
                }
            }
            double* c = circle(node);
            c[0] = best[0];
            c[1] = best[1];
            c[2] = 0;
            c[3] = 0;
            if (!(bestSpread <= bestMost / 16))
                continue; // far from circular: the circle is only a parent's candidate centre
            double r2 = 0;
            for (std::uint32_t k = 0; k < size; ++k) {
                const double px = m_x[hull[k]] - m_x[lo] - best[0], py = m_y[hull[k]] - m_y[lo] - best[1];
                r2 = std::max(r2, px * px + py * py);
            }
            c[2] = r2;
            c[3] = 1;
        }
    }

    // Whether the node keeps a hull small enough that bound() walks it
    // rather than taking the node's rectangle.
    bool boundsByHull(std::size_t node) const
    {
        const std::uint32_t hull = m_hullAt[3 * node + 1] + m_hullAt[3 * node + 2];
        return hull > 0 && hull <= kTinyHull;
    }

    // At least the largest distance the chord's own arithmetic can give any
    // vertex of the node.
    double bound(std::size_t node, const Chord& chord) const
    {
        if (boundsByHull(node))
            return walkHull(node, chord, HUGE_VAL);
        const double* r = rect(node);
        const std::size_t lo = first(node);
        const double ox = m_x[lo] - chord.ax, oy = m_y[lo] - chord.ay;
        double dmax = 0, spread = 0;
        for (int c = 0; c < 4; ++c) {
            const double px = ox + r[2 * c], py = oy + r[2 * c + 1];
            dmax = std::max(dmax, chord.distanceFromStart(px, py));
            spread = std::max(spread, std::fabs(px * chord.dy) + std::fabs(py * chord.dx));
        }
        return loosen(dmax, spread);
    }

    // The same, tightened by the node's circle where that can matter, for
    // the nodes a search chooses between, where it starts and at each node
    // it goes down: the order they are visited in decides how soon the
    // vertex to split at is found. Where vertices lie about an end of the
    // chord at nearly equal distances, as the turns of a spiral about its
    // start do, only the circles put the nodes of the outer turns first.
    double orderingBound(std::size_t node, const Chord& chord, const Farthest& far) const
    {
        const double ub = bound(node, chord);
        if (boundsByHull(node) || circle(node)[3] == 0 || !(ub > far.threshold) || ub < far.distance)
            return ub; // walked already, far from circular, or none of its vertices can be chosen anyway
        // The circle gives at least the distance of the node's first vertex
        // from the nearer end of the chord.
        const std::size_t lo = first(node);
        const double ox = m_x[lo] - chord.ax, oy = m_y[lo] - chord.ay, ex = ox - chord.dx, ey = oy - chord.dy;
        if (std::min(ox * ox + oy * oy, ex * ex + ey * ey) * chord.scale >= ub)
            return ub;
        return std::min(ub, circleBound(node, chord, ox, oy));
    }

    // The largest |px| + |py| over the node's rectangle, p measured from a
    // point at (-ox, -oy) from the node's first vertex.
    double extentFrom(std::size_t node, double ox, double oy) const
    {
        const double* r = rect(node);
        double extent = 0;
        for (int k = 0; k < 4; ++k)
            extent = std::max(extent, std::fabs(ox + r[2 * k]) + std::fabs(oy + r[2 * k + 1]));
        return extent;
    }

    // A bound from the node's circle, centre c and squared radius r2: the
    // distance of a vertex v from the chord is at most its distance from
    // either end e, and |v - e|^2 = |v - c|^2 + 2 (v - c).(c - e) + |c - e|^2,
    // where the first term is at most r2 and the second at most its largest
    // over the node's rectangle, at one of the corners. Close to the truth
    // where the node's vertices lie nearly on its circle and its centre is
    // near an end. (ox, oy): the node's first vertex from the chord's start.
    double circleBound(std::size_t node, const Chord& chord, double ox, double oy) const
    {
        const double* r = rect(node);
        const double* c = circle(node);
        const double extent = extentFrom(node, ox, oy);
        // The largest (v - c).w.
        auto most = [&](double wx, double wy) {
            double m = -HUGE_VAL;
            for (int k = 0; k < 4; ++k)
                m = std::max(m, (r[2 * k] - c[0]) * wx + (r[2 * k + 1] - c[1]) * wy);
            return m;
        };
        // c - e, for the start and for the end.
        const double qx = ox + c[0], qy = oy + c[1], wx = qx - chord.dx, wy = qy - chord.dy;
        const double q2 = qx * qx + qy * qy, w2 = wx * wx + wy * wy;
        const double fromStart = c[2] + 2 * most(qx, qy) + q2, fromEnd = c[2] + 2 * most(wx, wy) + w2;
        // Generous for the rounding of all the above (q2 + w2 is at least
        // half the chord's squared length, which bounds what rounding adds
        // to a distance across it), and still far below what tells vertices
        // apart.
        const double size2 = c[2] + q2 + w2 + extent * extent;
        const double d = std::max(0.0, std::min(fromStart, fromEnd)) + 0x1p-28 * size2;
        return std::isfinite(d) ? d * chord.scale * (1 + 0x1p-30) : HUGE_VAL;
    }

    // A tighter bound from the node's hull, when it keeps one; else `ub`.
    // A small hull is walked. Of a large one, first only the extremes
    // across and along the chord are looked up, which bound the distance
    // as a whole; when that bound does not settle whether the node can beat
    // the vertex found so far (`from`: the first index it can offer), the
    // extremes in the directions of a half turn beyond each end, which
    // bound it within 0.5 %; and when not even those settle it, a hull of
    // at most kWalkHull vertices, or few for its node's, is walked. On
    // shapes whose vertices lie beyond the chord's ends at nearly equal
    // distances, such as the turns of a spiral about its start, only the
    // walk tells the nodes apart.
    double tighten(std::size_t node, const Chord& chord, double ub, const Farthest& far, std::size_t from) const
    {
        const std::uint32_t lower = m_hullAt[3 * node + 1], upper = m_hullAt[3 * node + 2];
        if (lower == 0)
            return ub;
        if (boundsByHull(node))
            return ub; // its bound came from the hull already
        if (lower + upper <= kScanHull || (chord.len2 <= 0 && lower + upper <= kHull + 2))
            return walkHull(node, chord, ub);
        if (chord.len2 <= 0)
            return ub;
        const std::size_t lo = first(node);
        const double ox = m_x[lo] - chord.ax, oy = m_y[lo] - chord.ay;
        const double extent = extentFrom(node, ox, oy);
        const std::uint32_t* h = m_hulls.data() + m_hullAt[3 * node];
        const Chain lowerChain{h, lower}, upperChain{h + lower, upper};
        auto most = [&](double ux, double uy) {
            return extreme(uy < 0 ? lowerChain : upperChain, chord, ux, uy) +
                   64 * kEps * (std::fabs(ux) + std::fabs(uy)) * extent;
        };
        const double spread = extent * (std::fabs(chord.dx) + std::fabs(chord.dy));
        const double across = std::max({most(chord.dy, -chord.dx), most(-chord.dy, chord.dx), 0.0});
        const double beyond = std::max({most(-chord.dx, -chord.dy), most(chord.dx, chord.dy) - chord.len2, 0.0});
        ub = std::min(ub, loosen(across * across + beyond * beyond, spread));
        if (far.beats(ub, from))
            return ub;
        // In direction c (-d) + s n behind the start and c d + s n beyond the
        // end, d the chord and n = (-dy, dx) its perpendicular.
        double reach = 0;
        for (int k = 0; k < kHalfTurnDirections; ++k) {
            const double c = kHalfTurn.cos[k], s = kHalfTurn.sin[k];
            reach = std::max(reach, most(-c * chord.dx - s * chord.dy, -c * chord.dy + s * chord.dx));
            if (c > 0)
                reach = std::max(reach, most(c * chord.dx - s * chord.dy, c * chord.dy + s * chord.dx) - c * chord.len2);
        }
        reach *= kHalfTurn.widen;
        ub = std::min(ub, loosen(reach * reach, spread));
        if ((lower + upper <= kWalkHull || (lower + upper) * kWalkSpan <= span(node)) && !far.beats(ub, from))
            return walkHull(node, chord, ub);
        return ub;
    }

    // The largest distance over the node's hull, at most `ub`.
    double walkHull(std::size_t node, const Chord& chord, double ub) const
    {
        const std::uint32_t count = m_hullAt[3 * node + 1] + m_hullAt[3 * node + 2];
        const std::uint32_t* h = m_hulls.data() + m_hullAt[3 * node];
        double dmax = 0, spread = 0;
        for (std::uint32_t k = 0; k < count; ++k) {
            dmax = std::max(dmax, chord.distance(m_x[h[k]], m_y[h[k]]));
            const double px = m_x[h[k]] - chord.ax, py = m_y[h[k]] - chord.ay;
            spread = std::max(spread, std::fabs(px * chord.dy) + std::fabs(py * chord.dx));
        }
        // On a coarse grid, where equally far vertices are reckoned exactly
        // so, no margin for rounding takes the bound past theirs.
        return std::min(ub, m_exact ? dmax : loosen(dmax, spread));
    }

    struct Chain {
        const std::uint32_t* at;
        std::uint32_t size;
    };

    // The largest ux px + uy py over a chain, p relative to the chord's
    // start: the upper chain for uy >= 0, the lower one for uy < 0, along
    // which it rises and then falls, so a binary search finds the turn.
    double extreme(const Chain& c, const Chord& chord, double ux, double uy) const
    {
        std::size_t best;
        if (uy == 0) {
            best = ux > 0 ? c.size - 1 : 0;
        } else {
            std::size_t lo = 0, hi = c.size - 1;
            while (lo < hi) {
                const std::size_t mid = (lo + hi) / 2;
                const std::uint32_t a = c.at[mid], b = c.at[mid + 1];
                if (ux * (m_x[b] - m_x[a]) + uy * (m_y[b] - m_y[a]) > 0)
                    lo = mid + 1;
                else
                    hi = mid;
            }
            best = lo;
        }
        const std::uint32_t v = c.at[best];
        return ux * (m_x[v] - chord.ax) + uy * (m_y[v] - chord.ay);
    }

    // A bound on what rounding can add to a largest distance dmax, with
    // spread bounding |px dy| + |py dx| over the node.
    static double loosen(double dmax, double spread)
    {
        const double root = std::sqrt(dmax) + 16 * kEps * spread;
        return root * root * (1 + 64 * kEps) + 1e-280;
    }

    // Whether the node is passed over, or put off, for now.
    bool passedOver(std::size_t node, double ub, const Farthest& far, std::size_t from) const
    {
        const Farthest::Verdict verdict = far.judge(ub, from);
        if (verdict == Farthest::Verdict::putOff) [[unlikely]]
            m_putOff.emplace_back(ub, node);
        return verdict != Farthest::Verdict::look;
    }

    void visit(std::size_t node, double ub, const Chord& chord, std::size_t lo, std::size_t hi, Farthest& far) const
    {
        const std::size_t from = first(node);
        const std::size_t to = std::min(m_n, from + span(node)) - 1;
        if (to < lo || from > hi)
            return;
        const std::size_t start = std::max(from, lo); // the first vertex it can offer
        if (passedOver(node, ub, far, start))
            return;
        ub = tighten(node, chord, ub, far, start);
        if (passedOver(node, ub, far, start))
            return;
        if (node >= m_width) {
            scan(chord, m_x, m_y, start, std::min(to, hi), far);
            return;
        }
        const std::size_t left = 2 * node, right = left + 1;
        const double ubLeft = orderingBound(left, chord, far);
        if (first(right) >= m_n) {
            visit(left, ubLeft, chord, lo, hi, far);
            return;
        }
        const double ubRight = orderingBound(right, chord, far);
        if (!far.settled && coarse(ubRight) > coarse(ubLeft)) {
            visit(right, ubRight, chord, lo, hi, far);
            visit(left, ubLeft, chord, lo, hi, far);
        } else {
            visit(left, ubLeft, chord, lo, hi, far);
            visit(right, ubRight, chord, lo, hi, far);
        }
    }

    const double* m_x;
    const double* m_y;
    std::size_t m_n;
    bool m_exact; // the part lies on a coarse grid
    std::size_t m_width = 1;
    std::vector<double>& m_strips;
    std::vector<std::uint32_t>& m_hulls;
    std::vector<std::uint32_t>& m_hullAt; // per node: offset into m_hulls, lengths of its lower and upper chain (0: none)
    std::vector<std::pair<double, std::size_t>>& m_putOff; // the bound and node of each run a search put off
};

// Finds the vertex to split each range at, as the ranges come. Plain
// scans are the fastest while splits fall near the middle. Once the scans
// have cost more than the budget, the tree is built, and from then on every
// range longer than kScanBelow is searched through it. Non-finite or extreme
// coordinates are always scanned.
class Splitter {
public:
    Splitter(const double* x, const double* y, std::size_t n, GeneralizeScratch& scratch, double scansPerVertex)
        : m_x(x), m_y(y), m_n(n), m_scratch(scratch),
          m_treeAllowed(n > kScanBelow + 2 && n <= kMostTreeVertices && tame(x, y, n)),
          m_budget(scansPerVertex * static_cast<double>(n))
    {
    }

    void find(const Chord& chord, std::size_t first, std::size_t last, Farthest& far)
    {
        const std::size_t inner = last - first - 1;
        if (!m_tree && m_treeAllowed && m_work >= m_budget && inner > kScanBelow)
            m_tree.emplace(m_x, m_y, m_n, m_scratch);
        if (m_tree && inner > kScanBelow) {
            m_tree->search(chord, first + 1, last - 1, far);
        } else {
            scan(chord, m_x, m_y, first + 1, last - 1, far);
            m_work += static_cast<double>(inner);
        }
    }

private:
    const double* m_x;
    const double* m_y;
    std::size_t m_n;
    GeneralizeScratch& m_scratch;
    bool m_treeAllowed;
    double m_budget;
    double m_work = 0;
    std::optional<StripTree> m_tree;
};

} // namespace

std::size_t GeneralizePart(double* x, double* y, std::size_t n, double tolerance, GeneralizeScratch& scratch)
{
    if (n < 3)
        return n;
    const double tol2 = tolerance * tolerance;
    scratch.keep.assign(n, 0);
    scratch.keep[0] = scratch.keep[n - 1] = 1;
    scratch.stack.clear();
    scratch.stack.emplace_back(0, n - 1);
    Splitter splitter(x, y, n, scratch, scratch.scansPerVertex);
    while (!scratch.stack.empty()) {
        const auto [first, last] = scratch.stack.back();
        scratch.stack.pop_back();
        const Chord chord(x, y, first, last);
        // Only a vertex farther than the tolerance is of interest.
        Farthest far{tol2 * chord.scale};
        splitter.find(chord, first, last, far);
        if (far.at != kNone) {
            scratch.keep[far.at] = 1;
            if (far.at - first > 1)
                scratch.stack.emplace_back(first, far.at);
            if (last - far.at > 1)
                scratch.stack.emplace_back(far.at, last);
        }
    }
    std::size_t out = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (scratch.keep[i]) {
            x[out] = x[i];
            y[out] = y[i];
            ++out;
        }
    }
    return out;
}

struct SplitSearch::Search {
    Search(const double* x, const double* y, std::size_t n, GeneralizeScratch& scratch, double scansPerVertex)
        : splitter(x, y, n, scratch, scansPerVertex)
    {
    }
    Splitter splitter;
};

SplitSearch::SplitSearch(const double* x, const double* y, std::size_t n, GeneralizeScratch& scratch)
    : SplitSearch(x, y, n, scratch, scratch.scansPerVertex)
{
}

SplitSearch::SplitSearch(const double* x, const double* y, std::size_t n, GeneralizeScratch& scratch,
                         double scansPerVertex)
    : m_x(x), m_y(y), m_search(std::make_unique<Search>(x, y, n, scratch, scansPerVertex))
{
}

SplitSearch::~SplitSearch() = default;

SplitSearch::Split SplitSearch::find(std::size_t first, std::size_t last, double tolerance2)
{
    const Chord chord(m_x, m_y, first, last);
    Farthest far{tolerance2 * chord.scale};
    m_search->splitter.find(chord, first, last, far);
    if (far.at == kNone)
        return Split{0, 0, chord.scale};
    return Split{far.at, chord.distance(m_x[far.at], m_y[far.at]), chord.scale};
}

} // namespace fc2gpx
