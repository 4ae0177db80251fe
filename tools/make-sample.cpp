// Writes the sample data of the README into a folder: a shapefile in UTM,
// a GeoPackage with points and polygons in Web Mercator, a File
// Geodatabase with a feature dataset in the Swiss grid, and GeoJSON trails.

#include <cstring>
#include <filesystem>
#include <iostream>

#include <gdal_priv.h>

#include "datagen/DatasetBuilder.h"
#include "gislayer/GisRuntime.h"

using namespace fc2gpx::datagen;

namespace {

const char* const kUsage =
    "usage: fc2gpx-make-sample FOLDER\n"
    "Writes the sample data into FOLDER, which is made if needed: roads.shp,\n"
    "city.gpkg, transport.gdb and trails.geojson. Earlier datasets of these\n"
    "names are replaced; nothing else in FOLDER is touched.\n";

} // namespace

int main(int argc, char** argv)
{
    // Help is recognised only as the sole argument; "--help extra" falls into the usage error
    // below.
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::cout << kUsage;
        return 0;
    }
    // A folder starting with '-' is treated as an unknown option. Exit code 2 marks a usage error
    // and 1 a failure while writing.
    if (argc != 2 || argv[1][0] == '-') {
        std::cerr << kUsage;
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    try {
        fc2gpx::InitializeGisRuntime();
        std::filesystem::create_directories(dir);
        // QuietDelete removes an earlier dataset of that name, with the driver's companion files,
        // and says nothing if none exists. Reruns therefore replace the output and leave other
        // files alone.
        for (const char* name : {"roads.shp", "city.gpkg", "trails.geojson"})
            GDALDriver::QuietDelete((dir / name).c_str());
        std::filesystem::remove_all(dir / "transport.gdb"); // GDAL cannot delete a File Geodatabase
        // Every feature below gives its values as strings in this order. The ID text such as "1"
        // is converted to an integer when set.
        const std::vector<FieldSpec> fields{{"NAME", OFTString}, {"ID", OFTInteger}};
        // Road coordinates are UTM zone 32N eastings and northings in metres.
        createDataset("ESRI Shapefile", (dir / "roads.shp").string(),
                      {{"roads", wkbLineString, "EPSG:32632", fields,
                        {{"LINESTRING (500000 5000000, 500500 5000400, 501200 5000900)", {"Via Roma", "1"}},
                         {"LINESTRING (499000 4999000, 499800 5000100)", {"Strada Nuova", "2"}}}}});
        // Two layers go into one GeoPackage. The park polygon's second ring is an inner ring, a
        // hole inside the outer square.
        createDataset("GPKG", (dir / "city.gpkg").string(),
                      {{"poi", wkbPoint, "EPSG:3857", fields,
                        {{"POINT (1000000 6000000)", {"Fountain & Square", "1"}},
                         {"POINT (1001000 6001500)", {"Caf\xC3\xA9 Z\xC3\xBCrich", "2"}}}},
                       {"parks", wkbPolygon, "EPSG:3857", fields,
                        {{"POLYGON ((1000000 6000000, 1000800 6000000, 1000800 6000600, 1000000 6000600, "
                          "1000000 6000000), (1000200 6000200, 1000400 6000200, 1000400 6000400, 1000200 6000200))",
                          {"City Park", "1"}}}}});
        // The trailing strings are KEY=VALUE layer creation options handed to the File Geodatabase
        // driver. Both layers name the same feature dataset, and the rail layer also gets an
        // alias.
        createDataset("OpenFileGDB", (dir / "transport.gdb").string(),
                      {{"rail", wkbLineString, "EPSG:2056", fields,
                        {{"LINESTRING (2600000 1200000, 2601500 1200800, 2603000 1201000)", {"S1", "1"}}},
                        {"FEATURE_DATASET=Transport", "LAYER_ALIAS=Railway lines"}},
                       {"stations", wkbPoint, "EPSG:2056", fields,
                        {{"POINT (2600000 1200000)", {"Bern", "1"}}},
                        {"FEATURE_DATASET=Transport"}}});
        // Coordinates are longitude then latitude, matching the traditional axis order set for
        // each layer.
        createDataset("GeoJSON", (dir / "trails.geojson").string(),
                      {{"trails", wkbLineString, "EPSG:4326", fields,
                        {{"LINESTRING (7.65 46.55, 7.70 46.58, 7.75 46.57)", {"Panorama trail", "1"}}}}});
    } catch (const std::exception& e) {
        // Every thrown failure, from GDAL setup, folder creation or a dataset, ends up here
        // prefixed with the program name.
        std::cerr << "fc2gpx-make-sample: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
