/*
 * Declares one constant array of symbol-name strings that every file including this header can
 * use. Because the array is inline constexpr, all those files share one definition, and its size
 * (52 entries) is known at compile time.
 */
#pragma once
// Waypoint symbol names that handheld GPS receivers know, offered in the
// window; any other name can be typed.

namespace fc2gpx {

// The array holds nine flag, pin and block names in three colours, then "Waypoint", then the rest
// in alphabetical order from "Airport" to "Water Source".
inline constexpr const char* kReceiverSymbols[] = {
    "Flag, Blue",     "Flag, Green",      "Flag, Red",        "Pin, Blue",       "Pin, Green",
    "Pin, Red",       "Block, Blue",      "Block, Green",     "Block, Red",      "Waypoint",
    "Airport",        "Anchor",           "Beach",            "Bike Trail",      "Boat Ramp",
    "Bridge",         "Building",         "Campground",       "Car",             "Cemetery",
    "Church",         "Crossing",         "Dam",              "Danger Area",     "Drinking Water",
    "Fishing Area",   "Forest",           "Gas Station",      "Geocache",        "Horn",
    "Hunting Area",   "Information",      "Lodging",          "Medical Facility", "Mine",
    "Park",           "Parking Area",     "Picnic Area",      "Residence",       "Restaurant",
    "Restroom",       "Scenic Area",      "Shelter",          "Shipwreck",       "Shopping Center",
    "Skiing Area",    "Summit",           "Swimming Area",    "Telephone",       "Trail Head",
    "Tunnel",         "Water Source",
};

} // namespace fc2gpx
