#pragma once
// An error of fc2gpx-cli on standard error: the program's name first, as
// other tools write theirs, then the text on a line of its own.

#include <ostream>
#include <string>

namespace fc2gpx {

inline void printError(std::ostream& err, const std::string& text)
{
    err << "fc2gpx-cli: " << text << '\n';
}

} // namespace fc2gpx
