/*
 * Turns argv into a checked CliOptions value with CLI11. --device is taken out by hand first
 * (withoutDevice) because its value is optional and must not swallow an input. The rest is parsed
 * by a CLI::App whose options write into CliOptions fields, or into locals copied afterwards so
 * that given and absent can be told apart. Help and version come back as ShowText rather than
 * being printed, and parse errors become UsageError with translated text. checkedAction then picks
 * the action and refuses options that do not go together.
 */
#include "CommandLine.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <sstream>

#include <CLI/CLI.hpp>
#include <gdal.h>

#include "ConvertCommand.h"
#include "UsageError.h"
#include "UsageErrorText.h"
#include "gislayer/LicenceNotice.h"
#include "locale/Translation.h"
#include "receivers/MountTable.h"

namespace fc2gpx {

namespace {

// A count as people write it: decimal digits and nothing else. The parser
// would read "-3" as a huge number and "010" as octal 8. The refusal is
// translated with CLI11's other messages (usageErrorText).
const CLI::Validator kDecimalCount(
    [](std::string& text) {
        // Empty text and anything with a sign, space or other non-digit is refused here, before
        // the range check sees a value.
        if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
            return notACountText(text);
        // Leading zeros go so that the parser reads decimal, but one digit always stays: "010"
        // becomes "10", and "000" becomes "0" (find_first_not_of gives npos, capped at size - 1 =
        // 2).
        text.erase(0, std::min(text.find_first_not_of('0'), text.size() - 1));
        return std::string();
    },
    "");

// Takes --device [MOUNTPOINT] out of the arguments: it takes the argument
// after it only when that is a mount point, so that in
// `--device roads.shp` the feature class stays an input.
std::vector<std::string> withoutDevice(int argc, const char* const* argv, std::optional<std::string>& device)
{
    std::vector<std::string> args;
    int i = 0;
    // i starts at 0 so that argv[0], the program name, is copied into args as CLI11 expects; the i
    // > 0 tests keep it from being read as an option.
    for (; i < argc; ++i) {
        const std::string arg = argv[i];
        // After "--" everything is an input, even text that looks like --device; the loop stops
        // with i at "--", so the insert below copies "--" and the rest unchanged.
        if (arg == "--")
            break;
        if (i > 0 && arg.rfind("--device=", 0) == 0) {
            // 9 is the length of "--device="; "--device=" with nothing after it gives an empty
            // value, which means the one receiver mounted.
            device = arg.substr(9);
        } else if (i > 0 && arg == "--device") {
            // A bare --device does not clear a mount point named by an earlier --device.
            if (!device)
                device = std::string();
            // The next argument is taken only if it does not start with '-' and is a mount point
            // now; otherwise it stays in args as an input or option.
            if (i + 1 < argc && argv[i + 1][0] != '-' && isMountPoint(argv[i + 1]))
                device = argv[++i];
        } else {
            args.push_back(arg);
        }
    }
    args.insert(args.end(), argv + i, argv + argc);
    return args;
}

// With --device, -o names the file in the receiver's folder: a file name
// alone, neither a path nor - for standard output.
bool isFileNameAlone(const std::string& name)
{
    // Refuses "", ".", "..", "-" and anything holding '/', so "tracks.gpx" passes and
    // "out/tracks.gpx" does not.
    return !name.empty() && name != "." && name != ".." && name != "-" && name.find('/') == std::string::npos;
}

// Whether a file name ends in .gpx, in any case: the only files a receiver
// takes from its folder.
bool hasGpxExtension(const std::string& name)
{
    // A name of four characters or fewer is refused, so ".gpx" alone has no name before the
    // extension; "Route.GPX" passes once its three letters are lowered.
    if (name.size() <= 4 || name[name.size() - 4] != '.')
        return false;
    std::string extension = name.substr(name.size() - 3);
    // Only ASCII A to Z are lowered, by adding 32; other bytes are left as they are.
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    return extension == "gpx";
}

// Which action the options ask for, and whether they go together.
CliOptions::Action checkedAction(const CliOptions& options)
{
    // The -o checks run before the action is known, so -o with --device is refused the same way
    // under every action.
    if (options.device && options.output && !isFileNameAlone(*options.output))
        throw UsageError(translate("CliApp", "--device and -o name two places for the file: with --device, -o "
                                             "gives the file's name alone"));
    if (options.device && options.output && !hasGpxExtension(*options.output))
        throw UsageError(fillIn(translate("CliApp", "-o %1: a receiver takes only files whose names end in .gpx"),
                                {*options.output}));
    // Each list action refuses inputs, --list, --device and -o alike.
    if (options.action == CliOptions::Action::ListReceiverModels) {
        if (!options.inputs.empty() || !options.listPath.empty() || options.device || options.output)
            throw UsageError(translate("CliApp", "--list-receiver-models takes no feature classes and no output"));
        return CliOptions::Action::ListReceiverModels;
    }
    if (options.action == CliOptions::Action::ListDevices) {
        if (!options.inputs.empty() || !options.listPath.empty() || options.device || options.output)
            throw UsageError(translate("CliApp", "--list-devices takes no feature classes and no output"));
        return CliOptions::Action::ListDevices;
    }
    // Neither --list nor an input: ProgramWithHint makes printUsageError add the --help hint.
    if (options.listPath.empty() && options.inputs.empty())
        throw UsageError(translate("CliApp", "no feature class given"), UsageError::Form::ProgramWithHint);
    if (!options.listPath.empty() && !options.inputs.empty())
        throw UsageError(translate("CliApp", "--list takes no feature classes"));
    // Only List and Convert are left here; a non-empty listPath picks List.
    return options.listPath.empty() ? CliOptions::Action::Convert : CliOptions::Action::List;
}

} // namespace

CliOptions parseCommandLine(int argc, const char* const* argv)
{
    CliOptions options;
    std::string output;
    std::string nameField;
    // Stays 0 when --max-route-points is absent, and is copied into options.gpx as 0 after
    // parsing.
    std::int64_t maxRoutePoints = 0;
    bool listDevices = false;
    bool listReceiverModels = false;
    std::string limits;
    std::string receiverModel;

    CLI::App app(translate("CliApp", "Converts vector feature classes (shapefiles, GeoPackage layers, File Geodatabase "
                                     "feature classes, GeoJSON, anything GDAL reads) into one GPX 1.0 file."),
                 "fc2gpx-cli");
    // The words of CLI11's help, before any option is made.
    app.option_defaults()->group(translate("CliApp", "Options"));
    auto formatter = app.get_formatter();
    formatter->label("Usage", translate("CliApp", "Usage"));
    formatter->label("OPTIONS", translate("CliApp", "OPTIONS"));
    formatter->label("Positionals", translate("CliApp", "Positionals"));
    formatter->label("TEXT", translate("CliApp", "TEXT"));
    app.set_help_flag("-h,--help", translate("CliApp", "Print this help message and exit"));
    // CLI11 prints this text for --version; it names GDAL's release as the linked library reports
    // it and ends with the licence notice.
    app.set_version_flag("--version",
                         std::string("fc2gpx-cli ") + FC2GPX_VERSION + " (GDAL " + GDALVersionInfo("RELEASE_NAME") +
                             ")\n" + licenceNotice(),
                         translate("CliApp", "Display program version information and exit"));
    // Parsed into a local rather than into options.output, so that an absent -o and an empty one
    // can be told apart afterwards.
    app.add_option("-o,--output", output,
                   translate("CliApp", "An existing folder receives PATH/gpx.gpx; any other path is the file itself, "
                                       "replaced only when complete; - is standard output (default: gpx.gpx in the "
                                       "current folder). With --device, a file name alone: NAME.gpx in the "
                                       "receiver's folder"));
    app.add_option("-n,--name-field", nameField,
                   translate("CliApp", "Name tag of inputs given without #FIELD (default: each feature class's first "
                                       "field)"));
    app.add_option("-d,--description-field", options.descriptionField,
                   translate("CliApp", "Description (<desc>) of inputs given without #NAME,DESC; written like names"));
    app.add_flag("--elevation", options.gpx.elevation,
                 translate("CliApp", "<ele> in metres from Z values (feet of a vertical coordinate system converted)"));
    app.add_option("--max-track-points", options.gpx.maxTrackPoints,
                   translate("CliApp", "No track segment holds more than N points: longer ones are simplified "
                                       "(Douglas-Peucker, smallest tolerance that is enough)"))
        ->transform(kDecimalCount)
        ->check(CLI::Range(std::size_t(2), std::numeric_limits<std::size_t>::max()))
        ->option_text("N");
    app.add_option("--symbol", options.symbols,
                   translate("CliApp", "<sym> of waypoints (repeatable): CLASS=SYMBOL for the class CLASS names (its "
                                       "catalog path as given, or its layer or file name), a bare SYMBOL for every "
                                       "class without one of its own"))
        ->allow_extra_args(false)
        ->option_text("[CLASS=]SYMBOL");
    CLI::Option* routes = app.add_flag(
        "--routes", options.routes,
        translate("CliApp", "Polylines as routes (<rte>, one per path) instead of tracks"));
    app.add_flag("--merge-tracks", options.mergeTracks,
                 translate("CliApp", "The tracks of a feature class that share a name as one track, their paths its "
                                     "segments in feature order: a network of line pieces in few tracks"));
    app.add_option("--max-route-points", maxRoutePoints,
                   translate("CliApp", "No route holds more than N points: longer ones are simplified as with "
                                       "--max-track-points"))
        ->transform(kDecimalCount)
        ->check(CLI::Range(std::int64_t(2), std::numeric_limits<std::int64_t>::max()))
        ->needs(routes)
        ->option_text("N");
    // A zero length is refused by the range, so every name keeps at least one character.
    app.add_option("--max-name-length", options.gpx.maxNameLength,
                   translate("CliApp", "Names longer than N characters are shortened"))
        ->transform(kDecimalCount)
        ->check(CLI::Range(std::size_t(1), std::numeric_limits<std::size_t>::max()))
        ->option_text("N");
    app.add_option("--list", options.listPath,
                   translate("CliApp", "List the feature classes in a folder, archive, dataset, database or schema, "
                                       "then stop"));
    // Shown in the help; read before the other options (withoutDevice).
    std::string shownDevice;
    // shownDevice is never read afterwards; the mount point reaches options.device only through
    // withoutDevice.
    app.add_option("--device", shownDevice,
                   translate("CliApp", "Writes gpx.gpx (or -o NAME.gpx) into the GPX folder of the GPS receiver "
                                       "mounted at MOUNTPOINT, or of the one receiver mounted: the first folder its "
                                       "Garmin/GarminDevice.xml names that is there, else Garmin/GPX, else "
                                       "Garmin/NewFiles"))
        ->option_text("[MOUNTPOINT]");
    app.add_flag("--list-devices", listDevices,
                 translate("CliApp", "List the GPS receivers mounted as USB storage: mount point, the folder the file "
                                     "goes to, name; below, the limits each keeps and where they come from"));
    app.add_option("--limits", limits,
                   translate("CliApp", "What the receiver keeps, any of waypoints=N, routes=N, route-points=N, "
                                       "tracks=N, track-points=N, name-length=N, before the limits of its device "
                                       "file and of the model table: tracks above track-points are split, routes "
                                       "simplified, names shortened; a file still beyond them is not written"))
        ->option_text("LIMITS");
    app.add_option("--receiver-model", receiverModel,
                   translate("CliApp", "The limits of this model of the receiver model table, without a device or "
                                       "where its device file states none (--list-receiver-models)"))
        ->option_text("NAME");
    app.add_flag("--list-receiver-models", listReceiverModels,
                 translate("CliApp", "List the receiver models of the table and what each keeps, then stop"));
    app.add_flag("--ignore-limits", options.ignoreLimits,
                 translate("CliApp", "Write the file even when it holds more waypoints, routes or tracks than the "
                                     "receiver keeps (a warning, exit status 3)"));
    app.add_option("--assume-crs", options.assumedCrs,
                   translate("CliApp", "Coordinate system of feature classes that carry none (TopoJSON, a shapefile "
                                       "without .prj): EPSG:4326, PROJ or WKT text, a .prj file"));
    // A vector of pairs takes KEY and VALUE together from each --config; with no extra args, a
    // third argument after them stays an input.
    app.add_option("--config", options.config,
                   translate("CliApp", "Sets a GDAL configuration option, as GDAL's own tools do (repeatable): "
                                       "--config KEY VALUE"))
        ->allow_extra_args(false)
        ->option_text("KEY VALUE");
    // Every argument not taken by an option lands here in order, including all after "--".
    app.add_option("inputs", options.inputs,
                   translate("CliApp", "Feature classes as CATALOG_PATH[#FIELD] or CATALOG_PATH#NAME,DESC. The path "
                                       "is the longest part before a '#' that names a feature class, so '#' in layer "
                                       "and field names needs no escaping; after it, a field of that name, else "
                                       "NAME,DESC split at the last comma"));
    app.footer(translate("CliApp", "Catalog paths: /data/roads.shp, /data/city.gpkg/roads, "
                                   "/data/city.gdb/Transport/rail, /data/download.zip/roads.shp; GDAL virtual paths "
                                   "(/vsizip/, /vsigzip/, /vsitar/, ...) are passed to GDAL as written; in a PostGIS "
                                   "database PG:CONNECTION/schema.table, where CONNECTION is a libpq connection "
                                   "string (service=NAME, or key=value pairs; a value holding blanks or '/' in single "
                                   "quotes) and a table with several geometry columns is named "
                                   "schema.table(column). Passwords come from ~/.pgpass or PGPASSWORD and are never "
                                   "printed.\nExit status: 0 converted; 3 written, but something was reported; 2 "
                                   "usage error; 1 output not written.\nExamples:") +
               "\n  fc2gpx-cli -o out /data/roads.shp#NAME /data/city.gpkg/poi\n"
               "  fc2gpx-cli --assume-crs EPSG:4326 /data/countries.json/land\n"
               "  fc2gpx-cli --list /data/city.gdb\n"
               "  fc2gpx-cli \"PG:service=gis/public.roads#name\" \"PG:host='/run/postgresql' dbname=gis/Water "
               "Works.Rivers\"\n"
               "  fc2gpx-cli --list PG:service=gis");

    // args must outlive argValues, whose pointers come from its strings' c_str(); both live until
    // the function returns.
    const std::vector<std::string> args = withoutDevice(argc, argv, options.device);
    std::vector<const char*> argValues;
    for (const auto& a : args)
        argValues.push_back(a.c_str());
    try {
        // For --help and --version CLI11 throws CLI::Success from parse rather than returning.
        app.parse(static_cast<int>(argValues.size()), argValues.data());
    } catch (const CLI::Success& e) {
        // The help or the version, in CLI11's own words and layout.
        std::ostringstream shown;
        // app.exit writes the help or version into the string stream instead of a console; only
        // action and shownText are set from it.
        app.exit(e, shown, shown);
        options.action = CliOptions::Action::ShowText;
        options.shownText = shown.str();
        return options;
    } catch (const CLI::ParseError& e) {
        // usageErrorText words the parse error in translated text; the Parser form makes
        // printUsageError print it as it is.
        throw UsageError(usageErrorText(app, e), UsageError::Form::Parser);
    }
    // count is used because "-o ''" must give an output that is set but empty, refused later by
    // ConvertCommand, while an absent -o leaves nothing.
    if (app.count("--output") > 0)
        options.output = output;
    if (app.count("--name-field") > 0)
        options.nameField = nameField;
    options.gpx.maxRoutePoints = static_cast<std::size_t>(maxRoutePoints);
    // The two list flags override Convert in this order, so with both given ListReceiverModels is
    // the action checked.
    if (listDevices)
        options.action = CliOptions::Action::ListDevices;
    if (listReceiverModels)
        options.action = CliOptions::Action::ListReceiverModels;
    // parseLimits fills options.limits and gives an empty string on success, else the problem,
    // shown next to the text as given.
    if (app.count("--limits") > 0)
        if (const std::string problem = parseLimits(limits, options.limits); !problem.empty())
            throw UsageError(fillIn(translate("CliApp", "--limits %1: %2"), {limits, problem}));
    if (app.count("--receiver-model") > 0)
        options.receiverModel = receiverModel;
    // checkedAction may replace the action: Convert becomes List when --list was given.
    options.action = checkedAction(options);
    return options;
}

} // namespace fc2gpx
