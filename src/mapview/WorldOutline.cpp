/*
 * Turns the outline text into map rings. Each line that is not empty or a '#' comment is parsed
 * into longitude/latitude pairs and passed through unwrapRing. Lines left with fewer than three
 * vertices are dropped. Every other ring is offered three times, unshifted and shifted by -360 and
 * +360 degrees of longitude, and only copies whose map bounds reach inside x between -180 and 180
 * are kept. rings and bounds are pushed together, so index i of one belongs to index i of the
 * other.
 */
#include "WorldOutline.h"

#include <charconv>
#include <stdexcept>
#include <string>

namespace fc2gpx {

namespace {

std::vector<LonLat> parseRing(std::string_view line, std::size_t lineNumber)
{
    std::vector<double> values;
    const char* p = line.data();
    const char* end = p + line.size();
    while (p < end) {
        while (p < end && (*p == ' ' || *p == '\t' || *p == '\r'))
            ++p;
        if (p == end)
            break;
        double v = 0;
        // A failed parse throws with the line number. For example, "10,20" reads 10, then fails at
        // the comma, since only spaces, tabs and carriage returns separate values.
        const auto [next, ec] = std::from_chars(p, end, v);
        if (ec != std::errc())
            throw std::invalid_argument("world outline, line " + std::to_string(lineNumber) + ": not a number");
        values.push_back(v);
        p = next;
    }
    // Values pair up as longitude then latitude, so a count like three ("10 20 30") cannot form a
    // ring.
    if (values.size() % 2 != 0)
        throw std::invalid_argument("world outline, line " + std::to_string(lineNumber) + ": odd number of values");
    std::vector<LonLat> ring;
    for (std::size_t i = 0; i < values.size(); i += 2)
        ring.push_back({values[i], values[i + 1]});
    return ring;
}

void addRing(WorldOutline& outline, const std::vector<LonLat>& ring, double shift)
{
    std::vector<MapPoint> points;
    MapRect bounds;
    points.reserve(ring.size());
    for (const LonLat& p : ring) {
        points.push_back(toMap({p.lon + shift, p.lat}));
        bounds.add(points.back());
    }
    // Only copies that reach into the world (not just touch its edge).
    if (bounds.maxX <= -180 || bounds.minX >= 180)
        return;
    // The ring and its bounds are appended together to keep the two vectors the same length.
    outline.rings.push_back(std::move(points));
    outline.bounds.push_back(bounds);
}

} // namespace

WorldOutline parseWorldOutline(std::string_view text)
{
    WorldOutline outline;
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        const auto nl = text.find('\n');
        const std::string_view line = text.substr(0, nl);
        // When the last line has no '\n', the rest becomes empty and ends the loop. A trailing
        // '\n' also empties it, so no extra empty line is counted.
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        ++lineNumber;
        if (line.empty() || line.front() == '#')
            continue;
        const std::vector<LonLat> ring = unwrapRing(parseRing(line, lineNumber));
        if (ring.size() < 3)
            continue;
        // The unshifted copy comes first, then the one shifted west, then east.
        for (double shift : {0.0, -360.0, 360.0})
            addRing(outline, ring, shift);
    }
    return outline;
}

} // namespace fc2gpx
