// Writes the seed inputs of the conversion harness: small datasets of every
// format it reads, built with GDAL in /vsimem/ and wrapped as fuzz inputs;
// and those of the GPX reader's harness: documents of the kinds it meets.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>

#include <cpl_vsi.h>

#include "FuzzInput.h"
#include "datagen/DatasetBuilder.h"
#include "gislayer/GisRuntime.h"

using namespace fc2gpx;
using namespace fc2gpx::datagen;

namespace {

// Copies a memory file's bytes; FALSE leaves the file in place. A name the driver never wrote
// yields an empty string, which becomes an empty entry in the seed.
std::string memFile(const std::string& path)
{
    vsi_l_offset size = 0;
    GByte* data = VSIGetMemFileBuffer(path.c_str(), &size, FALSE);
    return data ? std::string(reinterpret_cast<const char*>(data), size) : std::string();
}

// Builds one dataset in /vsimem/seed, gathers exactly the files fileNames lists for its kind, and
// writes them encoded as one fuzz input. Any other file the driver writes there is left out; for
// shapefiles, the conversion harness supplies the projection file itself.
void seed(const std::filesystem::path& dir, const std::string& name, fuzz::DatasetKind kind, const char* driver,
          const std::vector<LayerSpec>& layers)
{
    const auto names = fuzz::fileNames(kind);
    // The folder is emptied first so that files from the previous seed are not picked up under the
    // same names.
    VSIRmdirRecursive("/vsimem/seed");
    VSIMkdir("/vsimem/seed", 0755);
    // The dataset's main file carries the first name in the list, so the driver's companion files
    // land under the other expected names.
    createDataset(driver, "/vsimem/seed/" + names[0], layers);
    fuzz::DatasetFiles files{kind, {}};
    // The files are read in fileNames order, the order decode will assign them back.
    for (const auto& n : names)
        files.files.push_back(memFile("/vsimem/seed/" + n));
    // Binary mode keeps the length prefixes and any non-text bytes exactly as encoded.
    std::ofstream(dir / name, std::ios::binary) << fuzz::encode(files);
}

// GPX 1.0 as the program writes it, GPX 1.1 as devices and other programs
// write it (extensions, elements of other namespaces, routes), and the
// kinds of fault the reader must refuse.
const std::pair<const char*, const char*> kGpxSeeds[] = {
    {"gpx10.gpx",
     "<?xml version='1.0' encoding='iso-8859-1'?>\r\n<gpx version='1.0' creator='fc2gpx' "
     "xmlns='http://www.topografix.com/GPX/1/0'>\r\n<wpt lat='46.2' lon='7.5' >\r\n<name>A &amp; &lt;b&gt; "
     "&#26481;</name>\r\n</wpt>\r\n<trk>\r\n<name>line</name>\r\n<trkseg>\r\n<trkpt lat='46' lon='7' ></trkpt>\r\n"
     "<trkpt lat='46.1' lon='7.1' ></trkpt>\r\n</trkseg>\r\n</trk>\r\n</gpx>\r\n"},
    {"gpx11.gpx",
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" creator=\"device\" "
     "xmlns=\"http://www.topografix.com/GPX/1/1\" xmlns:gpxx=\"http://www.garmin.com/xmlschemas/GpxExtensions/v3\">\n"
     "<metadata><name>day</name><bounds minlat=\"46\" minlon=\"7\" maxlat=\"47\" maxlon=\"8\"/></metadata>\n"
     "<wpt lat=\"46.5\" lon=\"7.5\"><ele>512</ele><name>Hut</name><sym>Lodge</sym></wpt>\n"
     "<rte><name>way</name><rtept lat=\"46\" lon=\"7\"/><rtept lat=\"46.2\" lon=\"7.3\"/></rte>\n"
     "<trk><name>walk</name><extensions><gpxx:TrackExtension><gpxx:DisplayColor>Red</gpxx:DisplayColor>"
     "</gpxx:TrackExtension></extensions><trkseg><trkpt lat=\"46\" lon=\"7\"><time>2024-01-01T10:00:00Z</time>"
     "</trkpt><trkpt lat=\"46.001\" lon=\"7.001\"/></trkseg></trk>\n</gpx>\n"},
    {"no-namespace.gpx", "<gpx><trk><trkseg><trkpt lat='1' lon='2'/></trkseg></trk><wpt lat='-90' lon='180'/></gpx>"},
    {"foreign-structure.gpx",
     "<gpx xmlns='http://www.topografix.com/GPX/1/1' xmlns:x='urn:x'><trk><extensions><x:trkseg>"
     "<x:trkpt lat='1' lon='1'/></x:trkseg><trk><trkseg/></trk></extensions><trkseg><trkpt lat='nan' lon='1'/>"
     "<trkpt lat='1e308' lon='1'/></trkseg></trk></gpx>"},
    {"entities.gpx",
     "<!DOCTYPE gpx [<!ENTITY a 'ha'><!ENTITY b '&a;&a;&a;'>]><gpx><wpt lat='1' lon='1'><name>&b;</name></wpt></gpx>"},
};

// Device files as receivers write them: a handheld that takes GPX in
// Garmin/GPX and writes its current track back, one that reads new files
// only, one that states its limits, and one with prefixed names.
constexpr const char* kDeviceHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\r\n"
    "<Device xmlns=\"http://www.garmin.com/xmlschemas/GarminDevice/v2\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\r\n";
// Stored as std::string, unlike kGpxSeeds, because each entry joins kDeviceHead with a literal,
// which a plain const char* could not hold.
const std::pair<const char*, std::string> kDeviceSeeds[] = {
    {"gpsmap-gpx.xml",
     std::string(kDeviceHead) +
         "<Model><PartNumber>006-B1870-00</PartNumber><SoftwareVersion>660</SoftwareVersion>"
         "<Description>GPSMAP 64s</Description></Model><Id>3936071234</Id>"
         "<MassStorageMode><DataType><Name>GPSData</Name>"
         "<File>"
         "<Location><Path>Garmin/GPX</Path><FileExtension>GPX</FileExtension></Location>"
         "<TransferDirection>InputOutput</TransferDirection></File>"
         "<File>"
         "<Location><Path>Garmin/GPX/Current</Path><BaseName>Current</BaseName><FileExtension>GPX</FileExtension>"
         "</Location><TransferDirection>OutputFromUnit</TransferDirection></File></DataType>"
         "<DataType><Name>GeotaggedPhotos</Name><File><Location><Path>DCIM</Path><FileExtension>JPG</FileExtension>"
         "</Location><TransferDirection>InputOutput</TransferDirection></File></DataType>"
         "<UpdateFile><PartNumber>006-B1870-00</PartNumber><Version><Major>6</Major><Minor>60</Minor></Version>"
         "<Path>Garmin</Path><FileName>GUPDATE.GCD</FileName></UpdateFile></MassStorageMode></Device>\r\n"},
    {"etrex-touch-newfiles.xml",
     std::string(kDeviceHead) +
         "<Model><PartNumber>006-B3794-00</PartNumber><SoftwareVersion>280</SoftwareVersion>"
         "<Description>eTrex Touch</Description></Model><Id>3391234567</Id>"
         "<MassStorageMode><DataType><Name>GPSData</Name>"
         "<File>"
         "<Location><Path>Garmin/NewFiles</Path><FileExtension>GPX</FileExtension></Location>"
         "<TransferDirection>InputToUnit</TransferDirection></File></DataType>"
         "<DataType><Name>FIT_TYPE_4</Name><File><Location><Path>Garmin/Activities</Path>"
         "<FileExtension>FIT</FileExtension></Location><TransferDirection>OutputFromUnit</TransferDirection>"
         "</File></DataType></MassStorageMode></Device>\r\n"},
    {"oregon-limits.xml",
     std::string(kDeviceHead) +
         "<Model><PartNumber>006-B1645-00</PartNumber><SoftwareVersion>520</SoftwareVersion>"
         "<Description>Oregon 650</Description></Model><Id>3861234567</Id>"
         "<MassStorageMode><DataType><Name>GPSData</Name><File><Location><Path>Garmin/GPX</Path>"
         "<FileExtension>GPX</FileExtension></Location><TransferDirection>InputOutput</TransferDirection></File>"
         "</DataType></MassStorageMode><Extensions>"
         "<Limits xmlns=\"http://www.garmin.com/xmlschemas/GarminDeviceExtensions/Limits/v1\">"
         "<MaxRoutes>200</MaxRoutes><MaxRoutePts>250</MaxRoutePts><MaxRouteName>15</MaxRouteName>"
         "<MaxWaypoints>4000</MaxWaypoints><MaxWptName>30</MaxWptName><WptNameUnique>true</WptNameUnique>"
         "<MaxTracks>200</MaxTracks><MaxTrackPts>10000</MaxTrackPts><MaxTrackName>20</MaxTrackName>"
         "</Limits></Extensions></Device>\r\n"},
    {"prefixed-v3.xml",
     "<?xml version='1.0'?><g:Device xmlns:g='http://www.garmin.com/xmlschemas/GarminDevice/v3'>"
     "<g:Model><g:Description>fenix</g:Description></g:Model><g:MassStorageMode><g:DataType>"
     "<g:Name>GPSData</g:Name><g:File><g:Location><g:Path>GARMIN/NEWFILES</g:Path>"
     "<g:FileExtension>gpx</g:FileExtension></g:Location><g:TransferDirection>InputToUnit</g:TransferDirection>"
     "</g:File></g:DataType></g:MassStorageMode></g:Device>"},
};

} // namespace

int main(int argc, char** argv)
{
    // Three folders are needed, one per harness: conversion, GPX reader and device file.
    if (argc != 4) {
        std::cerr << "usage: fc2gpx-fuzz-seeds FOLDER GPX_FOLDER DEVICE_FILE_FOLDER\n";
        return 2;
    }
    const std::filesystem::path deviceDir = argv[3];
    // Device and GPX seeds are fixed text written byte for byte, in binary mode so CRLF line ends
    // survive. They need no GIS runtime, which is initialised only for the GDAL datasets below.
    std::filesystem::create_directories(deviceDir);
    for (const auto& [name, text] : kDeviceSeeds)
        std::ofstream(deviceDir / name, std::ios::binary) << text;
    const std::filesystem::path gpxDir = argv[2];
    std::filesystem::create_directories(gpxDir);
    for (const auto& [name, text] : kGpxSeeds)
        std::ofstream(gpxDir / name, std::ios::binary) << text;
    // Initialised here, before the first createDataset call needs GDAL's drivers.
    InitializeGisRuntime();
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    // Integer, date and string fields give each dataset seed these three field types, so the
    // harness's choice of the last field as the name source meets a string.
    const std::vector<FieldSpec> fields{{"ID", OFTInteger}, {"DAY", OFTDate}, {"NAME", OFTString}};
    // One feature of each geometry kind, missing values as nullopt, a name with XML-special
    // characters and multi-byte UTF-8, and a last feature with empty geometry text and only an ID.
    const std::vector<FeatureSpec> mixed{
        {"POINT (7.5 46.2)", {"1", "2024-03-01", "A & <b> \xE6\x9D\xB1"}},
        {"LINESTRING (7 46, 7.1 46.1, 7.2 46.1)", {"2", std::nullopt, "line"}},
        {"POLYGON ((7 46, 7.1 46, 7.1 46.1, 7 46), (7.02 46.02, 7.05 46.02, 7.05 46.05, 7.02 46.02))",
         {"3", "1999-12-31", "poly"}},
        {"MULTIPOINT ((7 46), (7.1 46.1))", {"4", std::nullopt, "multi"}},
        {"", {"5", std::nullopt, std::nullopt}},
    };
    // The layer's geometry type is wkbUnknown, so points, lines, polygons and multipoints share
    // one layer.
    seed(dir, "geojson-mixed", fuzz::DatasetKind::GeoJSON, "GeoJSON", {{"mixed", wkbUnknown, "EPSG:4326", fields, mixed}});
    // Layers are named "in" so the driver's files come out as in.shp, in.shx and in.dbf, the names
    // fileNames expects. The coordinates are projected, and a multi-line feature sits in a line
    // layer.
    seed(dir, "shapefile-lines", fuzz::DatasetKind::Shapefile, "ESRI Shapefile",
         {{"in", wkbLineString, "EPSG:32632", fields,
           {{"LINESTRING (500000 5000000, 500100 5000100, 500200 5000100)", {"1", "2020-01-01", "a"}},
            {"MULTILINESTRING ((500000 5000000, 500100 5000100), (500300 5000300, 500400 5000400))", {"2", std::nullopt, "b"}}}}});
    // The second point has a huge easting, so the seed carries a coordinate far outside the usual
    // range of the projected data.
    seed(dir, "shapefile-points", fuzz::DatasetKind::Shapefile, "ESRI Shapefile",
         {{"in", wkbPoint, "EPSG:32632", fields, {{"POINT (500000 5000000)", {"1", std::nullopt, "p"}}, {"POINT (1e300 5)", {"2", std::nullopt, "far"}}}}});
    // Two layers in different coordinate systems, so the harness converts more than one layer. The
    // second has curve geometry and a binary field, so the last-field naming meets a binary value.
    seed(dir, "geopackage", fuzz::DatasetKind::GeoPackage, "GPKG",
         {{"pts", wkbPoint, "EPSG:3857", fields, {{"POINT (1000000 6000000)", {"1", "2001-02-03", "p"}}}},
          {"curves", wkbCurvePolygon, "EPSG:2056", {{"NAME", OFTString}, {"BLOB", OFTBinary}},
           {{"CURVEPOLYGON (CIRCULARSTRING (2600000 1200000, 2600100 1200100, 2600200 1200000, 2600100 1199900, 2600000 1200000))",
             {"c", "0011"}}}}});
    // A single-line FlatGeobuf layer, enough for the fuzzer to start mutating that format.
    seed(dir, "flatgeobuf", fuzz::DatasetKind::FlatGeobuf, "FlatGeobuf",
         {{"in", wkbLineString, "EPSG:4326", fields, {{"LINESTRING (7 46, 8 47)", {"1", std::nullopt, "f"}}}}});
    return 0;
}
