/*
 * Reads the locale variables of the environment in the order the C library ranks them and gathers
 * them into a UserLocale; the neutral-name test is kept beside it.
 */
#include "UserLocale.h"

#include <cstdlib>
#include <initializer_list>

namespace fc2gpx {

namespace {

std::string categoryLocale(const char* category)
{
    // A variable that is set but empty is skipped like an unset one, so LC_ALL="" falls through to
    // the category's own variable.
    for (const char* variable : {"LC_ALL", category, "LANG"})
        if (const char* v = std::getenv(variable); v && *v)
            return v;
    return {};
}

std::vector<std::string> splitAtColons(const char* list)
{
    std::vector<std::string> out;
    std::string_view rest = list ? list : "";
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        if (const std::string_view entry = rest.substr(0, colon); !entry.empty())
            out.emplace_back(entry);
        if (colon == std::string_view::npos)
            break;
        rest.remove_prefix(colon + 1);
    }
    return out;
}

} // namespace

UserLocale userLocaleFromEnvironment()
{
    UserLocale locale;
    locale.messages = categoryLocale("LC_MESSAGES");
    locale.numeric = categoryLocale("LC_NUMERIC");
    locale.time = categoryLocale("LC_TIME");
    locale.languages = splitAtColons(std::getenv("LANGUAGE"));
    return locale;
}

bool isNeutralLocaleName(std::string_view name)
{
    // "C.UTF-8" and "C@euro" count as neutral; "CA" does not.
    return name.empty() || name == "C" || name == "POSIX" || name.starts_with("C.") || name.starts_with("C@");
}

} // namespace fc2gpx
