/*
 * Checks the catalog layer over GDAL. It opens feature classes by path and refuses paths with a
 * reason; it describes classes and lists locations; it keeps away from pipes, sockets and devices.
 * It also shares and releases open datasets, summarizes GeoPackages in one pass and fails reads of
 * files that have changed. The CatalogTest fixture builds one folder of sample datasets per suite,
 * which its tests only read. Other tests build their own folders. Tests that count open
 * descriptors call releaseIdleDatasets first, so datasets kept for reuse do not blur the count.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <future>
#include <set>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "gislayer/Catalog.h"
#include "gislayer/GisError.h"
#include "support/Fixtures.h"

namespace fc2gpx {
namespace {

using test::createDataset;
using test::FeatureSpec;
using test::FieldSpec;
using test::LayerSpec;

// Built once for the whole suite through a static pointer, so every CatalogTest test sees the same
// files. A test that needs files of its own must make them elsewhere, since
// ListsLocationsOneLevelDeep checks exactly what the shared folder holds.
class CatalogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_dir = new test::TempDir();
        const std::string d = s_dir->path();
        const std::vector<FieldSpec> nameField{{"NAME", OFTString}};
        // A projected shapefile with one line feature; DescribesItsFeatureClasses expects its
        // system name and 1e4 XY units.
        createDataset("ESRI Shapefile", d + "/roads.shp",
                      {{"roads", wkbLineString, "EPSG:32632", nameField, {{"LINESTRING (500000 5000000, 500100 5000100)", {"A1"}}}}});
        // An empty spatial reference gives a shapefile with no projection, reported as "Unknown"
        // with 0 XY units.
        createDataset("ESRI Shapefile", d + "/noprj.shp", {{"noprj", wkbPoint, "", nameField, {{"POINT (1 2)", {"x"}}}}});
        // Three layers, so naming the container alone is refused; "a/b" checks that a slash inside
        // a layer name still resolves.
        createDataset("GPKG", d + "/city.gpkg",
                      {{"poi", wkbPoint, "EPSG:3857", nameField, {{"POINT (1000000 6000000)", {"p"}}}},
                       {"parks", wkbPolygon, "EPSG:2056", nameField, {}},
                       {"a/b", wkbPoint, "EPSG:4326", nameField, {}}});
        // A single layer, so the container path alone opens that layer.
        createDataset("GPKG", d + "/one.gpkg", {{"only", wkbPoint, "EPSG:4326", nameField, {}}});
        // The layer options put rail in the feature dataset Transport and give wells an alias;
        // both show up in opening, describing and listing.
        createDataset("OpenFileGDB", d + "/city.gdb",
                      {{"rail", wkbMultiLineString, "EPSG:32632", nameField, {}, {"FEATURE_DATASET=Transport"}},
                       {"wells", wkbPoint, "EPSG:4326", nameField, {}, {"LAYER_ALIAS=Water wells"}}});
        // An unknown geometry type is reported as kShapeMixed.
        createDataset("GeoJSON", d + "/mixed.geojson", {{"mixed", wkbUnknown, "EPSG:4326", nameField, {}}});
        // A plain subfolder that is listed but refused when opened as a feature class; notes.txt
        // below is neither listed nor opened.
        std::filesystem::create_directory(d + "/sub folder");
        test::writeFile(d + "/notes.txt", "not a dataset");
    }
    static void TearDownTestSuite() { delete s_dir; }
    static std::string at(const std::string& name) { return s_dir->path() + "/" + name; }
    static test::TempDir* s_dir;
};

test::TempDir* CatalogTest::s_dir = nullptr;

TEST_F(CatalogTest, OpensFeatureClassesByCatalogPath)
{
    struct Case {
        std::string path;
        std::string fullName;
        int shapeType;
    };
    // fullName is the name the catalog settles on. A container path gains its only layer, a
    // feature dataset is filled in when left out, and "." and ".." are resolved.
    const Case cases[] = {
        {at("roads.shp"), at("roads.shp"), kShapePolyline},
        {at("city.gpkg/poi"), at("city.gpkg/poi"), kShapePoint},
        {at("city.gpkg/parks"), at("city.gpkg/parks"), kShapePolygon},
        {at("city.gpkg/a/b"), at("city.gpkg/a/b"), kShapePoint}, // a layer name with a slash
        {at("one.gpkg"), at("one.gpkg/only"), kShapePoint},     // the only layer of a container
        {at("one.gpkg/only"), at("one.gpkg/only"), kShapePoint},
        {at("city.gdb/Transport/rail"), at("city.gdb/Transport/rail"), kShapePolyline},
        {at("city.gdb/rail"), at("city.gdb/Transport/rail"), kShapePolyline}, // without its dataset
        {at("city.gdb/wells"), at("city.gdb/wells"), kShapePoint},
        {at("mixed.geojson"), at("mixed.geojson"), kShapeMixed},
        {at("./sub folder/../roads.shp"), at("roads.shp"), kShapePolyline},
    };
    for (const auto& c : cases) {
        const auto fc = OpenFeatureClassItem(c.path);
        EXPECT_EQ(fc->ItemFullName(), c.fullName) << c.path;
        EXPECT_EQ(fc->ShapeType(), c.shapeType) << c.path;
        // IsFeatureClassItem must agree with OpenFeatureClassItem for each path that opens.
        EXPECT_TRUE(IsFeatureClassItem(c.path)) << c.path;
    }
}

TEST_F(CatalogTest, RelativePathsStartInTheCurrentFolder)
{
    // The full name must come out absolute against the folder that was current when the class was
    // opened. The old folder is put back before the check.
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(s_dir->path());
    const auto fc = OpenFeatureClassItem("city.gpkg/poi");
    std::filesystem::current_path(old);
    EXPECT_EQ(fc->ItemFullName(), at("city.gpkg/poi"));
}

TEST_F(CatalogTest, RefusesPathsThatNameNoFeatureClassWithTheReason)
{
    struct Case {
        std::string path;
        std::string reason;
    };
    // Each reason must appear in the error together with the path itself. For notes.txt only the
    // file name is required.
    const Case cases[] = {
        {at("nothing.shp"), "No such file or directory"},
        {at("sub folder"), "is a folder, not a feature class"},
        {at("city.gpkg"), "holds 3 feature classes; name one of them"},
        {at("city.gpkg/lakes"), "there is no feature class 'lakes' in " + at("city.gpkg")},
        {at("notes.txt"), "notes.txt"},
    };
    for (const auto& c : cases) {
        try {
            OpenFeatureClassItem(c.path);
            ADD_FAILURE() << c.path << " opened";
        } catch (const GisError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.path), std::string::npos) << e.what();
        }
        // Every refused path must also be reported as not a feature class.
        EXPECT_FALSE(IsFeatureClassItem(c.path));
    }
}

TEST_F(CatalogTest, DescribesItsFeatureClasses)
{
    // The alias set by LAYER_ALIAS is used if there is one; otherwise the layer name is used.
    EXPECT_EQ(OpenFeatureClassItem(at("roads.shp"))->ClassAliasName(), "roads");
    EXPECT_EQ(OpenFeatureClassItem(at("city.gdb/wells"))->ClassAliasName(), "Water wells");
    EXPECT_EQ(OpenFeatureClassItem(at("city.gdb/rail"))->ClassAliasName(), "rail");

    EXPECT_EQ(OpenFeatureClassItem(at("noprj.shp"))->SpatialReferenceName(), "Unknown");
    EXPECT_EQ(OpenFeatureClassItem(at("roads.shp"))->SpatialReferenceName(), "WGS 84 / UTM zone 32N");

    // XY units differ by system: 1e4 for the projected shapefile, 1e9 for the geographic
    // GeoPackage, and 0 when there is no system.
    EXPECT_EQ(OpenFeatureClassItem(at("roads.shp"))->XYUnits(), 1e4);
    EXPECT_EQ(OpenFeatureClassItem(at("one.gpkg"))->XYUnits(), 1e9);
    EXPECT_EQ(OpenFeatureClassItem(at("noprj.shp"))->XYUnits(), 0);
}

TEST_F(CatalogTest, GivesFieldsInOrderWithTheirTypeCodes)
{
    const std::vector<FieldSpec> fields{
        {"small", OFTInteger, OFSTInt16}, {"count", OFTInteger},   {"big", OFTInteger64},
        {"flag", OFTInteger, OFSTBoolean}, {"single", OFTReal, OFSTFloat32}, {"double", OFTReal},
        {"text", OFTString},              {"day", OFTDate},        {"stamp", OFTDateTime},
        {"blob", OFTBinary},
    };
    // In a folder of its own: the shared one is listed by another test.
    test::TempDir own;
    // TempDir's operator/ yields a path string inside the temporary folder.
    createDataset("GPKG", own / "types.gpkg", {{"types", wkbPoint, "EPSG:4326", fields, {}}});
    createDataset("GeoJSON", own / "lists.geojson",
                  {{"lists", wkbPoint, "EPSG:4326", {{"ints", OFTIntegerList}, {"names", OFTStringList}, {"clock", OFTTime}},
                    {{"POINT (1 2)", {"[1]", "[\"a\"]", "07:08:09"}}}}});
    const auto fc = OpenFeatureClassItem(own / "types.gpkg");
    // Type codes by field: Int16 gives 0; Int32, Int64 and Boolean give 1; Float32 gives 2; Real
    // gives 3; String gives 4; Date and DateTime give 5; Binary gives 6.
    const std::vector<int> expected{0, 1, 1, 1, 2, 3, 4, 5, 5, 6};
    ASSERT_EQ(fc->FieldCount(), static_cast<int>(expected.size()));
    for (int i = 0; i < fc->FieldCount(); ++i) {
        EXPECT_EQ(fc->FieldAt(i).name, fields[static_cast<std::size_t>(i)].name);
        EXPECT_EQ(fc->FieldAt(i).type, expected[static_cast<std::size_t>(i)]) << fc->FieldAt(i).name;
    }
    EXPECT_EQ(fc->FindField("text"), 6);
    EXPECT_EQ(fc->FindField("TEXT"), -1); // exact comparison
    EXPECT_EQ(fc->FindField(""), -1);
    const auto lists = OpenFeatureClassItem(own / "lists.geojson");
    ASSERT_EQ(lists->FieldCount(), 3);
    // List fields get codes beyond the nameable types.
    EXPECT_GT(lists->FieldAt(0).type, kLastNameableFieldType);
    EXPECT_GT(lists->FieldAt(1).type, kLastNameableFieldType);
    EXPECT_EQ(lists->FieldAt(2).type, kFieldDate); // a time of day
}

std::vector<std::string> names(const std::vector<CatalogItem>& items)
{
    std::vector<std::string> out;
    for (const auto& i : items)
        out.push_back(i.name);
    return out;
}

TEST_F(CatalogTest, ListsLocationsOneLevelDeep)
{
    const auto folder = listCatalogLocation(s_dir->path());
    // The plain subfolder comes first, then the datasets in name order; notes.txt is absent.
    EXPECT_EQ(names(folder), (std::vector<std::string>{"sub folder", "city.gdb", "city.gpkg", "mixed.geojson",
                                                       "noprj.shp", "one.gpkg", "roads.shp"}));
    for (const auto& item : folder) {
        if (item.name == "roads.shp") {
            EXPECT_EQ(item.kind, CatalogItemKind::FeatureClass);
            EXPECT_EQ(item.shapeType, kShapePolyline); // read from the header alone
        }
        if (item.name == "city.gpkg" || item.name == "city.gdb") {
            EXPECT_EQ(item.kind, CatalogItemKind::Container);
        }
    }

    const auto gdb = listCatalogLocation(at("city.gdb"));
    ASSERT_EQ(names(gdb), (std::vector<std::string>{"Transport", "wells"}));
    // The feature dataset is listed as its own entry ahead of wells, and rail appears only beneath
    // it.
    EXPECT_EQ(gdb[0].kind, CatalogItemKind::FeatureDataset);
    EXPECT_EQ(gdb[0].path, at("city.gdb/Transport"));
    EXPECT_EQ(gdb[1].path, at("city.gdb/wells"));
    EXPECT_EQ(gdb[1].shapeType, kShapePoint);

    const auto transport = listCatalogLocation(at("city.gdb/Transport"));
    ASSERT_EQ(names(transport), std::vector<std::string>{"rail"});
    EXPECT_EQ(transport[0].path, at("city.gdb/Transport/rail"));

    // GeoPackage layers come in their creation order, not in name order.
    EXPECT_EQ(names(listCatalogLocation(at("city.gpkg"))), (std::vector<std::string>{"poi", "parks", "a/b"}));
    EXPECT_THROW(listCatalogLocation(at("missing")), GisError);
}

TEST_F(CatalogTest, TellsWhichFormatsAreReadWholeToBeOpened)
{
    struct Case {
        std::string path;
        bool readWhole;
    };
    // Only GeoJSON must be read whole. A missing file, a folder, a layer path and a non-file
    // connection string all give false.
    const std::vector<Case> cases{
        {at("mixed.geojson"), true}, {at("roads.shp"), false},      {at("city.gpkg"), false},
        {at("city.gpkg/poi"), false}, {at("city.gdb"), false},      {at("sub folder"), false},
        {at("missing.geojson"), false}, {"PG:service=gis/public.roads", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readsWholeFileToOpen(c.path), c.readWhole) << c.path;
}

// Named pipes, sockets and devices are never opened: opening a pipe for
// reading waits for a writer, and opening a device may act on the hardware.
// Should something open a pipe all the same, the test writes to the pipes
// after a minute to let it go, and fails.
TEST(CatalogSpecialFiles, PipesSocketsAndDevicesAreNeitherListedNorOpened)
{
    test::TempDir dir;
    createDataset("ESRI Shapefile", dir / "roads.shp",
                  {{"roads", wkbLineString, "EPSG:32632", {}, {{"LINESTRING (500000 5000000, 500100 5000100)", {}}}}});
    // Named pipes with dataset extensions, so only the file kind can set them apart.
    const std::vector<std::string> pipes{dir / "pipe.shp", dir / "pipe.gpkg", dir / "pipe.geojson"};
    for (const auto& p : pipes)
        ASSERT_EQ(mkfifo(p.c_str(), 0600), 0) << p;
    // A link to a pipe, and a link to a device under a dataset extension; both must be refused by
    // what they point to.
    std::filesystem::create_symlink(dir / "pipe.gpkg", dir / "link.gpkg");
    std::filesystem::create_symlink("/dev/null", dir / "null.geojson");
    // A socket bound to a path leaves a socket file in the folder.
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const std::string sockPath = dir / "socket.gpkg";
    ASSERT_LT(sockPath.size(), sizeof addr.sun_path);
    std::strcpy(addr.sun_path, sockPath.c_str());
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);

    // Runs on its own thread so that the main thread can release it if an open blocks on a pipe.
    auto run = std::async(std::launch::async, [&] {
        std::vector<std::string> refused;
        // Each name is opened and then listed, which gives two refusals per name in that order.
        // Indices 0–3 belong to pipe.shp and link.gpkg, 4 to opening link.gpkg/layer, 6 to opening
        // the socket and 8 to opening the device.
        for (const std::string name : {"pipe.shp", "link.gpkg", "link.gpkg/layer", "socket.gpkg", "null.geojson"}) {
            try {
                OpenFeatureClassItem(dir / name);
            } catch (const GisError& e) {
                refused.push_back(e.what());
            }
            try {
                listCatalogLocation(dir / name);
            } catch (const GisError& e) {
                refused.push_back(e.what());
            }
        }
        return std::pair(names(listCatalogLocation(dir.path())), refused);
    });
    bool waited = false;
    // The first wait is 60 seconds; after that it waits one second per round.
    while (run.wait_for(waited ? std::chrono::seconds(1) : std::chrono::seconds(60)) != std::future_status::ready) {
        waited = true;
        for (const auto& p : pipes)
            close(open(p.c_str(), O_WRONLY | O_NONBLOCK));
    }
    EXPECT_FALSE(waited) << "the catalog opened a named pipe";
    const auto [listed, refused] = run.get();
    close(sock);
    EXPECT_EQ(listed, (std::vector<std::string>{"roads.shp"}));
    // Ten refusals means every open and every list of the five names threw.
    ASSERT_EQ(refused.size(), 10u);
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_NE(refused[k].find("is a named pipe, not a file or folder"), std::string::npos) << refused[k];
    EXPECT_NE(refused[4].find("link.gpkg: is a named pipe"), std::string::npos) << refused[4];
    EXPECT_NE(refused[6].find("is a socket"), std::string::npos) << refused[6];
    EXPECT_NE(refused[8].find("is a device"), std::string::npos) << refused[8];
}

std::size_t openFileDescriptors()
{
    std::size_t n = 0;
    // Each entry of /proc/self/fd is one open descriptor, counted the same way on every call, so
    // differences between counts hold.
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/fd"))
        ++n;
    return n;
}

// Feature classes of one dataset share one open dataset: opening 40 layers
// of a GeoPackage opens the file once, not 40 times.
TEST(CatalogSharedDatasets, FeatureClassesOfOneDatasetShareIt)
{
    test::TempDir dir;
    std::vector<LayerSpec> layers;
    for (int i = 0; i < 40; ++i)
        layers.push_back({"layer" + std::to_string(i), wkbPoint, "EPSG:4326", {}, {{"POINT (1 2)", {}}}});
    createDataset("GPKG", dir / "many.gpkg", layers);
    // Datasets kept for reuse are released first, so the baseline counts only what the test itself
    // opens.
    releaseIdleDatasets();
    const std::size_t before = openFileDescriptors();
    std::vector<std::shared_ptr<FeatureClass>> open;
    for (int i = 0; i < 40; ++i)
        open.push_back(OpenFeatureClassItem(dir / ("many.gpkg/layer" + std::to_string(i))));
    // Forty layers fit in a small allowance of descriptors only if they share one open dataset.
    EXPECT_LE(openFileDescriptors(), before + 3);
    EXPECT_EQ(open[39]->ItemFullName(), dir / "many.gpkg/layer39");
    EXPECT_EQ(open[0]->open().dataset, open[39]->open().dataset);
    // Opening layer0 again while it is held gives the very same layer.
    EXPECT_EQ(open[0]->open().layer, OpenFeatureClassItem(dir / "many.gpkg/layer0")->open().layer);
    // Once nothing reads it and the datasets kept for reuse are let go, it
    // is closed, and opened anew when asked for.
    open.clear();
    // Once nothing holds the layers and idle datasets are released, the count returns exactly to
    // the baseline.
    releaseIdleDatasets();
    EXPECT_EQ(openFileDescriptors(), before);
    // Listing the container opens it again; releasing afterwards closes it again.
    EXPECT_EQ(listCatalogLocation(dir / "many.gpkg").size(), 40u);
    releaseIdleDatasets();
    EXPECT_EQ(openFileDescriptors(), before);
}

void runSql(const std::string& path, const std::vector<std::string>& statements)
{
    // Opened for update; UniqueDataset closes the dataset when the function returns.
    UniqueDataset ds(static_cast<GDALDataset*>(
        GDALOpenEx(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_UPDATE, nullptr, nullptr, nullptr)));
    ASSERT_TRUE(ds) << path;
    for (const auto& sql : statements) {
        // The error state is reset before each statement, so the check below sees only that
        // statement's error.
        CPLErrorReset();
        // A statement that yields a result set must have it released back to the dataset.
        if (OGRLayer* result = ds->ExecuteSQL(sql.c_str(), nullptr, nullptr))
            ds->ReleaseResultSet(result);
        ASSERT_EQ(CPLGetLastErrorType(), CE_None) << sql << ": " << CPLGetLastErrorMsg();
    }
}

// A GeoPackage's feature classes summarized in one go read the same as
// each opened and summarized on its own; tables whose description would
// take more than the file's own tables say are left to be opened.
TEST(CatalogGeoPackageSummaries, ReadInOneGoAsOpeningEachGives)
{
    test::TempDir dir;
    const std::string gpkg = dir / "summaries.gpkg";
    const std::vector<FieldSpec> everyType{
        {"small", OFTInteger, OFSTInt16}, {"count", OFTInteger}, {"big", OFTInteger64},
        {"flag", OFTInteger, OFSTBoolean}, {"single", OFTReal, OFSTFloat32}, {"double", OFTReal},
        {"text", OFTString}, {"day", OFTDate}, {"stamp", OFTDateTime}, {"blob", OFTBinary}, {"clock", OFTTime},
    };
    // A local system whose name must become the class's coordinate system name.
    const std::string localWkt = R"(LOCAL_CS["site grid",UNIT["metre",1],AXIS["X",EAST],AXIS["Y",NORTH]])";
    createDataset("GPKG", gpkg,
                  {{"types", wkbPoint, "EPSG:4326", everyType, {{"POINT (1 2)", {}}, {"POINT (3 4)", {}}}},
                   {"lines", wkbLineString, "EPSG:32632", {{"NAME", OFTString}}, {{"LINESTRING (0 0, 1 1)", {"a"}}}},
                   {"no system", wkbPolygon, "", {}, {{"POLYGON ((0 0, 1 0, 1 1, 0 0))", {}}}},
                   {"Site 'B' & co", wkbMultiPoint, localWkt, {}, {{"MULTIPOINT (1 1)", {}}}},
                   {"anything", wkbUnknown, "EPSG:3857", {}, {{"POINT (1 2)", {}}, {"LINESTRING (0 0, 1 1)", {}}}},
                   {"empty", wkbPoint, "EPSG:4326", {}, {}},
                   {"json", wkbPoint, "EPSG:4326", {{"doc", OFTString, OFSTJSON}}, {}},
                   {"stale count", wkbPoint, "EPSG:4326", {}, {{"POINT (1 2)", {}}}},
                   {"untriggered", wkbPoint, "EPSG:4326", {}, {{"POINT (1 2)", {}}}},
                   {"altered", wkbPoint, "EPSG:4326", {}, {{"POINT (5 6)", {}}}},
                   {"odd types", wkbPoint, "EPSG:4326", {}, {}},
                   {"attributes", wkbNone, "", {{"NAME", OFTString}}, {}}});
    // Alters the file behind GDAL's back: column types spelled differently, types that are not the
    // GeoPackage's own, a cleared count, a count that drifts once its triggers are gone, a table
    // with a text key and a view.
    runSql(gpkg, {
        // Columns of the GeoPackage's types in other spellings.
        R"(ALTER TABLE altered ADD COLUMN "whole" INT)",
        R"(ALTER TABLE altered ADD COLUMN "wide" double)",
        R"(ALTER TABLE altered ADD COLUMN "code" text(8))",
        R"(ALTER TABLE altered ADD COLUMN "raw" BLOB(16))",
        // Types that are not the GeoPackage's own.
        R"(ALTER TABLE "odd types" ADD COLUMN "tiny" TINYINT)",
        R"(ALTER TABLE "odd types" ADD COLUMN "label" VARCHAR(10))",
        R"(ALTER TABLE "odd types" ADD COLUMN "amount" NUMERIC)",
        R"(ALTER TABLE "odd types" ADD COLUMN "untyped")",
        R"(UPDATE gpkg_ogr_contents SET feature_count = NULL WHERE table_name = 'stale count')",
        // A count no longer kept by triggers.
        R"(DROP TRIGGER trigger_insert_feature_count_untriggered)",
        R"(DROP TRIGGER trigger_delete_feature_count_untriggered)",
        R"(INSERT INTO untriggered (geom) SELECT geom FROM untriggered)",
        // A primary key that is text, which GDAL reads as a field.
        R"(CREATE TABLE "text key" (code TEXT PRIMARY KEY, geom POINT, NAME TEXT))",
        R"(INSERT INTO gpkg_contents (table_name, data_type, identifier, srs_id) VALUES ('text key', 'features', 'text key', 4326))",
        R"(INSERT INTO gpkg_geometry_columns VALUES ('text key', 'geom', 'POINT', 4326, 0, 0))",
        R"(INSERT INTO gpkg_ogr_contents VALUES ('text key', 0))",
        // A view registered as features.
        R"(CREATE VIEW lines_view AS SELECT fid, geom, NAME FROM lines)",
        R"(INSERT INTO gpkg_contents (table_name, data_type, identifier, srs_id) VALUES ('lines_view', 'features', 'lines_view', 32632))",
        R"(INSERT INTO gpkg_geometry_columns VALUES ('lines_view', 'geom', 'LINESTRING', 32632, 0, 0))",
    });

    const auto summaries = summarizeContainedFeatureClasses(gpkg);
    std::set<std::string> summarized;
    for (const auto& [path, summary] : summaries)
        summarized.insert(path.substr(gpkg.size() + 1));
    // Only these seven may be summarized in one pass; every other class is left to be opened.
    EXPECT_EQ(summarized, (std::set<std::string>{"types", "lines", "no system", "Site 'B' & co", "anything", "altered", "untriggered"}));

    std::vector<std::string> classes;
    for (const auto& item : listCatalogLocation(gpkg))
        classes.push_back(item.name);
    // 12 tables created, plus "text key" and lines_view, minus "attributes", which has no
    // geometry: 13.
    EXPECT_EQ(classes.size(), 13u); // all but the table without geometry
    for (const auto& name : classes) {
        const auto one = summaries.find(gpkg + "/" + name);
        if (one == summaries.end())
            continue;
        const FeatureClassSummary& fast = one->second;
        // The one-pass summary must equal the summary of the class opened on its own, field by
        // field.
        const FeatureClassSummary opened = summarizeFeatureClass(*OpenFeatureClassItem(gpkg + "/" + name));
        EXPECT_EQ(fast.shapeType, opened.shapeType) << name;
        EXPECT_EQ(fast.geometry, opened.geometry) << name;
        EXPECT_EQ(fast.coordinateSystem, opened.coordinateSystem) << name;
        EXPECT_EQ(fast.featureCount, opened.featureCount) << name;
        EXPECT_EQ(fast.countIsEstimate, opened.countIsEstimate) << name;
        ASSERT_EQ(fast.fields.size(), opened.fields.size()) << name;
        for (std::size_t i = 0; i < fast.fields.size(); ++i) {
            const Field &a = fast.fields[i], &b = opened.fields[i];
            EXPECT_EQ(a.name, b.name) << name;
            EXPECT_EQ(a.type, b.type) << name << "." << a.name;
            EXPECT_EQ(a.ogrType, b.ogrType) << name << "." << a.name;
            EXPECT_EQ(a.ogrSubType, b.ogrSubType) << name << "." << a.name;
        }
    }
    // All 11 fields of everyType, and the two features written.
    EXPECT_EQ(summaries.at(gpkg + "/types").fields.size(), everyType.size());
    EXPECT_EQ(summaries.at(gpkg + "/types").featureCount, 2);
    EXPECT_EQ(summaries.at(gpkg + "/no system").coordinateSystem, "Unknown");
    EXPECT_EQ(summaries.at(gpkg + "/Site 'B' & co").coordinateSystem, "site grid");
    // The four columns added by ALTER TABLE.
    EXPECT_EQ(summaries.at(gpkg + "/altered").fields.size(), 4u);

    // Other formats and locations are left to be opened one by one.
    EXPECT_TRUE(summarizeContainedFeatureClasses(dir.path()).empty());
    // A folder, or a path to a single layer, yields no summaries.
    EXPECT_TRUE(summarizeContainedFeatureClasses(gpkg + "/types").empty());
}

// Feature classes of files hold no file open between their reads: a list
// of hundreds of shapefiles leaves only the few used last open.
TEST(CatalogSharedDatasets, FeatureClassesOfFilesHoldNoDescriptors)
{
    test::TempDir dir;
    releaseIdleDatasets();
    // Baseline taken after releasing idle datasets, as in the test above.
    const std::size_t before = openFileDescriptors();
    std::vector<std::shared_ptr<FeatureClass>> open;
    for (int i = 0; i < 200; ++i) {
        const std::string path = dir / ("p" + std::to_string(i) + ".shp");
        createDataset("ESRI Shapefile", path,
                      {{"p", wkbPoint, "EPSG:4326", {{"NAME", OFTString}}, {{"POINT (7 46)", {"x"}}}}});
        open.push_back(OpenFeatureClassItem(path));
    }
    // The bound of 16 is far below 200, so the opened classes cannot each be holding a file.
    EXPECT_LE(openFileDescriptors(), before + 16);
    std::int64_t features = 0;
    for (const auto& fc : open) {
        // Reading each class must work even though its file was not held open between reads.
        FeatureCursor cursor(fc);
        while (cursor.NextFeature())
            ++features;
        EXPECT_EQ(fc->SpatialReferenceName(), "WGS 84");
        EXPECT_EQ(fc->knownFeatureCount(), 1);
    }
    EXPECT_EQ(features, 200);
    // After all 200 have been read, the count must still be within the same bound.
    EXPECT_LE(openFileDescriptors(), before + 16);
}

// A file that is gone or has other fields when its feature class is read
// again fails the read with a reason, rather than reading something else.
TEST(CatalogSharedDatasets, FileChangedOrGoneSinceOpeningFailsTheRead)
{
    test::TempDir dir;
    const std::string path = dir / "p.shp";
    const LayerSpec before{"p", wkbPoint, "EPSG:4326", {{"NAME", OFTString}}, {{"POINT (7 46)", {"x"}}}};
    createDataset("ESRI Shapefile", path, {before});
    const auto fc = OpenFeatureClassItem(path);
    // Releasing first makes the next read open the file anew.
    releaseIdleDatasets();
    // Same layer and geometry, but a field named LABEL instead of NAME.
    createDataset("ESRI Shapefile", path,
                  {{"p", wkbPoint, "EPSG:4326", {{"LABEL", OFTString}}, {{"POINT (7 46)", {"x"}}}}});
    try {
        FeatureCursor cursor(fc);
        ADD_FAILURE() << "read a file whose fields have changed";
    } catch (const GisError& e) {
        EXPECT_NE(std::string(e.what()).find(path + ": has changed since it was opened"), std::string::npos)
            << e.what();
    }
    // With the original fields restored, the same class reads again.
    createDataset("ESRI Shapefile", path, {before});
    EXPECT_NO_THROW(FeatureCursor{fc});
    // With every file of the shapefile removed, opening a cursor must throw.
    for (const char* ext : {".shp", ".shx", ".dbf", ".prj"})
        std::filesystem::remove(dir / ("p" + std::string(ext)));
    EXPECT_THROW(FeatureCursor{fc}, GisError);
}

} // namespace
} // namespace fc2gpx
