#pragma once
// The receiver a file is fitted to in the window: the models the user may
// pick without a device, and the limits a run is held to.

#include <string>

#include "receivers/ReceiverLimits.h"
#include "receivers/ReceiverModels.h"

namespace fc2gpx {

// The model tables of the program: the one installed beside it, then the
// user's own (receiverModelFiles). Lines a table cannot use are passed
// over; `fc2gpx-cli --list-devices` names them.
ReceiverModels installedReceiverModels();

// The limits of a file written into `folder`: those of the receiver
// mounted with that folder as its GPX folder, where they are known, else
// those of the model named `pickedModel`; nothing is limited when neither
// gives any (no receiver there, no model or an unknown one picked).
ReceiverLimits outputLimits(const std::string& folder, const ReceiverModels& models, const std::string& pickedModel);

} // namespace fc2gpx
