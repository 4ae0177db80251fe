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

    ConversionCounts& operator+=(const ConversionCounts& other) noexcept
    {
        waypoints += other.waypoints;
        tracks += other.tracks;
        trackPoints += other.trackPoints;
        pointsLeftOut += other.pointsLeftOut;
        withoutGeometry += other.withoutGeometry;
        segmentsSimplified += other.segmentsSimplified;
        namesShortened += other.namesShortened;
        return *this;
    }

    ConversionCounts& operator-=(const ConversionCounts& other) noexcept
    {
        waypoints -= other.waypoints;
        tracks -= other.tracks;
        trackPoints -= other.trackPoints;
        pointsLeftOut -= other.pointsLeftOut;
        withoutGeometry -= other.withoutGeometry;
        segmentsSimplified -= other.segmentsSimplified;
        namesShortened -= other.namesShortened;
        return *this;
    }
};

} // namespace fc2gpx
