#pragma once

#include <string>
#include <vector>

#include "gislayer/FeatureClass.h"

namespace fc2gpx {

// A feature class's fields for the user: "NAME (Type), ...", or "none".
std::string fieldListText(const std::vector<Field>& fields);

} // namespace fc2gpx
