/*
 * Translates a CLI11 error by recognising its English text. Each known form is matched with a
 * regular expression, and its captured parts are filled into the translated wording. A message
 * that no pattern matches comes back unchanged. notACountText produces English that the notCount
 * pattern later recognises, so that refusal is translated together with CLI11's own messages.
 */
#include "UsageErrorText.h"

#include <cstdint>
#include <regex>

#include <CLI/CLI.hpp>

#include "locale/Translation.h"

namespace fc2gpx {

std::string notACountText(const std::string& value)
{
    return "Value " + value + " is not a positive whole number";
}

std::string usageErrorText(const CLI::App& app, const CLI::Error& e)
{
    const std::string what = e.what();
    if (dynamic_cast<const CLI::ExtrasError*>(&e)) {
        std::string extras;
        for (const auto& arg : app.remaining())
            extras += (extras.empty() ? "" : " ") + arg;
        // The unexpected arguments are joined by single spaces, such as "a b", and the singular
        // wording is used only for exactly one. With none remaining, the patterns below are tried
        // instead.
        if (!extras.empty())
            return app.remaining().size() == 1
                       ? fillIn(translate("CliApp", "The following argument was not expected: %1"), {extras})
                       : fillIn(translate("CliApp", "The following arguments were not expected: %1"), {extras});
    }
    std::smatch m;
    if (dynamic_cast<const CLI::RequiresError*>(&e)) {
        static const std::regex needs("(\\S+) requires (\\S+)");
        // A RequiresError of another shape falls through to the general patterns.
        if (std::regex_match(what, m, needs))
            return fillIn(translate("CliApp", "%1 requires %2"), {m.str(1), m.str(2)});
    }
    // A value missing after an option: its type as CLI11 names it.
    static const std::regex missing("(.+): (\\d+) required (.+) missing");
    if (std::regex_match(what, m, missing)) {
        // For "--scale: 2 required NUMBER missing", %1 is "--scale", n is 2 and %2 is "NUMBER". A
        // count of 1 has its own text; other counts pass n on to translate.
        const std::int64_t n = std::stoll(m.str(2));
        return fillIn(n == 1 ? translate("CliApp", "%1: 1 required %2 missing")
                             : translate("CliApp", "%1: %n required %2 missing", nullptr, n),
                      {m.str(1), m.str(3)});
    }
    // An option given more often than it takes values.
    static const std::regex atMost("(.+): At Most (\\d+) required but received (\\d+)");
    if (std::regex_match(what, m, atMost))
        return fillIn(translate("CliApp", "%1: At Most %2 required but received %3"), {m.str(1), m.str(2), m.str(3)});
    static const std::regex range("(.+): Value (.*) not in range (\\d+) to (\\d+)");
    if (std::regex_match(what, m, range))
        return fillIn(translate("CliApp", "%1: Value %2 not in range %3 to %4"),
                      {m.str(1), m.str(2), m.str(3), m.str(4)});
    // notACountText's wording.
    static const std::regex notCount("(.+): Value (.*) is not a positive whole number");
    if (std::regex_match(what, m, notCount))
        return fillIn(translate("CliApp", "%1: Value %2 is not a positive whole number"), {m.str(1), m.str(2)});
    static const std::regex conversion("Could not convert: (.+) = (.*)");
    if (std::regex_match(what, m, conversion))
        return fillIn(translate("CliApp", "Could not convert: %1 = %2"), {m.str(1), m.str(2)});
    // Any other form keeps CLI11's English wording.
    return what;
}

} // namespace fc2gpx
