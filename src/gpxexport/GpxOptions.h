#pragma once
// How a GPX file is written: one value, given to writeGpxFile and passed
// down unchanged to the conversion of every feature and class.

#include <memory>

#include "RegionalSettings.h"

namespace fc2gpx {

struct GpxOptions {
    // Number and date formats of name texts; the neutral settings when null.
    std::shared_ptr<const RegionalSettings> regional;

    const RegionalSettings& regionalSettings() const noexcept
    {
        static const NeutralRegionalSettings neutral;
        return regional ? *regional : neutral;
    }
};

} // namespace fc2gpx
