/*
 * Parses comma-separated key=value limits into a fresh ReceiverLimits. The result is copied to the
 * caller's only when every item passes, so on any problem `limits` is left as it was.
 */
#include "ReceiverLimits.h"

#include <algorithm>
#include <cstdlib>

#include "PlainText.h"
#include "locale/Translation.h"

namespace fc2gpx {

std::string parseLimits(std::string_view text, ReceiverLimits& limits)
{
    ReceiverLimits read;
    // Each key is paired with the field it fills, so one lookup finds both the name and its
    // target.
    const std::pair<const char*, std::optional<std::int64_t>*> keys[] = {
        {"waypoints", &read.waypoints},     {"routes", &read.routes}, {"route-points", &read.routePoints},
        {"tracks", &read.tracks},           {"track-points", &read.trackPoints},
        {"name-length", &read.nameLength},
    };
    if (text.empty())
        return translate("ReceiverLimits", "no limit given");
    // A trailing comma yields an empty last item: "tracks=5," fails with '' as the unknown item.
    for (bool more = true; more;) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        more = comma != std::string_view::npos;
        text.remove_prefix(more ? comma + 1 : text.size());
        const std::size_t eq = item.find('=');
        const std::string_view key = item.substr(0, eq);
        const auto known = std::find_if(std::begin(keys), std::end(keys), [&](const auto& k) { return key == k.first; });
        // Keys are compared exactly, with no trimming or case folding, so "tracks = 5" is refused.
        if (eq == std::string_view::npos || known == std::end(keys))
            return fillIn(translate("ReceiverLimits",
                                    "'%1' is not one of waypoints=N, routes=N, route-points=N, tracks=N, "
                                    "track-points=N, name-length=N"),
                          {item});
        const std::string_view value = item.substr(eq + 1);
        if (value.empty())
            return fillIn(translate("ReceiverLimits", "'%1': the number is missing"), {item});
        const std::optional<std::int64_t> number = wholeNumber(value);
        if (!number)
            return fillIn(translate("ReceiverLimits", "'%1': %2 is not a whole number"), {item, value});
        // A repeated key is refused even when both values are equal.
        if (*known->second)
            return fillIn(translate("ReceiverLimits", "%1 is given twice"), {key});
        *known->second = number;
    }
    limits = read;
    return {};
}

} // namespace fc2gpx
