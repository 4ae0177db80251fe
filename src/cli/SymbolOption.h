#pragma once
// --symbol [CLASS=]SYMBOL: the <sym> of the waypoints of the classes given
// on the command line.

#include <optional>
#include <string>
#include <vector>

#include "gpxexport/ConversionInput.h"

namespace fc2gpx {

// Gives every input its symbol from the --symbol values, in their order:
// CLASS=SYMBOL for the classes CLASS names, a bare SYMBOL for every class
// without one of its own. `givenPaths` are the catalog paths of the inputs
// as the user wrote them (without #FIELD). Returns the message of a usage
// error: an empty symbol, or a CLASS that names no input.
std::optional<std::string> applySymbols(const std::vector<std::string>& values,
                                        const std::vector<std::string>& givenPaths, ConversionInputs& inputs);

// Whether CLASS names the input: its catalog path as given or in full, or
// the last component of that path (a layer name, or a file name with or
// without its extension).
bool namesClass(const std::string& className, const std::string& givenPath, const std::string& fullPath);

} // namespace fc2gpx
