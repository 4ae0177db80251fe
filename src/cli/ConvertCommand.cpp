/*
 * Carries out a conversion. run() opens every input through openInput's longest-prefix search,
 * applies --symbol, and loads the receiver model table when --device or --receiver-model asks for
 * it. It picks the target in chooseOutput before computing limits, because chooseReceiver sets
 * m_receiver and m_receiverName, which fittingLimits and the final line read. writeGpxFile then
 * writes through a StreamReporter, and writtenText words the counts it returns. Arguments that
 * cannot be carried out throw UsageError; an unreachable target or an unwritten file returns
 * kExitOutputFailed.
 */
#include "ConvertCommand.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <ostream>
#include <set>

#include <sys/stat.h>

#include <ogr_spatialref.h>

#include "ErrorLine.h"
#include "ExitStatus.h"
#include "FieldListText.h"
#include "ReceiverText.h"
#include "ReceiverModelTable.h"
#include "StreamReporter.h"
#include "SymbolOption.h"
#include "UsageError.h"
#include "featurelist/PathName.h"
#include "gislayer/Catalog.h"
#include "gislayer/CatalogPaths.h"
#include "gislayer/GdalHandles.h"
#include "gislayer/GisError.h"
#include "gislayer/GisRuntime.h"
#include "locale/Translation.h"
#include "gpxexport/ConversionCommand.h"
#include "gpxexport/OutputChecks.h"
#include "gpxexport/OutputFile.h"
#include "receivers/Receivers.h"
#include "gpxexport/RegionalSettings.h"

namespace fs = std::filesystem;

namespace fc2gpx {

namespace {

// What a completed run wrote, in one line.
std::string writtenText(const ConversionSummary& s, const std::string& target, bool routes,
                        const std::string& receiver)
{
    const auto& c = s.counts;
    const auto classes = static_cast<std::int64_t>(s.featureClasses);
    // Each count takes the singular text at exactly 1 and the %Ln plural form otherwise, so 0
    // reads as "0 tracks".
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
    // Standard output is named in words; otherwise the path comes from the summary rather than
    // from target.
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

// One parsed argument: tag is nullopt when the whole argument named the feature class, else the
// text after the '#' that ended the path.
struct Input {
    std::shared_ptr<FeatureClass> featureClass;
    std::optional<std::string> tag;
    std::string givenPath; // the catalog path as written, without #FIELD
};

std::string missingFieldText(const FeatureClass& fc, const std::string& field)
{
    return fillIn(translate("CliApp", "%1 has no field '%2'; its fields: %3"),
                  {fc.ItemFullName(), field, fieldListText(fc.GetFields())});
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
    // Tries each '#' from the last to the first, so the longest prefix comes first: "a#b#c" tries
    // "a#b" with tag "c", then "a" with tag "b#c". hash > 0 stops before a '#' at the start, which
    // would leave an empty path.
    for (auto hash = arg.rfind('#'); hash != std::string::npos && hash > 0; hash = arg.rfind('#', hash - 1)) {
        try {
            return {OpenFeatureClassItem(arg.substr(0, hash)), arg.substr(hash + 1), arg.substr(0, hash)};
        } catch (const ResourceExhausted&) {
            throw;
        } catch (const GisError& e) {
            errors.push_back(e);
        }
    }
    // A CPLE_IllegalArg error refuses something that was found, which tells more than a path not
    // found, so the first one wins.
    for (const auto& e : errors)
        if (e.number() == CPLE_IllegalArg)
            throw e;
    // errors holds one entry per try, never none. With several, errors[1] is the longest prefix's
    // failure: for "roads.shp#NAME" that is the error for "roads.shp", not for the whole text.
    throw errors.size() > 1 ? errors[1] : errors[0];
}

// The field a feature class is named from: the given one, else its first.
std::string effectiveTag(const FeatureClass& fc, const std::optional<std::string>& tag)
{
    return tag ? *tag : fc.FieldCount() > 0 ? fc.FieldAt(0).name : std::string();
}

// The coordinate system of --assume-crs; null without one.
UniqueSpatialReference assumedSpatialReference(const std::string& text)
{
    UniqueSpatialReference assumed;
    if (!text.empty()) {
        assumed.reset(new OGRSpatialReference());
        // SetFromUserInput takes the forms the help lists: EPSG codes, PROJ or WKT text, or a .prj
        // file.
        if (assumed->SetFromUserInput(text.c_str()) != OGRERR_NONE)
            throw UsageError(
                fillIn(translate("CliApp", "--assume-crs: '%1' is no coordinate system GDAL knows"), {text}));
    }
    return assumed;
}

// What keeps a file from being made at `path`, in words; empty when its
// folder is there.
std::string folderProblem(const std::string& path)
{
    const fs::path file(path);
    std::error_code ec;
    // A path ending in a separator names a folder, not a file; whether something exists there
    // picks the message.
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
    // errno is saved at once, before strerror or other calls; errors other than missing or
    // not-a-folder, such as a denied permission, are given in the system's words.
    const int err = errno;
    if (err != ENOENT && err != ENOTDIR)
        return folder.string() + ": " + std::strerror(err);
    // The first part of the path that is missing or not a folder.
    fs::path at;
    // Walks from the root down: for "/data/out/x/gpx.gpx" with /data/out a plain file, "/" and
    // "/data" pass and "/data/out is not a folder" is returned.
    for (const auto& part : folder) {
        at /= part;
        if (::stat(at.c_str(), &st) != 0)
            return fillIn(translate("CliApp", "the folder %1 does not exist"), {at.string()});
        if (!S_ISDIR(st.st_mode))
            return fillIn(translate("CliApp", "%1 is not a folder"), {at.string()});
    }
    // Reached when every part passes on the walk although the first stat failed; the first error
    // is then given.
    return folder.string() + ": " + std::strerror(err);
}

// The receivers, a line each as --list-devices begins them, indented.
std::string receiverList(const std::vector<Receiver>& receivers)
{
    std::string out;
    for (const Receiver& r : receivers)
        out += (out.empty() ? "" : "\n") + ("  " + receiverLine(r));
    return out;
}

} // namespace

// Called only with --device given. A named mount point without a receiver, or no receiver at all,
// prints an error and gives nullopt (exit 1); several receivers without a name are a usage error
// that lists them.
std::optional<std::string> ConvertCommand::chooseReceiver()
{
    const std::vector<Receiver> receivers = findReceivers(m_models);
    std::optional<Receiver> chosen;
    if (!m_options.device->empty()) {
        chosen = receiverAt(receivers, *m_options.device);
        if (!chosen) {
            printError(m_err, fillIn(translate("CliApp", "No receiver found at %1: it holds no Garmin/GPX folder; "
                                                         "nothing was written"),
                                     {*m_options.device}));
            return std::nullopt;
        }
    } else if (receivers.empty()) {
        printError(m_err, translate("CliApp", "No receiver found: no mounted file system holds a Garmin/GPX folder; "
                                              "nothing was written"));
        return std::nullopt;
    } else if (const auto n = static_cast<std::int64_t>(receivers.size()); n > 1) {
        throw UsageError(
            translate("CliApp", "%Ln receivers are mounted; name one with --device MOUNTPOINT:", nullptr, n) + "\n" +
            receiverList(receivers));
    } else {
        chosen = receivers.front();
    }
    m_receiverName = chosen->name;
    m_receiver = chosen;
    // -o is the file's name alone here (parseCommandLine).
    return absoluteFilePath(gpxFileOn(*chosen, m_options.output.value_or(kReceiverFileName)));
}

ReceiverLimits ConvertCommand::fittingLimits() const
{
    // The device file's own limits, as --list-devices shows them, go before
    // a model the user names; that model before the one the table finds.
    ReceiverLimits base;
    // Precedence: --limits first, then the device file's limits when it is usable and states any,
    // else the named model, else the model the table finds for this receiver. Without a receiver
    // or a model, base stays empty and only --limits count.
    if (m_receiver && m_receiver->deviceFile.usable && m_receiver->deviceFile.limits.any())
        base = m_receiver->deviceFile.limits;
    else if (m_options.receiverModel)
        base = m_models.named(*m_options.receiverModel)->limits;
    else if (m_receiver)
        base = limitsInForce(*m_receiver).limits;
    ReceiverLimits limits = m_options.limits;
    // Example: --limits tracks=50 with a device file stating tracks=200 and waypoints=1000 gives
    // tracks 50 and waypoints 1000.
    limits.fillFrom(base);
    return limits;
}

std::optional<std::string> ConvertCommand::chooseOutput(const ConversionInputs& inputs)
{
    const std::optional<std::string>& output = m_options.output;
    // -o '' is a usage error; an absent -o falls to the current folder below.
    if (output && output->empty())
        throw UsageError(translate("CliApp", "-o needs a path: a folder, a file, or - for standard output"));
    std::string target;
    if (m_options.device) {
        const std::optional<std::string> onReceiver = chooseReceiver();
        if (!onReceiver)
            return std::nullopt;
        target = *onReceiver;
    } else if (output == "-") {
        target = kStandardOutputPath;
    } else {
        target = absoluteFilePath(gpxFilePath(output.value_or(".")));
        // A missing or non-folder parent is an output failure (exit 1), not a usage error.
        if (const std::string problem = folderProblem(target); !problem.empty()) {
            printError(m_err, OutputError(target, problem).what());
            return std::nullopt;
        }
    }
    // Both refusals apply to every target, receiver and standard output included, and end the run
    // as usage errors.
    for (const std::string& refusal : {inputAtOutput(target, inputs), otherDocumentAtOutput(target)})
        if (!refusal.empty())
            throw UsageError(OutputError(target, refusal).what());
    return target;
}

ConvertCommand::OpenedInputs ConvertCommand::openInputs(const OGRSpatialReference* assumed) const
{
    OpenedInputs opened;
    std::map<std::string, std::string> tagOf; // feature class -> its name field
    std::set<std::string> rowTexts;            // "folder:name" of each input, as the window lists them
    for (const auto& arg : m_options.inputs) {
        Input input;
        try {
            // ResourceExhausted passes up to run(), which ends with exit 1; any other GisError
            // about an argument becomes a usage error.
            input = openInput(arg);
        } catch (const ResourceExhausted&) {
            throw;
        } catch (const GisError& e) {
            throw UsageError(e.what());
        }
        auto& [fc, tag, givenPath] = input;
        std::string description = m_options.descriptionField;
        // A tag "NAME,DESC" that is no field is split at its last comma: "NAME" names and "DESC"
        // describes, replacing -d; ",DESC" leaves no tag, so -n or the first field names. A tag
        // that is a real field, comma and all, is kept whole.
        if (tag && fc->FindField(*tag) < 0) {
            // NAME,DESC: the text is no field as a whole; the last comma splits it.
            if (const auto comma = tag->rfind(','); comma != std::string::npos) {
                description = tag->substr(comma + 1);
                tag = comma > 0 ? std::optional(tag->substr(0, comma)) : std::nullopt;
            }
        }
        if (!description.empty() && fc->FindField(description) < 0)
            throw UsageError(missingFieldText(*fc, description));
        // -n applies only to inputs that gave no field of their own.
        if (!tag && m_options.nameField)
            tag = m_options.nameField;
        if (tag && fc->FindField(*tag) < 0)
            throw UsageError(missingFieldText(*fc, *tag));
        const std::string field = effectiveTag(*fc, tag);
        // Keyed by the class's full name, so two spellings of one class are caught: the same field
        // again is skipped, a different one refused.
        if (const auto [it, added] = tagOf.emplace(fc->ItemFullName(), field); !added) {
            if (it->second == field)
                continue; // the same thing asked twice
            throw UsageError(fillIn(translate("CliApp", "%1 is given twice, named from '%2' and from '%3'; a GPX "
                                                        "file holds each feature class once"),
                                    {fc->ItemFullName(), it->second, field}));
        }
        if (assumed)
            fc->assumeSpatialReference(*assumed);
        // Two catalog paths of the same row text are one feature class to
        // the window's list, and the first of them is kept here as well.
        if (!rowTexts.insert(rowTextFor(fc->ItemFullName())).second)
            continue;
        // The empty symbol is filled later by applySymbols; routes and mergeTracks are the same
        // for every input.
        opened.inputs.push_back({std::move(fc), field, description, {}, m_options.routes, m_options.mergeTracks});
        // givenPaths stays index for index with inputs, so applySymbols can match CLASS= against
        // the path as written.
        opened.givenPaths.push_back(givenPath);
    }
    return opened;
}

int ConvertCommand::run()
{
    InitializeGisRuntime();
    // Read before the inputs are opened, so a bad --assume-crs fails before any feature class is
    // touched.
    const UniqueSpatialReference assumed = assumedSpatialReference(m_options.assumedCrs);
    OpenedInputs opened;
    try {
        opened = openInputs(assumed.get());
    } catch (const ResourceExhausted& e) {
        printError(m_err, e.what());
        return kExitOutputFailed;
    }
    ConversionInputs& inputs = opened.inputs;
    if (const auto problem = applySymbols(m_options.symbols, opened.givenPaths, inputs))
        throw UsageError(*problem);
    // The model table is loaded only when a receiver or a model is involved; otherwise
    // fittingLimits finds no receiver and no model and uses --limits alone.
    if (m_options.device || m_options.receiverModel) {
        m_models = loadReceiverModels(m_err);
        if (m_options.receiverModel && !m_models.named(*m_options.receiverModel))
            throw UsageError(fillIn(translate("CliApp", "--receiver-model %1: no such model in the receiver model "
                                                        "table (--list-receiver-models lists them)"),
                                    {*m_options.receiverModel}));
    }
    // Comes after the model table is loaded, because chooseReceiver searches for receivers with
    // it.
    const std::optional<std::string> target = chooseOutput(inputs);
    if (!target)
        return kExitOutputFailed;

    StreamReporter reporter(m_err, m_progress, m_options.ignoreLimits);
    GpxOptions options = m_options.gpx;
    options.regional = regionalSettingsFromEnvironment();
    options.limits = fittingLimits();
    const ConversionSummary s = writeGpxFile(*target, inputs, options, reporter);
    // The progress line is cleared before the messages below are written to the same stream.
    reporter.clearProgress();
    // The hint follows the reporter's own messages only when the file stopped at the receiver's
    // limits.
    if (!s.completed && s.beyondLimits)
        m_err << translate("CliApp", "--merge-tracks (for lines in many pieces of one name) or fewer feature classes "
                                     "bring the file within the receiver's limits; --ignore-limits writes it anyway.")
              << '\n';
    if (!s.completed)
        return kExitOutputFailed;
    m_err << writtenText(s, *target, m_options.routes, m_receiverName) << '\n';
    if (const std::int64_t n = s.counts.namesShortened; n > 0)
        m_err << fillIn(n == 1 ? translate("CliApp", "1 name shortened to %1 characters")
                               : translate("CliApp", "%Ln names shortened to %1 characters", nullptr, n),
                        {localCount(static_cast<std::int64_t>(options.nameLengthLimit()))})
              << '\n';
    // Any warning, such as limits ignored, turns a written file into exit status 3.
    return s.warnings > 0 ? kExitReported : kExitOk;
}

} // namespace fc2gpx
