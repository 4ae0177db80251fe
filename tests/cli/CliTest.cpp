/*
 * Runs the command-line converter against datasets built once for the whole suite in a temporary
 * folder, and checks its exit status, its stderr text, what it writes, and that every GPX it
 * writes passes the schema check. Each test calls runCli with arguments and inspects the returned
 * status and streams. The last test runs the installed binary through the shell so that stderr is
 * a file.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/CliRunner.h"
#include "support/Fixtures.h"

namespace fc2gpx {
namespace {

using test::FieldSpec;

using test::CliRun;
using test::runCli;

class CliTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The temporary folder is created once and shared by every test. Tests add files to it, so
        // a later test may see files written by an earlier one.
        s_dir = new test::TempDir();
        const std::string d = s_dir->path();
        const std::vector<FieldSpec> fields{{"ID", OFTInteger}, {"NAME", OFTString}};
        // The name "Main & High" holds an ampersand. The converted file passes the schema check
        // only if that character is escaped.
        test::createDataset("ESRI Shapefile", d + "/roads.shp",
                            {{"roads", wkbLineString, "EPSG:32632", fields,
                              {{"LINESTRING (500000 5000000, 500100 5000200)", {"7", "Main & High"}}}}});
        // An empty projection gives the "reported but written" case its status 3 and the "Unknown"
        // projection in the list output.
        test::createDataset("ESRI Shapefile", d + "/noprj.shp",
                            {{"noprj", wkbPoint, "", fields, {{"POINT (1 2)", {"1", "x"}}}}});
        // Two layers, one of them empty, so a path naming only city.gpkg is refused with "holds 2
        // feature classes".
        test::createDataset("GPKG", d + "/city.gpkg",
                            {{"poi", wkbPoint, "EPSG:3857", fields, {{"POINT (1000000 6000000)", {"3", "Fountain"}}}},
                             {"parks", wkbPolygon, "EPSG:4326", fields, {}}});
        // The FEATURE_DATASET option places rail inside Transport, which is why the layer is
        // addressed as city.gdb/Transport/rail.
        test::createDataset("OpenFileGDB", d + "/city.gdb",
                            {{"rail", wkbLineString, "EPSG:2056", fields,
                              {{"LINESTRING (2600000 1200000, 2600500 1200000)", {"1", "S-Bahn"}}},
                              {"FEATURE_DATASET=Transport"}}});
        // The file name contains '#', the same character that introduces a field name. The case
        // that passes it with "#NAME" therefore checks that the two are told apart.
        test::createDataset("GeoJSON", d + "/w#1.geojson",
                            {{"w", wkbPoint, "EPSG:4326", fields, {{"POINT (7 46)", {"5", "Hut"}}}}});
        std::filesystem::create_directory(d + "/out");
    }
    static void TearDownTestSuite() { delete s_dir; }
    static std::string at(const std::string& name) { return s_dir->path() + "/" + name; }
    static test::TempDir* s_dir;
};

test::TempDir* CliTest::s_dir = nullptr;

// The cases show the status codes used: 0 for success, 2 for bad arguments or inputs, 1 when the
// output cannot be written, and 3 when some feature classes are reported but the file is still
// written.
TEST_F(CliTest, ExitStatusAndMessages)
{
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int status;
        std::vector<std::string> errHas; // pieces stderr must hold
    };
    const std::string out = at("out");
    // The limit cases name this file and must fail before writing anything, so it has to be absent
    // after every case.
    const std::string unwritten = at("unwritten.gpx");
    const std::vector<Case> cases{
        {"converted", {"-o", out, at("roads.shp#NAME")}, 0,
         {"Conversion completed\n1 feature class, 0 waypoints, 1 track, 2 track points written to " + out +
          "/gpx.gpx\n"}},
        {"every kind of source", {"-o", out, at("roads.shp"), at("city.gpkg/poi"), at("city.gdb/Transport/rail"), at("w#1.geojson#NAME")}, 0,
         {"4 feature classes, 2 waypoints, 2 tracks"}},
        {"default tag for all", {"-o", out, "-n", "NAME", at("roads.shp"), at("city.gpkg/poi")}, 0, {}},
        {"reported but written", {"-o", out, at("noprj.shp"), at("roads.shp")}, 3,
         {"Projection information is missing. Please define the projection of the input featureclass: noprj.\n"
          "This featureclass was not included in the GPX file\n",
          "Conversion completed"}},
        {"unknown option", {"--frobnicate", at("roads.shp")}, 2, {"frobnicate"}},
        {"no inputs", {}, 2, {"no feature class given"}},
        {"missing feature class", {at("nothing.shp")}, 2, {at("nothing.shp") + ": No such file or directory"}},
        {"container without layer name", {at("city.gpkg")}, 2, {"holds 2 feature classes"}},
        {"missing field", {at("roads.shp#NAMES")}, 2,
         {at("roads.shp") + " has no field 'NAMES'; its fields: ID (Integer), NAME (String)"}},
        {"missing default field", {"-n", "X", at("roads.shp")}, 2, {"has no field 'X'"}},
        {"missing output folder", {"-o", at("nowhere/out.gpx"), at("roads.shp")}, 1,
         {"Cannot write " + at("nowhere/out.gpx") + ": the folder " + at("nowhere") + " does not exist"}},
        // Limits must be whole numbers: nothing is written.
        {"limit not a number", {"-o", unwritten, "--max-track-points", "abc", at("roads.shp")}, 2,
         {"--max-track-points: Value abc is not a positive whole number"}},
        {"negative limit", {"-o", unwritten, "--max-track-points", "-3", at("roads.shp")}, 2,
         {"--max-track-points: Value -3 is not a positive whole number"}},
        {"negative limit after =", {"-o", unwritten, "--max-track-points=-3", at("roads.shp")}, 2,
         {"--max-track-points: Value -3 is not a positive whole number"}},
        {"negative name length", {"-o", unwritten, "--max-name-length", "-1", at("roads.shp")}, 2,
         {"--max-name-length: Value -1 is not a positive whole number"}},
        {"negative name length after =", {"-o", unwritten, "--max-name-length=-3", at("roads.shp")}, 2,
         {"--max-name-length: Value -3 is not a positive whole number"}},
        {"name length in hexadecimal", {"-o", unwritten, "--max-name-length", "0x10", at("roads.shp")}, 2,
         {"--max-name-length: Value 0x10 is not a positive whole number"}},
        {"name length of 0", {"-o", unwritten, "--max-name-length", "000", at("roads.shp")}, 2,
         {"--max-name-length: Value 0 not in range"}},
    };
    for (const auto& c : cases) {
        const CliRun r = runCli(c.args);
        EXPECT_EQ(r.status, c.status) << c.what << "\n" << r.err;
        for (const auto& piece : c.errHas)
            EXPECT_NE(r.err.find(piece), std::string::npos) << c.what << ": stderr was\n" << r.err;
        // Messages go only to stderr, so stdout stays empty in every case.
        EXPECT_EQ(r.out, "") << c.what;
        if (c.status == 0 || c.status == 3) {
            // Every case with status 0 or 3 has written out/gpx.gpx, so that file must pass the
            // schema check.
            EXPECT_EQ(test::gpxSchemaErrors(out + "/gpx.gpx"), "") << c.what;
        }
        EXPECT_FALSE(test::fileExists(unwritten)) << c.what;
    }
}

TEST_F(CliTest, OutputPathCanNameTheFileItself)
{
    const std::string file = at("out/named.gpx");
    const CliRun r = runCli({"-o", file, at("city.gpkg/poi#NAME")});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string gpx = test::readFile(file);
    // The expected text fixes the exact output format: single-quoted attributes, a space before
    // '>', and CRLF line ends.
    EXPECT_NE(gpx.find("<wpt lat='47.3537' lon='8.98315' >\r\n<name>Fountain</name>\r\n</wpt>"), std::string::npos);
    EXPECT_EQ(test::gpxSchemaErrors(file), "");
}

TEST_F(CliTest, OddOrHarmfulOutputPathsAreRefusedWithTheReason)
{
    // An existing file that is not GPX. Refusing to overwrite it must leave its bytes as they
    // were.
    test::writeFile(at("out/table.csv"), "id;name\r\n1;Main\r\n");
    struct Case {
        const char* what;
        std::string output;
        int status;
        std::string err;
        std::string untouched; // a file that must keep its bytes
    };
    const std::vector<Case> cases{
        {"empty path", "", 2, "fc2gpx-cli: -o needs a path: a folder, a file, or - for standard output\n"},
        {"the input itself", at("roads.shp"), 2,
         "fc2gpx-cli: Cannot write " + at("roads.shp") + ": it is a file of the input " + at("roads.shp") + "\n",
         at("roads.shp")},
        {"a companion of the input", at("roads.dbf"), 2,
         "fc2gpx-cli: Cannot write " + at("roads.dbf") + ": it is a file of the input " + at("roads.shp") + "\n",
         at("roads.dbf")},
        {"a file that is not GPX", at("out/table.csv"), 2,
         "fc2gpx-cli: Cannot write " + at("out/table.csv") + ": it exists and is not a GPX file\n",
         at("out/table.csv")},
        {"a file where a folder should be", at("roads.prj/x.gpx"), 1,
         "fc2gpx-cli: Cannot write " + at("roads.prj/x.gpx") + ": " + at("roads.prj") + " is not a folder\n"},
        {"a file deeper in the path", at("roads.prj/a/x.gpx"), 1,
         "fc2gpx-cli: Cannot write " + at("roads.prj/a/x.gpx") + ": " + at("roads.prj") + " is not a folder\n"},
        {"a folder that is not there", at("newdir/"), 1,
         "fc2gpx-cli: Cannot write " + at("newdir/") + ": the folder does not exist\n"},
    };
    for (const auto& c : cases) {
        // Bytes of the protected file are read before the run, so a refused run can be shown to
        // have changed nothing.
        const std::string before = c.untouched.empty() ? "" : test::readFile(c.untouched);
        const CliRun r = runCli({"-o", c.output, at("roads.shp")});
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_EQ(r.err, c.err) << c.what;
        if (!c.untouched.empty()) {
            EXPECT_EQ(test::readFile(c.untouched), before) << c.what;
        }
    }
    EXPECT_FALSE(test::fileExists(at("newdir")));
}

TEST_F(CliTest, DotDotAfterALinkIsTheFolderAboveTheLinksTarget)
{
    // link -> deep/inner: "link/.." is deep, not the folder holding the link.
    std::filesystem::create_directories(at("deep/inner"));
    // All four parts of the shapefile are copied, so that deep/r.shp is a complete dataset
    // reachable only through link/...
    std::filesystem::copy_file(at("roads.shp"), at("deep/r.shp"));
    std::filesystem::copy_file(at("roads.shx"), at("deep/r.shx"));
    std::filesystem::copy_file(at("roads.dbf"), at("deep/r.dbf"));
    std::filesystem::copy_file(at("roads.prj"), at("deep/r.prj"));
    std::filesystem::create_directory_symlink(at("deep/inner"), at("link"));
    // Input and output both go through link/.., so both must resolve ".." after following the
    // link.
    const CliRun r = runCli({"-o", at("link/../via-link.gpx"), at("link/../r.shp")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(test::fileExists(at("deep/via-link.gpx")));
    EXPECT_FALSE(test::fileExists(at("via-link.gpx")));
    EXPECT_EQ(test::gpxSchemaErrors(at("deep/via-link.gpx")), "");
    // The message reports the resolved path, not the path as typed.
    EXPECT_NE(r.err.find("written to " + at("deep/via-link.gpx")), std::string::npos) << r.err;
}

TEST_F(CliTest, SameOutputAsTheWindowsListWouldGive)
{
    // The first field is the default tag, as for a row the window adds.
    ASSERT_EQ(runCli({"-o", at("out/a.gpx"), at("roads.shp")}).status, 0);
    // roads.shp is asked for twice, once with ID and once with no field. Both must mean ID, and
    // the output must match a.gpx.
    ASSERT_EQ(runCli({"-o", at("out/b.gpx"), at("roads.shp#ID"), at("roads.shp")}).status, 0);
    EXPECT_EQ(test::readFile(at("out/a.gpx")), test::readFile(at("out/b.gpx"))); // the same asked twice
    // The ID value 7 of the only feature becomes the track's name.
    EXPECT_NE(test::readFile(at("out/a.gpx")).find("<name>7</name>"), std::string::npos);
    // Asked twice with different name fields: not silently one of them.
    const CliRun twice = runCli({"-o", at("out/c.gpx"), at("roads.shp#ID"), at("roads.shp#NAME")});
    EXPECT_EQ(twice.status, 2);
    EXPECT_EQ(twice.err, "fc2gpx-cli: " + at("roads.shp") +
                             " is given twice, named from 'ID' and from 'NAME'; a GPX file holds each feature class "
                             "once\n");
    // The conflicting request is refused before any file is created.
    EXPECT_FALSE(test::fileExists(at("out/c.gpx")));
}

TEST_F(CliTest, ListsFeatureClassesOfAFolderAndOfADataset)
{
    // Listing a folder finds datasets inside it, including layers nested in a feature dataset.
    CliRun r = runCli({"--list", s_dir->path()});
    EXPECT_EQ(r.status, 0) << r.err;
    // Each line gives the path, the geometry kind, the projection name, the count with singular or
    // plural, and the fields.
    EXPECT_NE(r.out.find(at("city.gdb/Transport/rail") + "  polyline  CH1903+ / LV95  1 feature  fields: ID (Integer), NAME (String)\n"),
              std::string::npos) << r.out;
    EXPECT_NE(r.out.find(at("city.gpkg/parks") + "  polygon  WGS 84  0 features"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(at("noprj.shp") + "  point  Unknown  1 feature  "), std::string::npos) << r.out;
    r = runCli({"--list", at("city.gpkg")});
    // For a single dataset, the output is exactly its layers, poi then parks, and nothing else.
    EXPECT_EQ(r.out, at("city.gpkg/poi") + "  point  WGS 84 / Pseudo-Mercator  1 feature  fields: ID (Integer), NAME (String)\n" +
                         at("city.gpkg/parks") + "  polygon  WGS 84  0 features  fields: ID (Integer), NAME (String)\n");
    EXPECT_EQ(runCli({"--list", at("missing")}).status, 2);
}

TEST_F(CliTest, RealBinaryPrintsNoProgressWhenPiped)
{
    // The real binary runs through the shell with stderr redirected to a file, so stderr is not a
    // terminal.
    const std::string cmd = std::string(FC2GPX_CLI_BINARY) + " -o '" + at("out") + "' '" + at("roads.shp") +
                            "' 2>'" + at("out/err.txt") + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    const std::string err = test::readFile(at("out/err.txt"));
    // With stderr going to a file, no carriage return may appear, and the text must begin with the
    // completion message.
    EXPECT_EQ(err.find('\r'), std::string::npos) << err;
    EXPECT_EQ(err.rfind("Conversion completed\n", 0), 0u) << err;
}

} // namespace
} // namespace fc2gpx
