// Data as users download it: world maps, archives, multi-layer files,
// tables, layers without a usable coordinate system.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <sys/wait.h>

#include <cpl_conv.h>
#include <cpl_vsi.h>
#include <gdal_priv.h>

#include "gislayer/Catalog.h"
#include "gpxexport/ConversionCommand.h"
#include "support/CliRunner.h"
#include "support/Fixtures.h"
#include "support/RecordingReporter.h"

namespace fc2gpx {
namespace {

using test::CliRun;
using test::FeatureSpec;
using test::FieldSpec;
using test::runCli;

// Fixture giving each test a fresh input folder (m_dir) and a separate output folder (m_outDir).
// Helpers build GDAL datasets there, pack them into archives, patch them with SQL and run the
// command-line tool against them.
class RealWorldDataTest : public ::testing::Test {
protected:
    // Absolute path of name inside the input folder. Tests build plain files and catalog paths
    // with it, such as file/layer or file#field.
    std::string at(const std::string& name) const { return m_dir / name; }
    // Kept in its own folder so that listings of the input folder never see the GPX file, and so
    // that a test can check that no other files are left beside it.
    std::string out() const { return m_outDir / "out.gpx"; }

    // Converts into out.gpx; a written file must be schema-valid.
    CliRun convert(std::vector<std::string> args)
    {
        // Puts -o in front so every call writes out.gpx. The caller's inputs and options follow it
        // unchanged.
        args.insert(args.begin(), {"-o", out()});
        CliRun r = runCli(args);
        // Both 0 and 3 leave a written file in these tests (3 comes with warnings or left-out
        // features), so both are validated. Other statuses may leave no file, or an earlier one.
        if (r.status == 0 || r.status == 3) {
            EXPECT_EQ(test::gpxSchemaErrors(out()), "");
        }
        return r;
    }

    // Restarts the search one character after each hit, so overlapping pieces count: count("aaa",
    // "aa") is 2.
    static std::size_t count(const std::string& text, const std::string& piece)
    {
        std::size_t n = 0;
        for (auto p = text.find(piece); p != std::string::npos; p = text.find(piece, p + 1))
            ++n;
        return n;
    }

    // Puts files of the test folder into an archive (made or extended)
    // through GDAL's virtual file system, under the given inner names.
    void zip(const std::string& archive, const std::vector<std::pair<std::string, std::string>>& files)
    {
        // Each pair is the name inside the archive, then the source file in the input folder. The
        // whole source is read into memory before it is written.
        for (const auto& [inner, file] : files) {
            const std::string content = test::readFile(at(file));
            VSILFILE* f = VSIFOpenL(("/vsizip/" + at(archive) + "/" + inner).c_str(), "wb");
            // A fatal assertion here returns only from this helper. The calling test carries on
            // and fails later on its own checks.
            ASSERT_NE(f, nullptr) << inner;
            ASSERT_EQ(VSIFWriteL(content.data(), 1, content.size(), f), content.size());
            VSIFCloseL(f);
        }
    }

    // Maps every shapefile component to its archive name. For example, ("nybb_16a/nybb", "roads")
    // gives nybb_16a/nybb.shp from roads.shp, and likewise for .shx, .dbf and .prj, so the CRS
    // travels too.
    static std::vector<std::pair<std::string, std::string>> shapefile(const std::string& inner, const std::string& file)
    {
        std::vector<std::pair<std::string, std::string>> parts;
        for (const char* ext : {".shp", ".shx", ".dbf", ".prj"})
            parts.emplace_back(inner + ext, file + ext);
        return parts;
    }

    // Opens the dataset for update and runs one statement. Closing it right away writes the change
    // before the tool reads the file.
    void sql(const std::string& dataset, const std::string& statement)
    {
        GDALDataset* ds = GDALDataset::FromHandle(
            GDALOpenEx(dataset.c_str(), GDAL_OF_VECTOR | GDAL_OF_UPDATE, nullptr, nullptr, nullptr));
        ASSERT_NE(ds, nullptr) << dataset;
        ds->ReleaseResultSet(ds->ExecuteSQL(statement.c_str(), nullptr, nullptr));
        GDALClose(ds);
    }

    // One line of 1000 m going north in UTM zone 32N. Its start at 500000/5000000 is lon 9, lat
    // 45.15348, which the GeoJSON and --assume-crs checks below rely on.
    void makeRoads(const std::string& file)
    {
        test::createDataset("ESRI Shapefile", at(file),
                            {{"roads", wkbLineString, "EPSG:32632", m_fields,
                              {{"LINESTRING (500000 5000000, 500000 5001000)", {"Main"}}}}});
    }

    // Two layers with different CRSs in one GeoPackage, so listings must show the CRS per class
    // and not per file.
    void makeCity(const std::string& file)
    {
        test::createDataset("GPKG", at(file),
                            {{"poi", wkbPoint, "EPSG:3857", m_fields, {{"POINT (1000000 6000000)", {"Fountain"}}}},
                             {"parks", wkbPolygon, "EPSG:4326", m_fields,
                              {{"POLYGON ((7 46, 7.1 46, 7.1 46.1, 7 46))", {"Green"}}}}});
    }

    // Demands success and returns the file's text, so that outputs of different inputs can be
    // compared byte for byte.
    std::string gpxOf(std::vector<std::string> args)
    {
        const CliRun r = convert(std::move(args));
        EXPECT_EQ(r.status, 0) << r.err;
        return test::readFile(out());
    }

    test::TempDir m_dir;
    test::TempDir m_outDir;
    // A single string field NAME, shared by most datasets so that each feature gets a name.
    const std::vector<FieldSpec> m_fields{{"NAME", OFTString}};
};

// Fiji's east edge lies a hair beyond 180 and Antarctica's bottom a hair below -90. Each ring has
// 5 vertices including the closing one, giving 10 track points. lon='180' appears 4 times (two
// Fiji and two Antarctica vertices) and lat='-90' 3 times (two corners plus the closing vertex).
TEST_F(RealWorldDataTest, RingsOnTheAntimeridianAndAtThePoleStayWhole)
{
    test::writeFile(at("world.geojson"),
                    R"({"type":"FeatureCollection","features":[{"type":"Feature","properties":{"NAME":"Fiji"},)"
                    R"("geometry":{"type":"Polygon","coordinates":[[[178.5,-17],[180.00000000000006,-17],)"
                    R"([180.00000000000006,-16],[178.5,-16],[178.5,-17]]]}},)"
                    R"({"type":"Feature","properties":{"NAME":"Antarctica"},)"
                    R"("geometry":{"type":"Polygon","coordinates":[[[-180,-90.0000000001],[180,-90.0000000001],)"
                    R"([180,-84],[-180,-84],[-180,-90.0000000001]]]}}]})");
    // The #NAME suffix picks the field whose values become the names in the GPX file.
    const CliRun r = convert({at("world.geojson#NAME")});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string gpx = test::readFile(out());
    EXPECT_EQ(count(gpx, "<trkpt"), 10u) << gpx;
    EXPECT_EQ(count(gpx, "lon='180'"), 4u) << gpx;
    EXPECT_EQ(count(gpx, "lat='-90'"), 3u) << gpx;
    // These tiny overshoots must not be reported as projection failures.
    EXPECT_EQ(r.err.find("project"), std::string::npos) << r.err;
}

// PROJ_DATA points at an empty folder and PROJ_LIB is blanked, so PROJ finds no proj.db. The run
// must stop with status 1 and leave the earlier GPX file byte for byte as it was.
TEST_F(RealWorldDataTest, WithoutProjsDatabaseNothingIsConverted)
{
    test::createDataset("ESRI Shapefile", at("ch.shp"),
                        {{"ch", wkbPoint, "EPSG:2056", m_fields, {{"POINT (2600000 1200000)", {"Bern"}}}}});
    std::filesystem::create_directory(at("no-proj-db"));
    test::writeFile(out(), test::emptyGpx()); // an earlier run's file
    // The environment assignments in the shell line apply to this one child process only. Its
    // stderr goes to a file that is read below.
    const std::string cmd = "PROJ_DATA='" + at("no-proj-db") + "' PROJ_LIB= " FC2GPX_CLI_BINARY " -o '" + out() +
                            "' '" + at("ch.shp") + "' 2>'" + at("err.txt") + "'";
    const int status = std::system(cmd.c_str());
    // std::system returns a wait status, so a normal exit is checked before its exit code is read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string err = test::readFile(at("err.txt"));
    EXPECT_NE(err.find("PROJ cannot find its database proj.db (PROJ_DATA=" + at("no-proj-db") + "): set PROJ_DATA"),
              std::string::npos)
        << err;
    EXPECT_EQ(test::readFile(out()), test::emptyGpx());
}

TEST_F(RealWorldDataTest, ArchivesAreEnteredLikeFolders)
{
    makeRoads("roads.shp");
    makeCity("city.gpkg");
    // data.zip gets the roads shapefile at its top level and the GeoPackage under sub/. nybb.zip
    // holds the same roads files renamed inside a subfolder.
    zip("data.zip", shapefile("roads", "roads"));
    zip("data.zip", {{"sub/city.gpkg", "city.gpkg"}});
    zip("nybb.zip", shapefile("nybb_16a/nybb", "roads"));
    // Reference outputs from the unpacked files, which each archived form must reproduce.
    const std::string roads = gpxOf({at("roads.shp")});
    const std::string poi = gpxOf({at("city.gpkg/poi")});

    CliRun r = runCli({"--list", at("data.zip")});
    EXPECT_EQ(r.status, 0) << r.err;
    // Paths run through the archive as if it were a folder. Each class shows its geometry kind,
    // CRS name, feature count and fields.
    EXPECT_EQ(r.out, at("data.zip/sub/city.gpkg/poi") +
                         "  point  WGS 84 / Pseudo-Mercator  1 feature  fields: NAME (String)\n" +
                         at("data.zip/sub/city.gpkg/parks") + "  polygon  WGS 84  1 feature  fields: NAME (String)\n" +
                         at("data.zip/roads.shp") + "  polyline  WGS 84 / UTM zone 32N  1 feature  fields: NAME (String)\n");
    bool listed = false;
    // The catalog API reports the archive as a container, not as a plain file.
    for (const auto& item : listCatalogLocation(m_dir.path()))
        listed = listed || (item.name == "data.zip" && item.kind == CatalogItemKind::Container);
    EXPECT_TRUE(listed);

    // The same data, zipped or not, gives the same file.
    EXPECT_EQ(gpxOf({at("data.zip/roads.shp")}), roads);
    EXPECT_EQ(gpxOf({at("data.zip/sub/city.gpkg/poi")}), poi);
    EXPECT_EQ(gpxOf({at("nybb.zip")}), roads); // its only feature class
    // Three classes make the archive ambiguous: status 2, and the message names every candidate
    // path.
    r = convert({at("data.zip")});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(at("data.zip") + ": holds 3 feature classes; name one of them: " +
                         at("data.zip/sub/city.gpkg/poi") + ", " + at("data.zip/sub/city.gpkg/parks") + ", " +
                         at("data.zip/roads.shp")),
              std::string::npos)
        << r.err;

    // GDAL's virtual paths go to GDAL as written, relative ones included.
    EXPECT_EQ(gpxOf({"/vsizip/" + at("data.zip") + "/roads.shp"}), roads);
    // The tar is made by the shell inside the input folder, and its exit code is not checked. Both
    // the /vsitar/ form and the plain-path form must match the roads output.
    std::system(("cd '" + m_dir.path() + "' && tar -cf data.tar roads.shp roads.shx roads.dbf roads.prj").c_str());
    EXPECT_EQ(gpxOf({"/vsitar/" + at("data.tar") + "/roads.shp"}), roads);
    EXPECT_EQ(gpxOf({at("data.tar/roads.shp")}), roads);
    // The roads line again, given in WGS 84 degrees, so it must convert to the same file as the
    // UTM shapefile.
    const std::string json = R"({"type":"FeatureCollection","features":[{"type":"Feature","properties":{"NAME":"Main"},)"
                             R"("geometry":{"type":"LineString","coordinates":[[9,45.15348],[9,45.16248]]}}]})";
    // Writing through /vsigzip/ compresses the data. Closing the handle finishes the compressed
    // file before it is read.
    VSILFILE* gz = VSIFOpenL(("/vsigzip/" + at("trail.geojson.gz")).c_str(), "wb");
    ASSERT_NE(gz, nullptr);
    VSIFWriteL(json.data(), 1, json.size(), gz);
    VSIFCloseL(gz);
    EXPECT_EQ(gpxOf({"/vsigzip/" + at("trail.geojson.gz")}), roads);
    // The working directory is switched so that relative /vsizip/ paths resolve inside the input
    // folder. It is put back right after the two runs, before any check.
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(m_dir.path());
    const std::string relative = gpxOf({"/vsizip/data.zip/sub/city.gpkg/poi"});
    r = runCli({"--list", "/vsizip/data.zip/sub"});
    std::filesystem::current_path(cwd);
    EXPECT_EQ(relative, poi);
    EXPECT_EQ(r.status, 0) << r.err;
    // The listing keeps the relative virtual path as the user wrote it.
    EXPECT_NE(r.out.find("/vsizip/data.zip/sub/city.gpkg/parks  polygon"), std::string::npos) << r.out;
}

TEST_F(RealWorldDataTest, MultiLayerFilesAndFeatureDatasetsListTheirClasses)
{
    // TopoJSON with two objects: countries builds its polygon from arc 0, land its line from arc
    // 1.
    test::writeFile(at("topo.json"),
                    R"({"type":"Topology","objects":{)"
                    R"("countries":{"type":"GeometryCollection","geometries":[{"type":"Polygon","arcs":[[0]],"properties":{"name":"Square"}}]},)"
                    R"("land":{"type":"GeometryCollection","geometries":[{"type":"LineString","arcs":[1],"properties":{"name":"Coast"}}]}},)"
                    R"("arcs":[[[10,10],[11,10],[11,11],[10,11],[10,10]],[[0,0],[1,1]]]})");
    // Two empty line classes grouped under the feature dataset Transport by the FEATURE_DATASET
    // creation option.
    test::createDataset("OpenFileGDB", at("city.gdb"),
                        {{"rail", wkbLineString, "EPSG:2056", m_fields, {}, {"FEATURE_DATASET=Transport"}},
                         {"bus", wkbLineString, "EPSG:2056", m_fields, {}, {"FEATURE_DATASET=Transport"}}});
    CliRun r = runCli({"--list", at("topo.json")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // TopoJSON classes carry no CRS, shown as Unknown, and each gets an id field beside name.
    EXPECT_EQ(r.out, at("topo.json/countries") + "  polygon  Unknown  1 feature  fields: id (String), name (String)\n" +
                         at("topo.json/land") + "  polyline  Unknown  1 feature  fields: id (String), name (String)\n");
    // Listing the whole folder also goes into multi-layer files such as topo.json.
    r = runCli({"--list", at("")});
    EXPECT_NE(r.out.find(at("topo.json/land") + "  polyline"), std::string::npos) << r.out << r.err;
    r = runCli({"--list", at("city.gdb/Transport")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(at("city.gdb/Transport/bus") + "  polyline"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(at("city.gdb/Transport/rail") + "  polyline"), std::string::npos) << r.out;

    r = convert({at("topo.json")});
    EXPECT_EQ(r.status, 2);
    // Exact stderr text, including the tool's prefix and a single trailing newline.
    EXPECT_EQ(r.err, "fc2gpx-cli: " + at("topo.json") + ": holds 2 feature classes; name one of them: " +
                         at("topo.json/countries") + ", " + at("topo.json/land") + "\n");
    r = convert({at("city.gdb/Transport")});
    EXPECT_EQ(r.status, 2);
    // A feature dataset gets its own wording and the count of its classes.
    EXPECT_NE(r.err.find(at("city.gdb/Transport") + ": is a feature dataset; name one of its 2 feature classes: "),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find(at("city.gdb/Transport/rail")), std::string::npos) << r.err;
}

TEST_F(RealWorldDataTest, TablesWithoutGeometryAreNoFeatureClasses)
{
    test::createDataset("GPKG", at("shop.gpkg"),
                        {{"poi", wkbPoint, "EPSG:4326", m_fields, {{"POINT (7 46)", {"Shop"}}}},
                         {"prices", wkbNone, "", m_fields, {{"", {"cheap"}}}}});
    // A shapefile without geometry, written as a standalone .dbf.
    test::createDataset("ESRI Shapefile", at("alone.dbf"), {{"alone", wkbNone, "", m_fields, {{"", {"x"}}}}});
    test::writeFile(at("prices.csv"), "NAME,PRICE\nbread,3\n");
    // Three different kinds of geometry-less table, each refused with status 2 and the same
    // wording.
    for (const std::string& table : {at("shop.gpkg/prices"), at("alone.dbf"), at("prices.csv")}) {
        const CliRun r = convert({table});
        EXPECT_EQ(r.status, 2) << table;
        EXPECT_EQ(r.err, "fc2gpx-cli: " + table + ": is a table without geometry\n");
    }
    // The prices table does not count as a class, so poi is the file's only class and needs no
    // naming.
    EXPECT_EQ(convert({at("shop.gpkg")}).status, 0); // its only feature class
    // The standalone .dbf and the CSV table are left out of the catalog, and out.gpx lives in
    // another folder, so only the GeoPackage remains.
    for (const auto& item : listCatalogLocation(m_dir.path()))
        EXPECT_TRUE(item.name == "shop.gpkg") << item.name;
    const CliRun r = runCli({"--list", m_dir.path()});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, at("shop.gpkg/poi") + "  point  WGS 84  1 feature  fields: NAME (String)\n");
}

TEST_F(RealWorldDataTest, UndefinedOrMissingCoordinateSystems)
{
    const std::vector<FeatureSpec> point{{"POINT (500000 5000000)", {"Well"}}};
    // Both layers start with EPSG:4326. The SQL below rewrites their srs_id to 0 and -1, which in
    // GeoPackage mean undefined geographic and undefined cartesian.
    test::createDataset("GPKG", at("undefined.gpkg"),
                        {{"geographic", wkbPoint, "EPSG:4326", m_fields, point},
                         {"cartesian", wkbPoint, "EPSG:4326", m_fields, point}});
    // Both metadata tables are updated so that they agree on the layer's srs_id.
    for (const auto& [layer, id] : {std::pair{"geographic", "0"}, {"cartesian", "-1"}})
        for (const char* table : {"gpkg_geometry_columns", "gpkg_contents"})
            sql(at("undefined.gpkg"), std::string("UPDATE ") + table + " SET srs_id = " + id +
                                          " WHERE table_name = '" + layer + "'");
    // Each undefined system gives status 3 and the message naming the class. A GPX file is still
    // written, but it holds no waypoint.
    for (const char* layer : {"geographic", "cartesian"}) {
        const CliRun r = convert({at("undefined.gpkg/") + layer});
        EXPECT_EQ(r.status, 3) << layer << r.err;
        EXPECT_NE(r.err.find("Projection information is missing. Please define the projection of the input "
                             "featureclass: " + std::string(layer) + "."),
                  std::string::npos)
            << r.err;
        EXPECT_NE(test::readFile(out()).find("<gpx"), std::string::npos);
        EXPECT_EQ(test::readFile(out()).find("<wpt"), std::string::npos);
    }

    // A CRS the user knows, for data that does not carry one; data with a
    // CRS of its own keeps it.
    test::createDataset("ESRI Shapefile", at("noprj.shp"), {{"noprj", wkbPoint, "", m_fields, point}});
    makeRoads("roads.shp");
    const std::string roads = gpxOf({at("roads.shp")});
    // --assume-crs has no effect on data with a CRS of its own: the output equals the plain run.
    EXPECT_EQ(gpxOf({"--assume-crs", "EPSG:4326", at("roads.shp")}), roads);
    // Read as UTM 32N, 500000/5000000 becomes lat 45.15348, lon 9.
    const std::string gpx = gpxOf({"--assume-crs", "EPSG:32632", at("noprj.shp")});
    EXPECT_NE(gpx.find("<wpt lat='45.15348' lon='9' >"), std::string::npos) << gpx;
    // An unknown code is a usage error (status 2), caught before anything is converted.
    CliRun r = convert({"--assume-crs", "EPSG:999999", at("noprj.shp")});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--assume-crs: 'EPSG:999999' is no coordinate system GDAL knows"), std::string::npos) << r.err;
    EXPECT_EQ(convert({at("noprj.shp")}).status, 3);
}

TEST_F(RealWorldDataTest, OpenStreetMapExtractsWithNodesInAnyOrder)
{
    // As the Overpass API writes them: node ids not increasing.
    test::writeFile(at("extract.osm"),
                    "<?xml version='1.0' encoding='UTF-8'?>\n<osm version='0.6' generator='Overpass API'>\n"
                    "<node id='20' lat='46.0' lon='7.0'><tag k='name' v='Hut'/><tag k='amenity' v='shelter'/></node>\n"
                    "<node id='10' lat='46.1' lon='7.0'/>\n<node id='15' lat='46.1' lon='7.2'/>\n"
                    "<way id='5'><nd ref='20'/><nd ref='10'/><nd ref='15'/><tag k='highway' v='track'/>"
                    "<tag k='name' v='Trail'/></way>\n</osm>\n");
    // The OSM driver offers points and lines as separate classes; each is named by its name tag.
    CliRun r = convert({at("extract.osm/points#name"), at("extract.osm/lines#name")});
    EXPECT_EQ(r.status, 0) << r.err;
    // Track points follow the way's node references (20, 10, 15), not ascending ids. Lines in the
    // file end in CRLF.
    EXPECT_NE(test::readFile(out()).find("<name>Trail</name>\r\n<trkseg>\r\n<trkpt lat='46' lon='7' ></trkpt>\r\n"
                                         "<trkpt lat='46.1' lon='7' ></trkpt>\r\n<trkpt lat='46.1' lon='7.2' >"),
              std::string::npos)
        << test::readFile(out());
    // The summary counts classes, waypoints, tracks and track points over the whole run.
    EXPECT_NE(r.err.find("2 feature classes, 1 waypoint, 1 track, 3 track points"), std::string::npos) << r.err;
    // GDAL's settings can be given as with its own tools, and are taken
    // back afterwards.
    r = convert({"--config", "OSM_USE_CUSTOM_INDEXING", "YES", at("extract.osm/lines#name")});
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.err.find("Non increasing node id"), std::string::npos) << r.err;
    // After the run the option must be unset again in this process.
    EXPECT_EQ(CPLGetConfigOption("OSM_USE_CUSTOM_INDEXING", nullptr), nullptr);
    // A count GDAL only knows by reading everything is not guessed.
    r = runCli({"--list", at("extract.osm")});
    // A feature count that would need a full read of the file is listed as ?.
    EXPECT_NE(r.out.find(at("extract.osm/lines") + "  polyline  WGS 84  ? features"), std::string::npos) << r.out;
}

TEST_F(RealWorldDataTest, HashInLayerAndFieldNames)
{
    test::createDataset("GPKG", at("h.gpkg"),
                        {{"a#b", wkbPoint, "EPSG:4326", {{"id", OFTString}, {"n#1", OFTString}},
                          {{"POINT (7 46)", {"first", "second"}}}},
                         {"a", wkbPoint, "EPSG:4326", {{"b", OFTString}}, {{"POINT (8 47)", {"other"}}}}});
    struct Case {
        std::string arg;
        std::string name;
    };
    // After the file, the longest name matching a layer is taken, and the rest after # names a
    // field, which may itself contain #. A bare a#b therefore picks layer a#b, not layer a with
    // field b.
    const Case cases[] = {
        {at("h.gpkg/a#b"), "first"},       // the longest path wins over layer a, field b
        {at("h.gpkg/a#b#n#1"), "second"},
        {at("h.gpkg/a#b#id"), "first"},
        {at("h.gpkg/a"), "other"},
    };
    for (const auto& c : cases) {
        const std::string gpx = gpxOf({c.arg});
        EXPECT_NE(gpx.find("<name>" + c.name + "</name>"), std::string::npos) << c.arg << "\n" << gpx;
    }
    // The unknown field is reported against layer a#b, showing which split was taken.
    const CliRun r = convert({at("h.gpkg/a#b#n#2")});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(at("h.gpkg/a#b") + " has no field 'n#2'"), std::string::npos) << r.err;
}

TEST_F(RealWorldDataTest, EmptyGeometriesInLayersOfMixedTypesKeepTheirKind)
{
    // As world borders come: polygons and multipolygons in one layer, one
    // country without an outline at this scale.
    test::writeFile(at("borders.geojson"),
                    R"({"type":"FeatureCollection","features":[)"
                    R"({"type":"Feature","properties":{"NAME":"A"},"geometry":{"type":"Polygon","coordinates":[[[0,0],[1,0],[1,1],[0,0]]]}},)"
                    R"({"type":"Feature","properties":{"NAME":"Vatican"},"geometry":{"type":"MultiPolygon","coordinates":[]}},)"
                    R"({"type":"Feature","properties":{"NAME":"B"},"geometry":{"type":"MultiPolygon","coordinates":[[[[2,0],[3,0],[3,1],[2,0]]]]}},)"
                    R"({"type":"Feature","properties":{"NAME":"Road"},"geometry":{"type":"LineString","coordinates":[]}},)"
                    R"({"type":"Feature","properties":{"NAME":"Well"},"geometry":{"type":"Point","coordinates":[]}},)"
                    R"({"type":"Feature","properties":{"NAME":"Nothing"},"geometry":null}]})");
    // A GeoPackage layer of unknown geometry type holding a polygon, an empty multipolygon, an
    // empty point and a null geometry.
    test::createDataset("GPKG", at("borders.gpkg"),
                        {{"borders", wkbUnknown, "EPSG:4326", m_fields,
                          {{"POLYGON ((0 0, 1 0, 1 1, 0 0))", {"A"}},
                           {"MULTIPOLYGON EMPTY", {"Vatican"}},
                           {"POINT EMPTY", {"Well"}},
                           {"", {"Nothing"}}}}});
    // In both inputs, the empty multipolygon becomes a named track with no segment. The empty
    // point and the null geometry are dropped and counted as 2 features without geometry.
    for (const std::string& input : {at("borders.geojson#NAME"), at("borders.gpkg#NAME")}) {
        const CliRun r = convert({input});
        EXPECT_EQ(r.status, 0) << input << r.err;
        const std::string gpx = test::readFile(out());
        EXPECT_NE(gpx.find("<trk>\r\n<name>Vatican</name>\r\n</trk>\r\n"), std::string::npos) << gpx;
        EXPECT_EQ(gpx.find("Well"), std::string::npos) << gpx;
        EXPECT_EQ(gpx.find("Nothing"), std::string::npos) << gpx;
        EXPECT_NE(r.err.find("(2 features without geometry left out)"), std::string::npos) << r.err;
    }
    const std::string gpx = gpxOf({at("borders.geojson#NAME")});
    // The empty line string also becomes a named track. A, Vatican, B and Road make 4 tracks,
    // since polygons are written as tracks.
    EXPECT_NE(gpx.find("<trk>\r\n<name>Road</name>\r\n</trk>\r\n"), std::string::npos) << gpx;
    EXPECT_EQ(count(gpx, "<trk>"), 4u);
}

TEST_F(RealWorldDataTest, DamagedRecordsAreSkippedAndCounted)
{
    std::vector<FeatureSpec> points, mixed;
    // Points p1 to p5 sit at latitudes 41 to 45. In the mixed layer, odd i gives a point and even
    // i a line from (7 40) to (8 4i).
    for (int i = 1; i <= 5; ++i) {
        points.push_back({"POINT (7 4" + std::to_string(i) + ")", {"p" + std::to_string(i)}});
        mixed.push_back({i % 2 ? "POINT (7 4" + std::to_string(i) + ")" : "LINESTRING (7 40, 8 4" + std::to_string(i) + ")",
                         {"m" + std::to_string(i)}});
    }
    test::createDataset("GPKG", at("damaged.gpkg"),
                        {{"pts", wkbPoint, "EPSG:4326", m_fields, points}, {"mixed", wkbUnknown, "EPSG:4326", m_fields, mixed}});
    // Geometry blobs that say nothing readable.
    for (const char* layer : {"pts", "mixed"})
        sql(at("damaged.gpkg"), std::string("UPDATE \"") + layer + "\" SET geom = X'4750000300000000FFFF' WHERE fid IN (2, 3)");
    const CliRun r = convert({at("damaged.gpkg/pts#NAME"), at("damaged.gpkg/mixed#NAME")});
    EXPECT_EQ(r.status, 3) << r.err;
    const std::string gpx = test::readFile(out());
    for (const char* kept : {"p1", "p4", "p5", "m1", "m4", "m5"})
        EXPECT_NE(gpx.find(std::string("<name>") + kept + "</name>"), std::string::npos) << kept << "\n" << gpx;
    // The mixed class holds both points and lines, yet it is named in only one message, counting
    // its 2 unreadable features once.
    EXPECT_EQ(count(r.err, "could not be read"), 2u) << r.err; // once per class, over both passes
    EXPECT_NE(r.err.find(at("damaged.gpkg/pts") + ": "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("2 features of pts could not be read and were left out of the GPX file"), std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("2 features of mixed could not be read and were left out of the GPX file"), std::string::npos)
        << r.err;
}

TEST_F(RealWorldDataTest, OneMessagePerClassOverBothPassesEachNamingItsClass)
{
    // Metre coordinates under a geographic system: neither the points nor
    // the lines of this mixed class can be projected.
    test::createDataset("GPKG", at("metres.gpkg"),
                        {{"metres", wkbUnknown, "EPSG:4326", m_fields,
                          {{"POINT (500000 5000000)", {"a"}}, {"LINESTRING (500000 5000000, 500100 5000100)", {"b"}}}}});
    test::createDataset("GeoJSON", at("multi.geojson"),
                        {{"multi", wkbMultiPoint, "EPSG:4326", m_fields, {{"MULTIPOINT ((1 2))", {"m"}}}}});
    // The metres class mixes one point with a two-vertex line, so 3 points fail. The MultiPoint
    // file's class is named by the file path as given.
    const CliRun r = convert({at("metres.gpkg"), at("multi.geojson")});
    EXPECT_EQ(r.status, 3);
    // A single projection message for the class, even though both its points and its lines fail.
    EXPECT_EQ(count(r.err, "Error occured while projecting point"), 1u) << r.err;
    EXPECT_NE(r.err.find(at("metres.gpkg/metres") + ": Error occured while projecting point:\n"), std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("3 points of metres could not be projected"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(at("multi.geojson") + ": Feature type not supported, shape type 2\n"), std::string::npos)
        << r.err;
}

// Memory that runs out in the middle of a feature class: here the first
// time the conversion reports its progress.
class MemoryRunsOut : public test::RecordingReporter {
public:
    // Throws at the first progress report, so the failure happens inside the conversion and not
    // before it starts.
    bool progress(const Progress&) override { throw std::bad_alloc(); }
};

TEST_F(RealWorldDataTest, RunningOutOfMemoryFailsTheRunAndKeepsTheEarlierFile)
{
    std::vector<FeatureSpec> points;
    for (int i = 0; i < 3000; ++i)
        points.push_back({"POINT (7 46)", {"p"}});
    test::createDataset("GPKG", at("many.gpkg"), {{"many", wkbPoint, "EPSG:4326", m_fields, points}});
    test::writeFile(out(), "earlier");
    MemoryRunsOut reporter;
    // Calls the library directly with one item, NAME as its name field, and default options, so
    // the recording reporter sees every message.
    const ConversionSummary s =
        writeGpxFile(out(), {{OpenFeatureClassItem(at("many.gpkg")), "NAME"}}, GpxOptions{}, reporter);
    EXPECT_FALSE(s.completed);
    // The out-of-memory error must be the only message, and it must be an error.
    ASSERT_EQ(reporter.messages.size(), 1u) << reporter.texts().front();
    EXPECT_EQ(reporter.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(reporter.messages[0].text, "Out of memory: the conversion needs more memory than there is.\r\n"
                                         "Nothing was converted; " + out() + " was not changed.");
    // The earlier file is untouched, and no temporary file is left beside it.
    EXPECT_EQ(test::readFile(out()), "earlier");
    EXPECT_EQ(test::folderEntries(m_outDir.path()), std::vector<std::string>{"out.gpx"});
}

TEST_F(RealWorldDataTest, OnlyABallparkDatumShiftIsToldOncePerClass)
{
    // A geographic CRS on a Bessel ellipsoid with no transformation parameters, so only a ballpark
    // shift to WGS 84 is available.
    const std::string island = "GEOGCS[\"Island grid\",DATUM[\"Island_datum_1911\",SPHEROID[\"Bessel 1841\","
                               "6377397.155,299.1528128]],PRIMEM[\"Greenwich\",0],UNIT[\"degree\",0.0174532925199433]]";
    test::createDataset("GPKG", at("island.gpkg"),
                        {{"island", wkbUnknown, island, m_fields,
                          {{"POINT (7 46)", {"Hut"}}, {"LINESTRING (7 46, 7.1 46.1)", {"Path"}}}}});
    makeRoads("roads.shp");
    // The island class has a point and a line, yet the warning comes once. roads.shp, already on
    // WGS 84, adds none.
    const CliRun r = convert({at("island.gpkg#NAME"), at("roads.shp")});
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(count(r.err, "ballpark"), 1u) << r.err;
    EXPECT_NE(r.err.find(at("island.gpkg/island") + ": Only a ballpark datum shift from Island grid to WGS 84 is known "
                         "(no transformation grid, no published parameters): positions of island may be off by up "
                         "to some hundred metres\n"),
              std::string::npos)
        << r.err;
    // The warning gives status 3, but both features are still written.
    const std::string gpx = test::readFile(out());
    EXPECT_NE(gpx.find("<name>Hut</name>"), std::string::npos);
    EXPECT_NE(gpx.find("<name>Path</name>"), std::string::npos);
}

} // namespace
} // namespace fc2gpx
