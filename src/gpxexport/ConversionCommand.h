#pragma once
// The conversion command: the whole feature class list into one GPX file.

#include <string>

#include "FeatureClassConversion.h"
#include "Reporter.h"
#include "RegionalSettings.h"
#include "featurelist/FeatureClassList.h"

namespace fc2gpx {

struct ConversionSummary {
    bool completed = false; // the file was written and is in place
    bool cancelled = false;
    std::string outputPath;
    std::size_t featureClasses = 0;
    ConversionCounts counts;
    std::size_t warnings = 0; // messages about left-out data
};

// The fixed name of the output file in the output folder.
extern const char* const kGpxFileName;

// "Create GPX": `location` must name an existing folder, which receives
// gpx.gpx (replacing an earlier one). Otherwise "Please select an output
// location" and nothing is written.
ConversionSummary runConversionCommand(const std::string& location, FeatureClassList& list, Reporter& reporter,
                                       const RegionalSettings& regional);

// Writes the GPX file of the list to `path`, whose folder must exist. The
// file appears only when complete; on failure an earlier file stays as it
// was. Reports "Conversion completed" at the end.
ConversionSummary writeGpxFile(const std::string& path, FeatureClassList& list, Reporter& reporter,
                               const RegionalSettings& regional);

// The whole document of the list into a stream: header, the waypoints of
// every feature class in list order, then their tracks, footer. Reports
// through the context; throws OutputError and ConversionCancelled.
void writeGpxDocument(FeatureClassList& list, GpxWriter& stream, ConversionContext& context);

} // namespace fc2gpx
