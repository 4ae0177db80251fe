#include "CliApp.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <ostream>
#include <regex>
#include <sstream>

#include <sys/stat.h>

#include <CLI/CLI.hpp>
#include <cpl_conv.h>
#include <gdal.h>
#include <ogr_spatialref.h>

#include "featurelist/FeatureClassList.h"
#include "gislayer/Catalog.h"
#include "gislayer/FeatureClassSummary.h"
#include "gislayer/GisError.h"
#include "gislayer/GisRuntime.h"
#include "gislayer/LicenceNotice.h"
#include "gpxexport/ConversionCommand.h"
#include "gpxexport/OutputChecks.h"
#include "gpxexport/OutputFile.h"
#include "gpxexport/Receivers.h"
#include "gpxexport/RegionalSettings.h"
#include "SymbolOption.h"
#include "locale/Translation.h"

namespace fs = std::filesystem;

namespace fc2gpx {

namespace {

std::string withNewlines(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        out += text[i];
    }
    return out;
}

class StreamReporter : public Reporter {
public:
    StreamReporter(std::ostream& err, bool showProgress) : m_err(err), m_showProgress(showProgress) {}

    void message(MessageKind kind, const std::string& text) override
    {
        clearProgress();
        if (kind == MessageKind::Error)
            m_err << "fc2gpx-cli: ";
        m_err << withNewlines(text) << '\n';
    }

    // As compilers and GDAL's tools do: the feature class first.
    void classMessage(const std::string& catalogPath, MessageKind kind, const std::string& text) override
    {
        message(kind, catalogPath + ": " + text);
    }

    bool progress(const Progress& p) override
    {
        if (!m_showProgress)
            return true;
        const auto now = std::chrono::steady_clock::now();
        if (now - m_last < std::chrono::milliseconds(200))
            return true;
        m_last = now;
        m_err << "\r"
              << fillIn(translate("CliApp", "%1/%2 feature classes, %3 features"),
                        {localCount(static_cast<std::int64_t>(p.classesDone)),
                         localCount(static_cast<std::int64_t>(p.classesTotal)), localCount(p.featuresDone)})
              << std::flush;
        m_progressShown = true;
        return true;
    }

    void clearProgress()
    {
        if (m_progressShown) {
            m_err << "\r\033[K";
            m_progressShown = false;
        }
    }

private:
    std::ostream& m_err;
    bool m_showProgress;
    bool m_progressShown = false;
    std::chrono::steady_clock::time_point m_last{};
};

std::string fieldList(const std::vector<Field>& fields)
{
    std::string out;
    for (const auto& f : fields) {
        if (!out.empty())
            out += ", ";
        out += f.name + " (" + fieldTypeName(f) + ")";
    }
    return out.empty() ? translate("CliApp", "none") : out;
}

// What a completed run wrote, in one line.
std::string writtenText(const ConversionSummary& s, const std::string& target, bool routes,
                        const std::string& receiver)
{
    const auto& c = s.counts;
    const auto classes = static_cast<std::int64_t>(s.featureClasses);
    std::string counts =
        (classes == 1 ? translate("CliApp", "1 feature class")
                      : translate("CliApp", "%Ln feature classes", nullptr, classes)) +
        ", " +
        (c.waypoints == 1 ? translate("CliApp", "1 waypoint") : translate("CliApp", "%Ln waypoints", nullptr, c.waypoints)) +
        ", " + (c.tracks == 1 ? translate("CliApp", "1 track") : translate("CliApp", "%Ln tracks", nullptr, c.tracks)) +
        ", " +
        (c.trackPoints == 1 ? translate("CliApp", "1 track point")
                            : translate("CliApp", "%Ln track points", nullptr, c.trackPoints));
    if (routes)
        counts += ", " +
                  (c.routes == 1 ? translate("CliApp", "1 route") : translate("CliApp", "%Ln routes", nullptr, c.routes)) +
                  ", " +
                  (c.routePoints == 1 ? translate("CliApp", "1 route point")
                                      : translate("CliApp", "%Ln route points", nullptr, c.routePoints));
    const std::string where = target == kStandardOutputPath ? translate("CliApp", "standard output") : s.outputPath;
    std::string text = receiver.empty()
                           ? fillIn(translate("CliApp", "%1 written to %2"), {counts, where})
                           : fillIn(translate("CliApp", "%1 written to %2 on the receiver %3"), {counts, where, receiver});
    if (c.withoutGeometry > 0)
        text += c.withoutGeometry == 1
                    ? translate("CliApp", " (1 feature without geometry left out)")
                    : translate("CliApp", " (%Ln features without geometry left out)", nullptr, c.withoutGeometry);
    return text;
}

// CLI11's messages about the arguments, in the user's language: each form
// an option of fc2gpx-cli can give is matched in the English CLI11 writes
// and its parts filled into the translation, whose English source words it
// as CLI11 does. Any other form stays as CLI11 words it.
std::string usageErrorText(const CLI::App& app, const CLI::Error& e)
{
    const std::string what = e.what();
    if (dynamic_cast<const CLI::ExtrasError*>(&e)) {
        std::string extras;
        for (const auto& arg : app.remaining())
            extras += (extras.empty() ? "" : " ") + arg;
        if (!extras.empty())
            return app.remaining().size() == 1
                       ? fillIn(translate("CliApp", "The following argument was not expected: %1"), {extras})
                       : fillIn(translate("CliApp", "The following arguments were not expected: %1"), {extras});
    }
    std::smatch m;
    if (dynamic_cast<const CLI::RequiresError*>(&e)) {
        static const std::regex needs("(\\S+) requires (\\S+)");
        if (std::regex_match(what, m, needs))
            return fillIn(translate("CliApp", "%1 requires %2"), {m.str(1), m.str(2)});
    }
    // A value missing after an option: its type as CLI11 names it.
    static const std::regex missing("(.+): (\\d+) required (.+) missing");
    if (std::regex_match(what, m, missing)) {
        const std::int64_t n = std::stoll(m.str(2));
        return fillIn(n == 1 ? translate("CliApp", "%1: 1 required %2 missing")
                             : translate("CliApp", "%1: %n required %2 missing", nullptr, n),
                      {m.str(1), m.str(3)});
    }
    // An option given more often than it takes values.
    static const std::regex atMost("(.+): At Most (\\d+) required but received (\\d+)");
    if (std::regex_match(what, m, atMost))
        return fillIn(translate("CliApp", "%1: At Most %2 required but received %3"), {m.str(1), m.str(2), m.str(3)});
    static const std::regex range("(.+): Value (.*) not in range (\\d+) to (\\d+)");
    if (std::regex_match(what, m, range))
        return fillIn(translate("CliApp", "%1: Value %2 not in range %3 to %4"),
                      {m.str(1), m.str(2), m.str(3), m.str(4)});
    // kDecimalCount's refusal.
    static const std::regex notCount("(.+): Value (.*) is not a positive whole number");
    if (std::regex_match(what, m, notCount))
        return fillIn(translate("CliApp", "%1: Value %2 is not a positive whole number"), {m.str(1), m.str(2)});
    static const std::regex conversion("Could not convert: (.+) = (.*)");
    if (std::regex_match(what, m, conversion))
        return fillIn(translate("CliApp", "Could not convert: %1 = %2"), {m.str(1), m.str(2)});
    return what;
}

std::string moreInformationText()
{
    return translate("CliApp", "Run with --help for more information.");
}

struct Input {
    std::shared_ptr<FeatureClass> featureClass;
    std::optional<std::string> tag;
    std::string givenPath; // the catalog path as written, without #FIELD
};

std::string missingFieldText(const FeatureClass& fc, const std::string& field)
{
    return fillIn(translate("CliApp", "%1 has no field '%2'; its fields: %3"),
                  {fc.ItemFullName(), field, fieldList(fc.GetFields())});
}

// CATALOG_PATH[#FIELD]: the path is the longest leading part of the
// argument that names a feature class, and the text after the '#' that
// ends it is the field; '#' in layer and field names needs no escaping.
// When no part names a feature class, the most telling reason is thrown:
// a refusal (a table, a container of several classes) before "not found".
Input openInput(const std::string& arg)
{
    std::vector<GisError> errors;
    // ResourceExhausted passes through: it is no answer about the path.
    try {
        return {OpenFeatureClassItem(arg), std::nullopt, arg};
    } catch (const ResourceExhausted&) {
        throw;
    } catch (const GisError& e) {
        errors.push_back(e);
    }
    for (auto hash = arg.rfind('#'); hash != std::string::npos && hash > 0; hash = arg.rfind('#', hash - 1)) {
        try {
            return {OpenFeatureClassItem(arg.substr(0, hash)), arg.substr(hash + 1), arg.substr(0, hash)};
        } catch (const ResourceExhausted&) {
            throw;
        } catch (const GisError& e) {
            errors.push_back(e);
        }
    }
    for (const auto& e : errors)
        if (e.number() == CPLE_IllegalArg)
            throw e;
    throw errors.size() > 1 ? errors[1] : errors[0];
}

// The field a feature class is named from: the given one, else its first.
std::string effectiveTag(const FeatureClass& fc, const std::optional<std::string>& tag)
{
    return tag ? *tag : fc.FieldCount() > 0 ? fc.FieldAt(0).name : std::string();
}

// What keeps a file from being made at `path`, in words; empty when its
// folder is there.
std::string folderProblem(const std::string& path)
{
    const fs::path file(path);
    std::error_code ec;
    if (file.filename().empty()) // a trailing separator, and no folder there
        return fs::exists(file.parent_path(), ec) ? translate("CliApp", "it is not a folder")
                                                  : translate("CliApp", "the folder does not exist");
    fs::path folder = file.parent_path();
    if (folder.empty())
        return {};
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode) ? std::string()
                                   : fillIn(translate("CliApp", "%1 is not a folder"), {folder.string()});
    const int err = errno;
    if (err != ENOENT && err != ENOTDIR)
        return folder.string() + ": " + std::strerror(err);
    // The first part of the path that is missing or not a folder.
    fs::path at;
    for (const auto& part : folder) {
        at /= part;
        if (::stat(at.c_str(), &st) != 0)
            return fillIn(translate("CliApp", "the folder %1 does not exist"), {at.string()});
        if (!S_ISDIR(st.st_mode))
            return fillIn(translate("CliApp", "%1 is not a folder"), {at.string()});
    }
    return folder.string() + ": " + std::strerror(err);
}

// Whether a path is a mount point of the mount table, by any spelling.
bool isMountPoint(const std::string& path)
{
    struct stat wanted {};
    if (::stat(path.c_str(), &wanted) != 0 || !S_ISDIR(wanted.st_mode))
        return false;
    for (const std::string& point : mountPoints()) {
        struct stat st {};
        if (::stat(point.c_str(), &st) == 0 && st.st_dev == wanted.st_dev && st.st_ino == wanted.st_ino)
            return true;
    }
    return false;
}

// Takes --device [MOUNTPOINT] out of the arguments: it takes the argument
// after it only when that is a mount point, so that in
// `--device roads.shp` the feature class stays an input.
std::vector<std::string> withoutDevice(int argc, const char* const* argv, bool& given, std::string& mountPoint)
{
    std::vector<std::string> args;
    int i = 0;
    for (; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--")
            break;
        if (i > 0 && arg.rfind("--device=", 0) == 0) {
            given = true;
            mountPoint = arg.substr(9);
        } else if (i > 0 && arg == "--device") {
            given = true;
            if (i + 1 < argc && argv[i + 1][0] != '-' && isMountPoint(argv[i + 1]))
                mountPoint = argv[++i];
        } else {
            args.push_back(arg);
        }
    }
    args.insert(args.end(), argv + i, argv + argc);
    return args;
}

std::string receiverList(const std::vector<Receiver>& receivers)
{
    std::string out;
    for (const Receiver& r : receivers)
        out += "  " + r.mountPoint + "  " + r.folder + "  " + r.name + "\n";
    return out;
}

// A count as people write it: decimal digits and nothing else. The parser
// would read "-3" as a huge number and "010" as octal 8. The refusal is
// translated with CLI11's other messages (usageErrorText).
const CLI::Validator kDecimalCount(
    [](std::string& text) {
        if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
            return "Value " + text + " is not a positive whole number";
        text.erase(0, std::min(text.find_first_not_of('0'), text.size() - 1));
        return std::string();
    },
    "");

} // namespace

std::optional<int> CliApp::setup(int argc, const char* const* argv)
{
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
    app.failure_message([](const CLI::App* failed, const CLI::Error& e) {
        return usageErrorText(*failed, e) + "\n" + moreInformationText() + "\n";
    });
    app.set_help_flag("-h,--help", translate("CliApp", "Print this help message and exit"));
    app.set_version_flag("--version",
                         std::string("fc2gpx-cli ") + FC2GPX_VERSION + " (GDAL " + GDALVersionInfo("RELEASE_NAME") +
                             ")\n" + licenceNotice(),
                         translate("CliApp", "Display program version information and exit"));
    app.add_option("-o,--output", m_output,
                   translate("CliApp", "An existing folder receives PATH/gpx.gpx; any other path is the file itself, "
                                       "replaced only when complete; - is standard output (default: gpx.gpx in the "
                                       "current folder)"));
    app.add_option("-n,--name-field", m_defaultTag,
                   translate("CliApp", "Name tag of inputs given without #FIELD (default: each feature class's first "
                                       "field)"));
    app.add_option("-d,--description-field", m_defaultDescription,
                   translate("CliApp", "Description (<desc>) of inputs given without #NAME,DESC; written like names"));
    app.add_flag("--elevation", m_elevation,
                 translate("CliApp", "<ele> in metres from Z values (feet of a vertical coordinate system converted)"));
    app.add_option("--max-track-points", m_maxTrackPoints,
                   translate("CliApp", "No track segment holds more than N points: longer ones are simplified "
                                       "(Douglas-Peucker, smallest tolerance that is enough)"))
        ->transform(kDecimalCount)
        ->check(CLI::Range(std::size_t(2), std::numeric_limits<std::size_t>::max()))
        ->option_text("N");
    app.add_option("--symbol", m_symbols,
                   translate("CliApp", "<sym> of waypoints (repeatable): CLASS=SYMBOL for the class CLASS names (its "
                                       "catalog path as given, or its layer or file name), a bare SYMBOL for every "
                                       "class without one of its own"))
        ->allow_extra_args(false)
        ->option_text("[CLASS=]SYMBOL");
    CLI::Option* routes = app.add_flag(
        "--routes", m_routes, translate("CliApp", "Polylines as routes (<rte>, one per path) instead of tracks"));
    app.add_option("--max-route-points", m_maxRoutePoints,
                   translate("CliApp", "No route holds more than N points: longer ones are simplified as with "
                                       "--max-track-points"))
        ->transform(kDecimalCount)
        ->check(CLI::Range(std::int64_t(2), std::numeric_limits<std::int64_t>::max()))
        ->needs(routes)
        ->option_text("N");
    app.add_option("--max-name-length", m_maxNameLength,
                   translate("CliApp", "Names longer than N characters are shortened"))
        ->transform(kDecimalCount)
        ->check(CLI::Range(std::size_t(1), std::numeric_limits<std::size_t>::max()))
        ->option_text("N");
    app.add_option("--list", m_listPath,
                   translate("CliApp", "List the feature classes in a folder, archive, dataset, database or schema, "
                                       "then stop"));
    // Shown in the help; read before the other options (withoutDevice).
    std::string shownDevice;
    app.add_option("--device", shownDevice,
                   translate("CliApp", "Writes gpx.gpx into the Garmin/GPX folder of the GPS receiver mounted at "
                                       "MOUNTPOINT, or of the one receiver mounted (a mounted file system whose root "
                                       "holds Garmin/GPX); not with -o"))
        ->option_text("[MOUNTPOINT]");
    app.add_flag("--list-devices", m_listDevices,
                 translate("CliApp", "List the GPS receivers mounted as USB storage: mount point, the folder the file "
                                     "goes to, name"));
    app.add_option("--assume-crs", m_assumedCrs,
                   translate("CliApp", "Coordinate system of feature classes that carry none (TopoJSON, a shapefile "
                                       "without .prj): EPSG:4326, PROJ or WKT text, a .prj file"));
    app.add_option("--config", m_config,
                   translate("CliApp", "Sets a GDAL configuration option, as GDAL's own tools do (repeatable): "
                                       "--config KEY VALUE"))
        ->allow_extra_args(false)
        ->option_text("KEY VALUE");
    app.add_option("inputs", m_inputs,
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
    const std::vector<std::string> args = withoutDevice(argc, argv, m_deviceGiven, m_device);
    std::vector<const char*> argValues;
    for (const auto& a : args)
        argValues.push_back(a.c_str());
    try {
        app.parse(static_cast<int>(argValues.size()), argValues.data());
    } catch (const CLI::Success& e) {
        return app.exit(e, m_out, m_err);
    } catch (const CLI::ParseError& e) {
        app.exit(e, m_err, m_err);
        return kExitUsage;
    }
    m_hasDefaultTag = app.count("--name-field") > 0;
    m_outputGiven = app.count("--output") > 0;
    if (m_deviceGiven && m_outputGiven) {
        m_err << "fc2gpx-cli: " << translate("CliApp", "--device and -o name two places for the file: give one")
              << '\n';
        return kExitUsage;
    }
    if (m_listDevices) {
        if (!m_inputs.empty() || !m_listPath.empty() || m_deviceGiven || m_outputGiven) {
            m_err << "fc2gpx-cli: " << translate("CliApp", "--list-devices takes no feature classes and no output")
                  << '\n';
            return kExitUsage;
        }
        return std::nullopt;
    }
    if (m_listPath.empty() && m_inputs.empty()) {
        m_err << "fc2gpx-cli: " << translate("CliApp", "no feature class given") << '\n'
              << moreInformationText() << '\n';
        return kExitUsage;
    }
    if (!m_listPath.empty() && !m_inputs.empty()) {
        m_err << "fc2gpx-cli: " << translate("CliApp", "--list takes no feature classes") << '\n';
        return kExitUsage;
    }
    return std::nullopt;
}

CliApp::~CliApp()
{
    for (auto it = m_configBefore.rbegin(); it != m_configBefore.rend(); ++it)
        CPLSetConfigOption(it->first.c_str(), it->second ? it->second->c_str() : nullptr);
}

int CliApp::run()
{
    for (const auto& [key, value] : m_config) {
        const char* before = CPLGetConfigOption(key.c_str(), nullptr);
        m_configBefore.emplace_back(key, before ? std::optional<std::string>(before) : std::nullopt);
        CPLSetConfigOption(key.c_str(), value.c_str());
    }
    if (m_listDevices)
        return runListDevices();
    InitializeGisRuntime();
    return m_listPath.empty() ? runConversion() : runList();
}

int CliApp::runListDevices()
{
    const std::vector<Receiver> receivers = findReceivers();
    if (receivers.empty())
        m_err << translate("CliApp", "No receiver found: no mounted file system holds a Garmin/GPX folder") << '\n';
    for (const Receiver& r : receivers)
        m_out << r.mountPoint << "  " << r.folder << "  " << r.name << '\n';
    return kExitOk;
}

std::optional<int> CliApp::chooseReceiver(std::string& target)
{
    const std::vector<Receiver> receivers = findReceivers();
    std::optional<Receiver> chosen;
    if (!m_device.empty()) {
        chosen = receiverAt(receivers, m_device);
        if (!chosen) {
            m_err << "fc2gpx-cli: "
                  << fillIn(translate("CliApp", "No receiver found at %1: it holds no Garmin/GPX folder; nothing was "
                                                "written"),
                            {m_device})
                  << '\n';
            return kExitOutputFailed;
        }
    } else if (receivers.empty()) {
        m_err << "fc2gpx-cli: "
              << translate("CliApp", "No receiver found: no mounted file system holds a Garmin/GPX folder; nothing "
                                     "was written")
              << '\n';
        return kExitOutputFailed;
    } else if (const auto n = static_cast<std::int64_t>(receivers.size()); n > 1) {
        m_err << "fc2gpx-cli: "
              << translate("CliApp", "%Ln receivers are mounted; name one with --device MOUNTPOINT:", nullptr, n)
              << '\n'
              << receiverList(receivers);
        return kExitUsage;
    } else {
        chosen = receivers.front();
    }
    target = absoluteFilePath(gpxFileOn(*chosen));
    m_receiverName = chosen->name;
    return std::nullopt;
}

int CliApp::runList()
{
    std::vector<CatalogItem> items;
    try {
        items = listCatalogLocation(m_listPath);
    } catch (const GisError& e) {
        m_err << "fc2gpx-cli: " << e.what() << '\n';
        return kExitUsage;
    }
    int status = kExitOk;
    // `summaries`: those read in one go for a whole container, where its
    // format allows.
    using Summaries = std::map<std::string, FeatureClassSummary>;
    auto show = [&](const std::string& path, const Summaries& summaries) {
        try {
            FeatureClassSummary summary;
            std::string name = path;
            if (auto known = summaries.find(path); known != summaries.end()) {
                summary = known->second;
            } else {
                const auto fc = OpenFeatureClassItem(path);
                summary = summarizeFeatureClass(*fc);
                name = fc->ItemFullName();
            }
            m_out << name << "  " << summary.geometry << "  " << summary.coordinateSystem << "  "
                  << featureCountText(summary) << "  "
                  << fillIn(translate("CliApp", "fields: %1"), {fieldList(summary.fields)}) << '\n';
        } catch (const GisError& e) {
            m_err << "fc2gpx-cli: " << e.what() << '\n';
            status = kExitReported;
        }
    };
    std::function<void(const std::string&)> walkLocation;
    std::function<void(const std::vector<CatalogItem>&, bool, const Summaries&)> walk =
        [&](const std::vector<CatalogItem>& list, bool descend, const Summaries& summaries) {
        for (const auto& item : list) {
            switch (item.kind) {
            case CatalogItemKind::FeatureClass:
                show(item.path, summaries);
                break;
            case CatalogItemKind::Container:
            case CatalogItemKind::FeatureDataset:
                if (!descend && item.kind == CatalogItemKind::Container)
                    break;
                walkLocation(item.path);
                break;
            case CatalogItemKind::Folder:
                // A folder inside an archive is part of the download.
                if (!isFileSystemFolder(item.path))
                    walkLocation(item.path);
                break;
            }
        }
    };
    walkLocation = [&](const std::string& path) {
        try {
            const auto inside = listCatalogLocation(path);
            walk(inside, true, summarizeContainedFeatureClasses(path));
        } catch (const GisError& e) {
            m_err << "fc2gpx-cli: " << e.what() << '\n';
            status = kExitReported;
        }
    };
    Summaries summaries;
    try {
        summaries = summarizeContainedFeatureClasses(m_listPath);
    } catch (const GisError&) {
        // Each class is then opened on its own, and says what is wrong.
    }
    walk(items, true, summaries);
    return status;
}

std::optional<int> CliApp::chooseOutput(const ConversionInputs& inputs, std::string& target)
{
    if (m_outputGiven && m_output.empty()) {
        m_err << "fc2gpx-cli: " << translate("CliApp", "-o needs a path: a folder, a file, or - for standard output")
              << '\n';
        return kExitUsage;
    }
    if (m_deviceGiven) {
        if (const auto status = chooseReceiver(target))
            return status;
    } else if (m_output == "-") {
        target = kStandardOutputPath;
    } else {
        target = absoluteFilePath(gpxFilePath(m_output.empty() ? "." : m_output));
        if (const std::string problem = folderProblem(target); !problem.empty()) {
            m_err << "fc2gpx-cli: " << OutputError(target, problem).what() << '\n';
            return kExitOutputFailed;
        }
    }
    for (const std::string& refusal : {inputAtOutput(target, inputs), otherDocumentAtOutput(target)}) {
        if (!refusal.empty()) {
            m_err << "fc2gpx-cli: " << OutputError(target, refusal).what() << '\n';
            return kExitUsage;
        }
    }
    return std::nullopt;
}

int CliApp::runConversion()
{
    UniqueSpatialReference assumed;
    if (!m_assumedCrs.empty()) {
        assumed.reset(new OGRSpatialReference());
        if (assumed->SetFromUserInput(m_assumedCrs.c_str()) != OGRERR_NONE) {
            m_err << "fc2gpx-cli: "
                  << fillIn(translate("CliApp", "--assume-crs: '%1' is no coordinate system GDAL knows"),
                            {m_assumedCrs})
                  << '\n';
            return kExitUsage;
        }
    }
    FeatureClassList list;
    std::vector<std::string> descriptions; // per row of the list
    std::vector<std::string> givenPaths;   // per row of the list
    std::map<std::string, std::string> tagOf; // feature class -> its name field
    for (const auto& arg : m_inputs) {
        Input input;
        try {
            input = openInput(arg);
        } catch (const ResourceExhausted& e) {
            m_err << "fc2gpx-cli: " << e.what() << '\n';
            return kExitOutputFailed;
        } catch (const GisError& e) {
            m_err << "fc2gpx-cli: " << e.what() << '\n';
            return kExitUsage;
        }
        auto& [fc, tag, givenPath] = input;
        std::string description = m_defaultDescription;
        if (tag && fc->FindField(*tag) < 0) {
            // NAME,DESC: the text is no field as a whole; the last comma splits it.
            if (const auto comma = tag->rfind(','); comma != std::string::npos) {
                description = tag->substr(comma + 1);
                tag = comma > 0 ? std::optional(tag->substr(0, comma)) : std::nullopt;
            }
        }
        if (!description.empty() && fc->FindField(description) < 0) {
            m_err << "fc2gpx-cli: " << missingFieldText(*fc, description) << '\n';
            return kExitUsage;
        }
        if (!tag && m_hasDefaultTag)
            tag = m_defaultTag;
        if (tag && fc->FindField(*tag) < 0) {
            m_err << "fc2gpx-cli: " << missingFieldText(*fc, *tag) << '\n';
            return kExitUsage;
        }
        const std::string field = effectiveTag(*fc, tag);
        if (const auto [it, added] = tagOf.emplace(fc->ItemFullName(), field); !added) {
            if (it->second == field)
                continue; // the same thing asked twice
            m_err << "fc2gpx-cli: "
                  << fillIn(translate("CliApp", "%1 is given twice, named from '%2' and from '%3'; a GPX file holds "
                                                "each feature class once"),
                            {fc->ItemFullName(), it->second, field})
                  << '\n';
            return kExitUsage;
        }
        if (assumed)
            fc->assumeSpatialReference(*assumed);
        list.appendFeatureClass(std::move(fc), tag);
        descriptions.push_back(description);
        givenPaths.push_back(givenPath);
    }

    ConversionInputs inputs = list.conversionInputs();
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        inputs[i].descriptionField = descriptions[i];
        inputs[i].routes = m_routes;
    }
    if (const auto problem = applySymbols(m_symbols, givenPaths, inputs)) {
        m_err << "fc2gpx-cli: " << *problem << '\n';
        return kExitUsage;
    }
    std::string target;
    if (const auto status = chooseOutput(inputs, target))
        return *status;

    StreamReporter reporter(m_err, m_progress);
    GpxOptions options;
    options.regional = regionalSettingsFromEnvironment();
    options.elevation = m_elevation;
    options.maxTrackPoints = m_maxTrackPoints;
    options.maxNameLength = m_maxNameLength;
    options.maxRoutePoints = static_cast<std::size_t>(m_maxRoutePoints);
    const ConversionSummary s = writeGpxFile(target, inputs, options, reporter);
    reporter.clearProgress();
    if (!s.completed)
        return kExitOutputFailed;
    m_err << writtenText(s, target, m_routes, m_receiverName) << '\n';
    if (const std::int64_t n = s.counts.namesShortened; n > 0)
        m_err << fillIn(n == 1 ? translate("CliApp", "1 name shortened to %1 characters")
                               : translate("CliApp", "%Ln names shortened to %1 characters", nullptr, n),
                        {localCount(static_cast<std::int64_t>(m_maxNameLength))})
              << '\n';
    return s.warnings > 0 ? kExitReported : kExitOk;
}

} // namespace fc2gpx
