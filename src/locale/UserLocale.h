#pragma once
// The user's locale as the environment gives it, read in one place for the
// language of the texts and the regional formats of names alike.

#include <string>
#include <string_view>
#include <vector>

namespace fc2gpx {

struct UserLocale {
    // The locale name of each category, as the C library chooses it:
    // LC_ALL, else the category's own variable, else LANG; empty when none
    // is set.
    std::string messages;
    std::string numeric;
    std::string time;
    // LANGUAGE, gettext's list of languages in the order wanted.
    std::vector<std::string> languages;
};

UserLocale userLocaleFromEnvironment();

// C, POSIX and their variants (C.UTF-8), or no name at all: the neutral
// forms, American English texts and plain numbers.
bool isNeutralLocaleName(std::string_view name);

} // namespace fc2gpx
