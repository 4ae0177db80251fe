#pragma once
// A receiver as fc2gpx-cli shows it: the line of --list-devices (and of the
// list a usage error gives), and the lines below it in --list-devices.

#include <string>
#include <vector>

#include "receivers/ReceiverLimits.h"
#include "receivers/Receivers.h"

namespace fc2gpx {

// Mount point, the folder the file goes to, name; two blanks apart.
std::string receiverLine(const Receiver& receiver);

// The lines below it, each indented by two blanks: the limits in force and
// where they come from, or that none are known; and, when the volume has a
// device file that is not usable or names no folder that is there, that the
// folder was found by its name.
std::vector<std::string> receiverDetailLines(const Receiver& receiver);

// The limits that are set, in the user's language with the locale's digit
// grouping: "4,000 waypoints, 200 routes, 200 tracks, 10,000 points per track".
std::string limitsText(const ReceiverLimits& limits);

} // namespace fc2gpx
