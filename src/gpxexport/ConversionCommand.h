#pragma once
// The conversion command: a sequence of feature classes into one GPX file.

#include <cstddef>
#include <string>
#include <vector>

#include "ConversionCounts.h"
#include "ConversionInput.h"
#include "FeatureClassConversion.h"
#include "GpxOptions.h"
#include "Reporter.h"

namespace fc2gpx {

struct ConversionSummary {
    bool completed = false; // the file was written and is in place
    bool cancelled = false;
    std::string outputPath;
    std::size_t featureClasses = 0;
    ConversionCounts counts;
    // What each input gave, in their order: its waypoints come in this
    // order, then its routes, then its tracks.
    std::vector<ConversionCounts> inputCounts;
    std::size_t warnings = 0; // warnings the reporter was given during the run
    bool beyondLimits = false; // held more than the receiver keeps (written only when the reporter agreed)
};

// The output file in a folder: folder/gpx.gpx, the name never varies.
std::string gpxFileIn(const std::string& folder);
// An existing folder means the file gpx.gpx in it; any other path is the
// file itself.
std::string gpxFilePath(const std::string& folderOrFile);

// "Create GPX": `location` must name an existing folder, which receives
// gpx.gpx (replacing an earlier one). Otherwise "Please select an output
// location" and nothing is written. A gpx.gpx that is a file of one of
// the inputs is not replaced.
ConversionSummary runConversionCommand(const std::string& location, const ConversionInputs& inputs,
                                       const GpxOptions& options, Reporter& reporter);

// Writes the GPX file of the inputs, in their order, to `path`, whose
// folder must exist. The file appears only when complete; on failure an
// earlier file stays as it was. Reports "Conversion completed" at the end.
// Reads nothing but the inputs and may run on any one thread, as long as
// nothing else uses their feature classes meanwhile.
ConversionSummary writeGpxFile(const std::string& path, const ConversionInputs& inputs, const GpxOptions& options,
                               Reporter& reporter);

// Each count of `counts` above its limit, a line each ("3,000 tracks: the
// receiver keeps 200"); empty when the counts fit.
std::string limitExcess(const ConversionCounts& counts, const ReceiverLimits& limits);

// The whole document of the inputs into a stream: header, the waypoints of
// every feature class in their order, then their routes, then their
// tracks, footer. Reports
// through the context; throws OutputError and ConversionCancelled.
void writeGpxDocument(const ConversionInputs& inputs, GpxWriter& stream, ConversionContext& context);

} // namespace fc2gpx
