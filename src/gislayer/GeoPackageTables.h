#pragma once
// The feature tables of a GeoPackage as the file's own tables describe
// them, read in a few queries. GDAL learns the same of a table when its
// layer is first asked for its definition, at the cost of four scans of the
// file's schema, which holds about a dozen rows per table with a spatial
// index: layer by layer, a thousand tables take seconds.

#include <cstdint>
#include <string>
#include <vector>

#include "FeatureClass.h"

namespace fc2gpx {

struct GeoPackageTable {
    std::string name;
    int srsId = 0;
    std::int64_t featureCount = -1;
    std::vector<Field> fields; // without the FID and the geometry column
};

// The tables whose description takes nothing beyond what is read here, so
// that it is the one GDAL's layer gives: plain tables registered with a
// geometry column, with one integer primary key, columns only of the
// GeoPackage's own types, no entries among the data columns (which can
// give a field a subtype) and a feature count kept up to date by triggers.
// Other tables are left out, and so is every table of a file whose
// GeoPackage tables cannot be read this way.
std::vector<GeoPackageTable> readGeoPackageTables(GDALDataset& dataset);

} // namespace fc2gpx
