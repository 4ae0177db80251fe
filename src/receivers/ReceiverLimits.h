#pragma once
// What a GPS receiver keeps: how many waypoints, routes, points per route,
// saved tracks and points per track, and how long a name may be. A limit
// that is not known is not set.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace fc2gpx {

struct ReceiverLimits {
    std::optional<std::int64_t> waypoints;
    std::optional<std::int64_t> routes;
    std::optional<std::int64_t> routePoints;
    std::optional<std::int64_t> tracks;
    std::optional<std::int64_t> trackPoints;
    std::optional<std::int64_t> nameLength;

    bool any() const noexcept
    {
        return waypoints || routes || routePoints || tracks || trackPoints || nameLength;
    }
    // Each limit this one does not set, taken from `weaker`.
    void fillFrom(const ReceiverLimits& weaker)
    {
        for (auto [mine, theirs] : {std::pair{&waypoints, &weaker.waypoints}, std::pair{&routes, &weaker.routes},
                                    std::pair{&routePoints, &weaker.routePoints}, std::pair{&tracks, &weaker.tracks},
                                    std::pair{&trackPoints, &weaker.trackPoints},
                                    std::pair{&nameLength, &weaker.nameLength}})
            if (!*mine)
                *mine = *theirs;
    }
};

// "waypoints=N,routes=N,route-points=N,tracks=N,track-points=N,name-length=N",
// any subset in any order, N a whole number of decimal digits. Returns the
// problem, or an empty text with `limits` set.
std::string parseLimits(std::string_view text, ReceiverLimits& limits);

} // namespace fc2gpx
