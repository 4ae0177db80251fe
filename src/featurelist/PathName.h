#pragma once

#include <string>

namespace fc2gpx {

// Splits a catalog path at its last separator ('/' here; on Windows also
// '\'). iOption 0 gives the folder part before it, any other value the
// name part after it; the separator belongs to neither. A path without a
// separator has an empty folder part and is all name part.
std::string GetPathName(const std::string& sPath, int iOption);

// The text of a feature class's row in the list: folder, ':', name.
std::string rowTextFor(const std::string& catalogPath);

} // namespace fc2gpx
