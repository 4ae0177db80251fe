#pragma once
// The licence line that --version of both programs prints under the version
// line, in the user's language. The English text is the build's
// FC2GPX_LICENCE_NOTICE (CMakeLists.txt); where that is defined it is checked
// against the source of the translations here.

#include <string>
#include <string_view>

#include "locale/Translation.h"

namespace fc2gpx {

inline constexpr const char* kLicenceNotice =
    QT_TRANSLATE_NOOP("Licence", "Copyright (c) 2026 fc2gpx developers. MIT License: free software, without warranty.");

#ifdef FC2GPX_LICENCE_NOTICE
static_assert(std::string_view(FC2GPX_LICENCE_NOTICE) == kLicenceNotice,
              "the licence line of CMakeLists.txt and its source for translations differ");
#endif

inline std::string licenceNotice()
{
    return translate("Licence", kLicenceNotice);
}

} // namespace fc2gpx
