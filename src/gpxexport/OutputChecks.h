#pragma once
// Checks made before a run replaces anything at its output path. Each
// gives the reason to refuse the path, or the empty text when it may be
// written.

#include <string>

#include "ConversionInput.h"

namespace fc2gpx {

// Refuses an output that is the same file (device and inode, links
// followed) as a file of one of the inputs' feature classes: a shapefile's
// .shp, .shx, .dbf, .prj or .cpg, a GeoPackage, a file inside a File
// Geodatabase. For kStandardOutputPath, checks what standard output is.
std::string inputAtOutput(const std::string& outputPath, const ConversionInputs& inputs);

// Refuses an existing regular file that is not a GPX document, so that a
// mistyped path does not replace a user's other files. An empty file is
// replaced, as is one that begins, after an optional byte order mark and
// white space, with "<?xml" or "<gpx".
std::string otherDocumentAtOutput(const std::string& outputPath);

} // namespace fc2gpx
