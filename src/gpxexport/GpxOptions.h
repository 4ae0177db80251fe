#pragma once
// How a GPX file is written: one value, given to writeGpxFile and passed
// down unchanged to the conversion of every feature and class.

#include <cstddef>
#include <memory>

#include "RegionalSettings.h"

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

    const RegionalSettings& regionalSettings() const noexcept
    {
        static const NeutralRegionalSettings neutral;
        return regional ? *regional : neutral;
    }
};

} // namespace fc2gpx
