/*
 * Runs a conversion into one GPX file and turns each way it can end into a message and a
 * ConversionSummary. The output path is checked first and then the projection database. The
 * document is written through an OutputFile that is committed only after every class and the
 * receiver limits have passed. writeGpxDocument goes over the PassPlan steps twice: once to total
 * the classes and the known feature counts, then to convert each step. Warnings go through a
 * CountingReporter so the summary can count them.
 */
#include "ConversionCommand.h"

#include <filesystem>
#include <new>

#include "CountingReporter.h"
#include "GpxWriter.h"
#include "OutputChecks.h"
#include "OutputFile.h"
#include "PassPlan.h"
#include "gislayer/Catalog.h"
#include "gislayer/GisError.h"
#include "gislayer/Projection.h"
#include "locale/Translation.h"

namespace fc2gpx {

namespace {

std::string notConvertedText(const std::string& reason, const std::string& path)
{
    return fillIn(translate("ConversionCommand", "%1\r\nNothing was converted; %2 was not changed."), {reason, path});
}

std::string notWrittenText(const std::string& reason)
{
    return fillIn(translate("ConversionCommand", "%1\r\nThe GPX file was not written."), {reason});
}
} // namespace

std::string gpxFileIn(const std::string& folder) { return folder + "/gpx.gpx"; }

std::string gpxFilePath(const std::string& folderOrFile)
{
    std::error_code ec;
    // The error_code overload makes a path that is missing or cannot be checked count as a file
    // instead of throwing.
    return std::filesystem::is_directory(folderOrFile, ec) ? gpxFileIn(folderOrFile) : folderOrFile;
}

ConversionSummary runConversionCommand(const std::string& location, const ConversionInputs& inputs,
                                       const GpxOptions& options, Reporter& reporter)
{
    std::error_code ec;
    // The error_code overload means an unreadable location is refused with the same message as a
    // missing one.
    if (location.empty() || !std::filesystem::is_directory(location, ec)) {
        reporter.message(MessageKind::Error, translate("ConversionCommand", "Please select an output location"));
        return {};
    }
    const std::string path = gpxFileIn(location);
    // A nonempty result describes which input the output path would overwrite.
    if (const std::string clash = inputAtOutput(path, inputs); !clash.empty()) {
        reporter.message(MessageKind::Error, notWrittenText(OutputError(path, clash).what()));
        return {};
    }
    return writeGpxFile(path, inputs, options, reporter);
}

void writeGpxDocument(const ConversionInputs& inputs, GpxWriter& stream, ConversionContext& ctx)
{
    // One input can appear in several steps, one per pass, so classesTotal counts steps.
    const PassPlan plan(inputs);
    std::int64_t featuresTotal = 0;
    for (const ClassPass& step : plan.steps()) {
        ++ctx.progress.classesTotal;
        // A negative count means unknown, and once the total is unknown it stays -1: counts 10, -1
        // and 5 give 10, -1, -1.
        const std::int64_t n = featuresTotal < 0 ? -1 : inputs[step.input].featureClass->knownFeatureCount();
        featuresTotal = n < 0 ? -1 : featuresTotal + n;
    }
    ctx.progress.featuresTotal = featuresTotal;
    // Per-input counts and findings are reset and sized to the inputs, so steps can index them by
    // input.
    ctx.inputCounts.assign(inputs.size(), {});
    ctx.findings.assign(inputs.size(), {});
    WriteGpxHeader(stream);
    for (const ClassPass& step : plan.steps()) {
        const ConversionInput& input = inputs[step.input];
        // Without a description field the cursor reads only the name field.
        FeatureCursor cursor = input.descriptionField.empty()
                                   ? OpenFeatureCursor(input.featureClass, &input.nameField)
                                   : FeatureCursor(input.featureClass, {input.nameField, input.descriptionField});
        // The counts this step added go to its input, so an input with several steps sums all of
        // them.
        const ConversionCounts before = ctx.counts;
        fetureClassToGPX(cursor, stream, input, step, ctx);
        (ctx.inputCounts[step.input] += ctx.counts) -= before;
        ++ctx.progress.classesDone;
        reportProgress(ctx.reporter, ctx.progress);
    }
    WriteGpxFooter(stream);
    stream.flush();
}

std::string limitExcess(const ConversionCounts& counts, const ReceiverLimits& limits)
{
    std::string out;
    const auto over = [](std::int64_t count, const std::optional<std::int64_t>& limit) {
        return limit && count > *limit;
    };
    const auto add = [&](const std::string& pattern, std::int64_t limit) {
        out += (out.empty() ? "" : "\r\n") + fillIn(pattern, {localCount(limit)});
    };
    // The receiver keeps fewer than the file holds, so each count here is
    // more than one.
    if (const std::int64_t n = counts.waypoints; over(n, limits.waypoints))
        add(translate("ConversionCommand", "%Ln waypoints: the receiver keeps %1", nullptr, n), *limits.waypoints);
    if (const std::int64_t n = counts.routes; over(n, limits.routes))
        add(translate("ConversionCommand", "%Ln routes: the receiver keeps %1", nullptr, n), *limits.routes);
    if (const std::int64_t n = counts.tracks; over(n, limits.tracks))
        add(translate("ConversionCommand", "%Ln tracks: the receiver keeps %1", nullptr, n), *limits.tracks);
    return out;
}

ConversionSummary writeGpxFile(const std::string& path, const ConversionInputs& inputs, const GpxOptions& options,
                               Reporter& reporter)
{
    // A run leaves no input open behind it, however it ends.
    struct ClosingInputs {
        // The destructor also runs on each early return and on every exception below.
        ~ClosingInputs() { releaseIdleDatasets(); }
    } closingInputs;
    ConversionSummary summary;
    summary.outputPath = path;
    // Every warning of the run passes through here, so the summary counts
    // what the user was told, whoever told it.
    CountingReporter counting(reporter);
    ConversionContext ctx{counting, options};
    try {
        // Checked before the output is opened, so this failure leaves the path untouched.
        requireProjectionDatabase();
    } catch (const GisError& e) {
        reporter.message(MessageKind::Error, notConvertedText(e.what(), path));
        return summary;
    }
    try {
        OutputFile file(path);
        GpxWriter stream(file);
        writeGpxDocument(inputs, stream, ctx);
        // Checked after the whole document is written but before commit, so a refusal leaves any
        // earlier file in place.
        if (const std::string excess = limitExcess(ctx.counts, options.limits); !excess.empty()) {
            summary.beyondLimits = true;
            summary.counts = ctx.counts;
            // The reporter decides; false returns without commit.
            if (!counting.writeBeyondLimits(excess)) {
                reporter.message(MessageKind::Error,
                                 fillIn(translate("ConversionCommand",
                                                  "The GPX file holds more than the receiver keeps:\r\n%1\r\n"
                                                  "Nothing was written; %2 was not changed."),
                                        {excess, path}));
                return summary;
            }
            // Sent through counting so the warning is included in the summary's count.
            counting.message(MessageKind::Warning,
                             fillIn(translate("ConversionCommand",
                                              "The GPX file holds more than the receiver keeps and was written "
                                              "anyway:\r\n%1"),
                                    {excess}));
        }
        file.commit();
    } catch (const ConversionCancelled&) {
        summary.cancelled = true;
        reporter.message(MessageKind::Info,
                         fillIn(translate("ConversionCommand", "Conversion cancelled. %1 was not changed."), {path}));
        return summary;
    } catch (const OutputError& e) {
        reporter.message(MessageKind::Error, notWrittenText(e.what()));
        return summary;
    } catch (const ResourceExhausted& e) {
        reporter.message(MessageKind::Error, notConvertedText(e.what(), path));
        return summary;
    } catch (const std::bad_alloc&) {
        reporter.message(MessageKind::Error,
                         notConvertedText(translate("ConversionCommand",
                                                    "Out of memory: the conversion needs more memory than there is."),
                                          path));
        return summary;
    } catch (const GisError& e) {
        // A feature class that can no longer be read at all (a table
        // dropped since it was added) fails the run.
        reporter.message(
            MessageKind::Error,
            fillIn(translate("ConversionCommand", "Cannot read %1\r\n%2 was not changed."), {e.what(), path}));
        return summary;
    }
    // Reached only after commit.
    summary.completed = true;
    summary.featureClasses = inputs.size();
    summary.counts = ctx.counts;
    summary.inputCounts = std::move(ctx.inputCounts);
    // Only warnings that passed through counting are included; the errors above went straight to
    // the reporter.
    summary.warnings = counting.count(MessageKind::Warning);
    reporter.message(MessageKind::Info, translate("ConversionCommand", "Conversion completed"));
    return summary;
}

} // namespace fc2gpx
