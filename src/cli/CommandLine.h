#pragma once
// Reads the arguments of fc2gpx-cli into one CliOptions value. Opens
// nothing, prints nothing.

#include "CliOptions.h"

namespace fc2gpx {

// The options the arguments give, checked against each other: --help and
// --version give the action ShowText with the text to show. Throws
// UsageError for arguments that cannot be read or do not go together.
CliOptions parseCommandLine(int argc, const char* const* argv);

} // namespace fc2gpx
