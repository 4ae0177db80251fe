#pragma once
// What a conversion wrote and left out, summed from feature to feature
// class to the whole file.

#include <cstdint>

namespace fc2gpx {

struct ConversionCounts {
    std::int64_t waypoints = 0;
    std::int64_t tracks = 0;
    std::int64_t trackPoints = 0;
    std::int64_t pointsLeftOut = 0; // could not be projected to WGS 84
    std::int64_t withoutGeometry = 0; // no geometry, or an empty point: nothing written
    std::int64_t segmentsSimplified = 0; // held more than the most track points
    std::int64_t namesShortened = 0;
    std::int64_t routes = 0;
    std::int64_t routePoints = 0;
    std::int64_t routesSimplified = 0; // held more than the most route points
    std::int64_t tracksSplit = 0;      // held more points than the receiver keeps in a track
    std::int64_t splitPieces = 0;      // the tracks written of those
    std::int64_t tracksMerged = 0;     // features whose tracks were merged with those of their names

    ConversionCounts& operator+=(const ConversionCounts& other) noexcept
    {
        return combine(other, [](std::int64_t& a, std::int64_t b) { a += b; });
    }

    ConversionCounts& operator-=(const ConversionCounts& other) noexcept
    {
        return combine(other, [](std::int64_t& a, std::int64_t b) { a -= b; });
    }

private:
    // Applies op to each field and its counterpart: the one list of fields.
    template<class Op>
    ConversionCounts& combine(const ConversionCounts& other, Op op) noexcept
    {
        op(waypoints, other.waypoints);
        op(tracks, other.tracks);
        op(trackPoints, other.trackPoints);
        op(routes, other.routes);
        op(routePoints, other.routePoints);
        op(pointsLeftOut, other.pointsLeftOut);
        op(withoutGeometry, other.withoutGeometry);
        op(segmentsSimplified, other.segmentsSimplified);
        op(routesSimplified, other.routesSimplified);
        op(namesShortened, other.namesShortened);
        op(tracksSplit, other.tracksSplit);
        op(splitPieces, other.splitPieces);
        op(tracksMerged, other.tracksMerged);
        return *this;
    }
};

} // namespace fc2gpx
