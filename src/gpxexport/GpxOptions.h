#pragma once
// How a GPX file is written: one value, given to writeGpxFile and passed
// down unchanged to the conversion of every feature and class.

#include <cstddef>
#include <memory>

#include "RegionalSettings.h"
#include "receivers/ReceiverLimits.h"

namespace fc2gpx {

struct GpxOptions {
    // Number and date formats of name texts; the neutral settings when null.
    std::shared_ptr<const RegionalSettings> regional;
    // <ele> in metres from the Z values of classes that have them.
    bool elevation = false;
    // No track segment holds more points; 0: no limit.
    std::size_t maxTrackPoints = 0;
    // No route holds more points; 0: no limit.
    std::size_t maxRoutePoints = 0;
    // Names are cut to this many characters; 0: no limit.
    std::size_t maxNameLength = 0;
    // What the receiver the file is for keeps, where known: a track of more
    // points is split into consecutive tracks, routes and names are held
    // to theirs as by the options above, and a file that still holds more
    // waypoints, routes or tracks is written only when the reporter agrees.
    ReceiverLimits limits;

    // The limits in force: the options', the receiver's, the smaller of
    // both where both are given; 0: no limit.
    std::size_t routePointsLimit() const noexcept { return smaller(maxRoutePoints, limits.routePoints); }
    std::size_t nameLengthLimit() const noexcept { return smaller(maxNameLength, limits.nameLength); }
    std::size_t trackPointsPerTrack() const noexcept { return smaller(0, limits.trackPoints); }

    const RegionalSettings& regionalSettings() const noexcept
    {
        static const NeutralRegionalSettings neutral;
        return regional ? *regional : neutral;
    }

private:
    static std::size_t smaller(std::size_t option, const std::optional<std::int64_t>& limit) noexcept
    {
        if (!limit)
            return option;
        // A receiver that keeps no points per track or no name keeps one.
        const auto l = static_cast<std::size_t>(*limit > 0 ? *limit : 1);
        return option == 0 ? l : (option < l ? option : l);
    }
};

} // namespace fc2gpx
