#pragma once
// What the arguments of fc2gpx-cli ask for: one value, read and checked by
// parseCommandLine (CommandLine.h), from which a command is made.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gpxexport/GpxOptions.h"

namespace fc2gpx {

struct CliOptions {
    enum class Action {
        ShowText,    // --help or --version: `shownText` on standard output
        List,        // --list: the feature classes at `listPath`
        ListDevices, // --list-devices: the receivers mounted
        ListReceiverModels, // --list-receiver-models: the model tables
        Convert,     // the `inputs` into one GPX file
    };
    Action action = Action::Convert;

    std::string shownText; // the help or the version, as the parser words it
    std::string listPath;

    // The feature classes as given, CATALOG_PATH[#FIELD] or CATALOG_PATH#NAME,DESC.
    std::vector<std::string> inputs;
    // -o as given (empty is refused when converting); nothing: the current folder.
    std::optional<std::string> output;
    // --device: the mount point named, empty for the one receiver mounted;
    // nothing without --device.
    std::optional<std::string> device;
    // -n: the name tag of inputs given without #FIELD; nothing: each one's first field.
    std::optional<std::string> nameField;
    // -d: the description field of inputs given without #NAME,DESC; empty: none.
    std::string descriptionField;
    // --symbol values, [CLASS=]SYMBOL, in their order (SymbolOption.h).
    std::vector<std::string> symbols;
    // --routes: polylines as routes.
    bool routes = false;
    // --merge-tracks: the tracks of a class that share a name as one.
    bool mergeTracks = false;
    // --assume-crs as given; empty: none.
    std::string assumedCrs;
    // How the file is written; its regional settings are left to the
    // conversion, which reads them from the environment.
    GpxOptions gpx;

    // What the receiver keeps, as --limits gives it; each limit set here
    // goes before the receiver's own and the model table's.
    ReceiverLimits limits;
    // --receiver-model: a model of the tables whose limits hold when no
    // device file states its own.
    std::optional<std::string> receiverModel;
    // --ignore-limits: a file beyond the limits is written anyway.
    bool ignoreLimits = false;

    // --config KEY VALUE pairs, in their order.
    std::vector<std::pair<std::string, std::string>> config;
};

} // namespace fc2gpx
