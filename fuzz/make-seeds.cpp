// Writes the seed inputs of the conversion harness: small datasets of every
// format it reads, built with GDAL in /vsimem/ and wrapped as fuzz inputs.

#include <filesystem>
#include <fstream>
#include <iostream>

#include <cpl_vsi.h>

#include "FuzzInput.h"
#include "datagen/DatasetBuilder.h"
#include "gislayer/GisRuntime.h"

using namespace fc2gpx;
using namespace fc2gpx::datagen;

namespace {

std::string memFile(const std::string& path)
{
    vsi_l_offset size = 0;
    GByte* data = VSIGetMemFileBuffer(path.c_str(), &size, FALSE);
    return data ? std::string(reinterpret_cast<const char*>(data), size) : std::string();
}

void seed(const std::filesystem::path& dir, const std::string& name, fuzz::DatasetKind kind, const char* driver,
          const std::vector<LayerSpec>& layers)
{
    const auto names = fuzz::fileNames(kind);
    VSIRmdirRecursive("/vsimem/seed");
    VSIMkdir("/vsimem/seed", 0755);
    createDataset(driver, "/vsimem/seed/" + names[0], layers);
    fuzz::DatasetFiles files{kind, {}};
    for (const auto& n : names)
        files.files.push_back(memFile("/vsimem/seed/" + n));
    std::ofstream(dir / name, std::ios::binary) << fuzz::encode(files);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: fc2gpx-fuzz-seeds FOLDER\n";
        return 2;
    }
    InitializeGisRuntime();
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    const std::vector<FieldSpec> fields{{"ID", OFTInteger}, {"DAY", OFTDate}, {"NAME", OFTString}};
    const std::vector<FeatureSpec> mixed{
        {"POINT (7.5 46.2)", {"1", "2024-03-01", "A & <b> \xE6\x9D\xB1"}},
        {"LINESTRING (7 46, 7.1 46.1, 7.2 46.1)", {"2", std::nullopt, "line"}},
        {"POLYGON ((7 46, 7.1 46, 7.1 46.1, 7 46), (7.02 46.02, 7.05 46.02, 7.05 46.05, 7.02 46.02))",
         {"3", "1999-12-31", "poly"}},
        {"MULTIPOINT ((7 46), (7.1 46.1))", {"4", std::nullopt, "multi"}},
        {"", {"5", std::nullopt, std::nullopt}},
    };
    seed(dir, "geojson-mixed", fuzz::DatasetKind::GeoJSON, "GeoJSON", {{"mixed", wkbUnknown, "EPSG:4326", fields, mixed}});
    seed(dir, "shapefile-lines", fuzz::DatasetKind::Shapefile, "ESRI Shapefile",
         {{"in", wkbLineString, "EPSG:32632", fields,
           {{"LINESTRING (500000 5000000, 500100 5000100, 500200 5000100)", {"1", "2020-01-01", "a"}},
            {"MULTILINESTRING ((500000 5000000, 500100 5000100), (500300 5000300, 500400 5000400))", {"2", std::nullopt, "b"}}}}});
    seed(dir, "shapefile-points", fuzz::DatasetKind::Shapefile, "ESRI Shapefile",
         {{"in", wkbPoint, "EPSG:32632", fields, {{"POINT (500000 5000000)", {"1", std::nullopt, "p"}}, {"POINT (1e300 5)", {"2", std::nullopt, "far"}}}}});
    seed(dir, "geopackage", fuzz::DatasetKind::GeoPackage, "GPKG",
         {{"pts", wkbPoint, "EPSG:3857", fields, {{"POINT (1000000 6000000)", {"1", "2001-02-03", "p"}}}},
          {"curves", wkbCurvePolygon, "EPSG:2056", {{"NAME", OFTString}, {"BLOB", OFTBinary}},
           {{"CURVEPOLYGON (CIRCULARSTRING (2600000 1200000, 2600100 1200100, 2600200 1200000, 2600100 1199900, 2600000 1200000))",
             {"c", "0011"}}}}});
    seed(dir, "flatgeobuf", fuzz::DatasetKind::FlatGeobuf, "FlatGeobuf",
         {{"in", wkbLineString, "EPSG:4326", fields, {{"LINESTRING (7 46, 8 47)", {"1", std::nullopt, "f"}}}}});
    return 0;
}
