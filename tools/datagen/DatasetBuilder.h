#pragma once
// Builds vector datasets with GDAL from a plain description: used by the
// tests and the sample data.

#include <optional>
#include <string>
#include <vector>

#include <ogr_core.h>

namespace fc2gpx::datagen {

struct FieldSpec {
    std::string name;
    OGRFieldType type = OFTString;
    OGRFieldSubType subType = OFSTNone;
};

struct FeatureSpec {
    std::string wkt; // empty: no geometry
    std::vector<std::optional<std::string>> values; // nullopt: null value
};

struct LayerSpec {
    std::string name;
    OGRwkbGeometryType geometryType = wkbPoint;
    std::string srs; // "EPSG:32632", WKT, or empty for none
    std::vector<FieldSpec> fields;
    std::vector<FeatureSpec> features;
    std::vector<std::string> options{}; // layer creation options KEY=VALUE
};

// Creates a dataset with the given GDAL driver ("ESRI Shapefile", "GPKG",
// "OpenFileGDB", "GeoJSON", ...) and layers. Throws on failure.
void createDataset(const std::string& driver, const std::string& path, const std::vector<LayerSpec>& layers);

} // namespace fc2gpx::datagen
