#pragma once
// The table of receiver models as fc2gpx-cli reads it: the one installed
// beside the program, then the user's; a line of a table that cannot be
// read is a warning on standard error.

#include <iosfwd>

#include "receivers/ReceiverModels.h"

namespace fc2gpx {

ReceiverModels loadReceiverModels(std::ostream& err);

} // namespace fc2gpx
