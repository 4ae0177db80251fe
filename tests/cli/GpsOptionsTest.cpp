/*
 * Runs the fc2gpx command line on GeoPackage and shapefile data built once for the whole suite. It
 * checks the GPX written for elevation, descriptions, symbols, routes, point and name limits and
 * receiver limits. SetUpTestSuite fills one temporary folder that every test reads through at().
 * body() runs the tool into a fresh file, requires status 0 or 3 and no schema errors, and returns
 * the text between the fixed header and the last 8 characters. Tests compare that text, or pieces
 * of it, with GPX written with CRLF line ends and single-quoted attributes. Cases that must fail
 * call runCli directly and check the status, the message and that no file appears.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/CliRunner.h"
#include "support/Fixtures.h"

namespace fc2gpx {
namespace {

using test::FieldSpec;

// Options for a GPS receiver at the end of the line: each runs the real
// command line on small data made here, and every file it writes must be
// valid GPX 1.0.
class GpsOptionsTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite; s_dir is made on the heap so it lives across
    // tests until TearDownTestSuite deletes it.
    static void SetUpTestSuite()
    {
        s_dir = new test::TempDir();
        const std::string d = s_dir->path();
        // Every feature below gives its values in this order: NAME, NOTE, N. Tests pick fields by
        // these names in catalog paths such as 'z.gpkg/wells#NAME,NOTE'.
        const std::vector<FieldSpec> fields{{"NAME", OFTString}, {"NOTE", OFTString}, {"N", OFTInteger}};
        // z.gpkg holds a 3D point of height 512.345, a 3D line whose last height is -0.001, and a
        // 2D point; the Elevation test expects 512.35, 0 and no height at all.
        test::createDataset("GPKG", d + "/z.gpkg",
                            {{"wells", wkbPoint25D, "EPSG:4326", fields, {{"POINT Z (7 46 512.345)", {"W", "deep", "1"}}}},
                             {"route", wkbLineString25D, "EPSG:4326", fields,
                              {{"LINESTRING Z (7 46 500, 7.001 46 501.5, 7.002 46.001 -0.001)", {"R", "a&b", "2"}}}},
                             {"flat", wkbPoint, "EPSG:4326", fields, {{"POINT (7 46)", {"F", "", "3"}}}}});
        // Heights in US survey feet: a compound system, UTM and NAVD88 (ftUS).
        test::createDataset("GPKG", d + "/feet.gpkg",
                            {{"spot", wkbPoint25D, "EPSG:26910+6360", fields,
                              {{"POINT Z (500000 4000000 100)", {"S", "", "4"}}}}});
        // A zigzag of 1,001 vertices, 1 m apart across, and a closed ring of 400.
        std::string zigzag = "LINESTRING (";
        // x grows by 10 per vertex from 500000 to 510000 while y alternates between 5000000 and
        // 5000001; the conditional comma keeps a comma from leading the list.
        for (int i = 0; i <= 1000; ++i)
            zigzag += (i ? "," : "") + std::to_string(500000 + i * 10) + " " + std::to_string(5000000 + (i % 2));
        zigzag += ")";
        std::string ring = "POLYGON ((";
        // Each of the 400 vertices lies on a circle of radius 1000 around (500000, 5000000) and
        // ends with a comma. The vertex added after the loop equals vertex 0, since cos 0 = 1 and
        // sin 0 = 0 give (501000, 5000000). The ring thus closes with 401 vertices.
        for (int i = 0; i < 400; ++i)
            ring += std::to_string(500000 + 1000 * std::cos(i * 2 * 3.141592653589793 / 400)) + " " +
                    std::to_string(5000000 + 1000 * std::sin(i * 2 * 3.141592653589793 / 400)) + ",";
        ring += "501000 5000000))";
        // Two paths of 40,000 vertices: a feature long enough to be written
        // through in chunks.
        std::string twoPaths = "MULTILINESTRING (";
        // Path 0 runs along y = 5000000 plus i % 7 and path 1 along y = 5005000 plus i % 7,
        // shifted by 1 in x. The separator opens the first part with '(' and the second with
        // '),('.
        for (int path = 0; path < 2; ++path) {
            twoPaths += path ? "),(" : "(";
            for (int i = 0; i < 40000; ++i)
                twoPaths += (i ? "," : "") + std::to_string(500000 + i * 10 + path) + " " +
                            std::to_string(5000000 + path * 5000 + (i % 7));
        }
        twoPaths += "))";
        // long.gpkg uses EPSG:32632, so its coordinates are metres; the tests see them only as the
        // latitudes and longitudes the tool writes.
        test::createDataset("GPKG", d + "/long.gpkg",
                            {{"zigzag", wkbLineString, "EPSG:32632", fields, {{zigzag, {"Z", "", "5"}}}},
                             {"twopaths", wkbMultiLineString, "EPSG:32632", fields, {{twoPaths, {"T", "", "8"}}}},
                             {"ring", wkbPolygon, "EPSG:32632", fields, {{ring, {"O", "", "6"}}}}});
        // Two paths of one feature, a polygon, and a class of mixed
        // geometry whose line comes before its point.
        test::createDataset("GPKG", d + "/kinds.gpkg",
                            {{"paths", wkbMultiLineString25D, "EPSG:4326", fields,
                              {{"MULTILINESTRING Z ((7 46 10, 7.001 46 11), (8 47 20, 8.001 47.001 21, 8.002 47 22))",
                                {"P", "two", "1"}},
                               {"LINESTRING EMPTY", {"E", "", "2"}}}},
                             {"area", wkbPolygon, "EPSG:4326", fields,
                              {{"POLYGON ((7 46, 7.1 46, 7.1 46.1, 7 46))", {"A", "", "3"}}}},
                             {"mixed", wkbUnknown, "EPSG:4326", fields,
                              {{"LINESTRING (9 45, 9.001 45)", {"ML", "", "4"}},
                               {"POLYGON ((9 45, 9.1 45, 9.1 45.1, 9 45))", {"MA", "", "5"}},
                               {"POINT (9 45)", {"MP", "", "6"}}}}});
        // The only shapefile of the suite: Symbols matches it by file name with and without .shp,
        // and ReceiverLimits passes it to commands that must be refused.
        test::createDataset("ESRI Shapefile", d + "/huts.shp",
                            {{"huts", wkbPoint, "EPSG:4326", fields, {{"POINT (7 46)", {"H", "", "7"}}}}});
        // Five points at one position whose names differ in length and hold multibyte characters
        // and XML markup characters; MaxNameLength expects them back in this order.
        test::createDataset("GPKG", d + "/names.gpkg",
                            {{"names", wkbPoint, "EPSG:4326", fields,
                              {{"POINT (1 2)", {"Abcdef", "", "1"}},
                               {"POINT (1 2)", {"Ab de", "", "2"}},
                               {"POINT (1 2)", {"Z\xC3\xBC\xE6\x9D\xB1\xE6\x9D\xB1x", "", "3"}},
                               {"POINT (1 2)", {"&<>&<>", "", "4"}},
                               {"POINT (1 2)", {"Abc", "", "5"}}}}});
    }
    static void TearDownTestSuite() { delete s_dir; }
    // Builds a path inside the suite's folder; usable only between SetUpTestSuite and
    // TearDownTestSuite.
    static std::string at(const std::string& name) { return s_dir->path() + "/" + name; }

    // Runs the command into a file of its own; returns the GPX body (what
    // stands between header and footer), checked against the schema.
    static std::string body(std::vector<std::string> args, test::CliRun* run = nullptr)
    {
        // The counter gives every call its own output file, so no run reads a file left by an
        // earlier one; it is never reset, not even between tests.
        static int n = 0;
        const std::string out = at("out" + std::to_string(++n) + ".gpx");
        // -o and its file go first; the caller's arguments keep their order after them.
        args.insert(args.begin(), {"-o", out});
        const test::CliRun r = test::runCli(args);
        // The whole run is handed back when asked for, so a test can check messages and status as
        // well.
        if (run)
            *run = r;
        // 0 and 3 are the statuses these tests pair with a written file; any other status fails
        // the case here, but the file is still read.
        EXPECT_TRUE(r.status == 0 || r.status == 3) << r.err;
        EXPECT_EQ(test::gpxSchemaErrors(out), "");
        const std::string gpx = test::readFile(out);
        const std::string header = test::gpxHeader();
        // A missing or too short file gives an empty body, so substr is never called with a start
        // past the end; the test's own checks then fail.
        if (gpx.size() < header.size() + 8)
            return {};
        // Drops the last 8 characters as the footer, so the body holds only waypoints, routes and
        // tracks.
        return gpx.substr(header.size(), gpx.size() - header.size() - 8);
    }
    static test::TempDir* s_dir;
};

test::TempDir* GpsOptionsTest::s_dir = nullptr;

// Without --elevation no <ele> appears even for 3D data, and a 2D point gets none even with it.
// Heights are written with at most two decimals, so 512.345 becomes 512.35 and -0.001 becomes 0.
TEST_F(GpsOptionsTest, Elevation)
{
    const struct {
        std::vector<std::string> args;
        std::string body;
    } cases[] = {
        {{"--elevation", at("z.gpkg/wells#NAME")},
         "<wpt lat='46' lon='7' >\r\n<ele>512.35</ele>\r\n<name>W</name>\r\n</wpt>\r\n"},
        {{at("z.gpkg/wells#NAME")}, "<wpt lat='46' lon='7' >\r\n<name>W</name>\r\n</wpt>\r\n"},
        {{"--elevation", at("z.gpkg/flat#NAME")}, "<wpt lat='46' lon='7' >\r\n<name>F</name>\r\n</wpt>\r\n"},
        {{"--elevation", at("z.gpkg/route#NAME")},
         "<trk>\r\n<name>R</name>\r\n<trkseg>\r\n<trkpt lat='46' lon='7' ><ele>500</ele></trkpt>\r\n"
         "<trkpt lat='46' lon='7.001' ><ele>501.5</ele></trkpt>\r\n"
         "<trkpt lat='46.001' lon='7.002' ><ele>0</ele></trkpt>\r\n</trkseg>\r\n</trk>\r\n"},
        // 100 US survey feet are 30.48006 m.
        {{"--elevation", at("feet.gpkg/spot#NAME")}, "<ele>30.48</ele>\r\n<name>S</name>"},
    };
    // Each expected text must appear somewhere in the body; the feet case checks only the <ele>
    // and <name> lines.
    for (const auto& c : cases) {
        const std::string b = body(c.args);
        EXPECT_NE(b.find(c.body), std::string::npos) << c.args.back() << "\n" << b;
    }
}

// The second field of a catalog path gives the description and wins over -d: with '-d NOTE' and
// '#NAME,N' the description is N's value, 1. A field the class lacks ends the run with status 2
// and names that field.
TEST_F(GpsOptionsTest, Description)
{
    const struct {
        std::vector<std::string> args;
        std::string lines; // what follows the name's start tag
        int status;
    } cases[] = {
        {{at("z.gpkg/wells#NAME,NOTE")}, "W</name>\r\n<desc>deep</desc>\r\n</wpt>", 0},
        {{"-d", "NOTE", at("z.gpkg/wells#NAME")}, "W</name>\r\n<desc>deep</desc>\r\n</wpt>", 0},
        {{"-d", "NOTE", at("z.gpkg/wells#NAME,N")}, "W</name>\r\n<desc>1</desc>\r\n</wpt>", 0},
        {{at("z.gpkg/wells#,NOTE")}, "W</name>\r\n<desc>deep</desc>", 0}, // the first field names it
        {{at("z.gpkg/route#N,NOTE")}, "2</name>\r\n<desc>a&amp;b</desc>\r\n<trkseg>", 0},
        {{at("z.gpkg/wells#NAME")}, "W</name>\r\n</wpt>", 0},
        {{at("z.gpkg/wells#NAME,NOPE")}, "", 2},
        {{"-d", "NOPE", at("z.gpkg/wells")}, "", 2},
    };
    for (const auto& c : cases) {
        // These cases must fail, so runCli is called directly; body() would count the status and
        // the missing file as failures.
        if (c.status == 2) {
            const test::CliRun r = test::runCli(c.args);
            EXPECT_EQ(r.status, 2) << c.args.back();
            EXPECT_NE(r.err.find("has no field 'NOPE'"), std::string::npos) << r.err;
            continue;
        }
        const std::string b = body(c.args);
        // Putting '<name>' in front anchors each piece at the start of the name, so the name's
        // value is checked too.
        EXPECT_NE(b.find("<name>" + c.lines), std::string::npos) << c.args.back() << "\n" << b;
    }
}

TEST_F(GpsOptionsTest, MaxTrackPoints)
{
    // Counts each '<trkpt' start; searching again from p + 1 finds the next one without counting
    // any twice.
    auto points = [](const std::string& b) {
        std::size_t n = 0;
        for (auto p = b.find("<trkpt"); p != std::string::npos; p = b.find("<trkpt", p + 1))
            ++n;
        return n;
    };
    // A limit at or above the vertex count, such as 2000 for the 1001-vertex zigzag, keeps every
    // point and reports nothing. A lower limit must keep between least and most points and report
    // the simplification. In every case the status stays 0.
    const struct {
        std::vector<std::string> args;
        std::size_t most;  // points written at most
        std::size_t least; // and at least
        std::string says;  // what the run reports
    } cases[] = {
        {{at("long.gpkg/zigzag")}, 1001, 1001, ""},
        {{"--max-track-points", "2000", at("long.gpkg/zigzag")}, 1001, 1001, ""},
        // All its vertices are about as far from the chord: few stay.
        {{"--max-track-points", "100", at("long.gpkg/zigzag")}, 100, 2,
         "1 track segment of zigzag held more than 100 points and was simplified; no dropped vertex lies farther "
         "than 1 m from the line written"},
        {{"--max-track-points", "10", at("long.gpkg/ring")}, 10, 5,
         "1 track segment of ring held more than 10 points and was simplified"},
    };
    for (const auto& c : cases) {
        test::CliRun r;
        const std::string b = body(c.args, &r);
        EXPECT_LE(points(b), c.most) << c.args.back();
        EXPECT_GE(points(b), c.least) << c.args.back();
        // An empty 'says' means no simplification may be reported at all.
        if (c.says.empty())
            EXPECT_EQ(r.err.find("simplified"), std::string::npos) << r.err;
        else
            EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(r.status, 0) << r.err;
    }
    // A closed ring stays closed: its first and last points are the same.
    const std::string b = body({"--max-track-points", "10", at("long.gpkg/ring")});
    const auto first = b.find("<trkpt"), last = b.rfind("<trkpt");
    // Each substring runs from '<trkpt' to just before its '>', so the first and last points are
    // compared by their lat and lon as written.
    EXPECT_EQ(b.substr(first, b.find('>', first) - first), b.substr(last, b.find('>', last) - last));
    // A limit of 1 is refused with status 2, since the option takes values from 2 up.
    EXPECT_EQ(test::runCli({"--max-track-points", "1", at("long.gpkg/ring")}).status, 2);
}

// A length counts characters, not bytes or escapes. With 3, '&<>&<>' becomes '&<>', written
// '&amp;&lt;&gt;', and 'Ab de' comes out as 'Ab', without the blank that was its third character.
// 'Abc' stays, so 4 of the 5 names are reported as shortened.
TEST_F(GpsOptionsTest, MaxNameLength)
{
    const struct {
        std::string length;
        std::vector<std::string> names;
        const char* says;
    } cases[] = {
        {"", {"Abcdef", "Ab de", "Z\xFC&#26481;&#26481;x", "&amp;&lt;&gt;&amp;&lt;&gt;", "Abc"}, nullptr},
        {"3", {"Abc", "Ab", "Z\xFC&#26481;", "&amp;&lt;&gt;", "Abc"}, "4 names shortened to 3 characters\n"},
        {"10", {"Abcdef", "Ab de", "Z\xFC&#26481;&#26481;x", "&amp;&lt;&gt;&amp;&lt;&gt;", "Abc"}, nullptr},
    };
    for (const auto& c : cases) {
        // The catalog path names no layer; names.gpkg has only one.
        std::vector<std::string> args{at("names.gpkg#NAME")};
        if (!c.length.empty())
            args.insert(args.begin(), {"--max-name-length", c.length});
        test::CliRun r;
        const std::string b = body(args, &r);
        std::string expected;
        for (const auto& name : c.names)
            expected += "<wpt lat='2' lon='1' >\r\n<name>" + name + "</name>\r\n</wpt>\r\n";
        // The body must equal the five waypoints exactly, in the order the features were stored.
        EXPECT_EQ(b, expected) << c.length;
        if (c.says)
            EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        else
            EXPECT_EQ(r.err.find("shortened"), std::string::npos) << r.err;
    }
}

// A --symbol value is kept whole even with a comma and a blank in it. A value with '=' gives one
// class its symbol, and one without gives every other class its symbol.
TEST_F(GpsOptionsTest, Symbols)
{
    const std::string wpt = "<wpt lat='46' lon='7' >\r\n<name>W</name>\r\n";
    const std::string hut = "<wpt lat='46' lon='7' >\r\n<name>H</name>\r\n";
    const struct {
        std::vector<std::string> args;
        std::string lines; // what the file holds
    } cases[] = {
        {{"--symbol", "Flag, Blue", at("z.gpkg/wells#NAME")}, wpt + "<sym>Flag, Blue</sym>\r\n</wpt>\r\n"},
        // After <desc>, escaped as names are.
        {{"--symbol", "Caf\xC3\xA9 & Bar <1>", at("z.gpkg/wells#NAME,NOTE")},
         wpt + "<desc>deep</desc>\r\n<sym>Caf\xE9 &amp; Bar &lt;1&gt;</sym>\r\n</wpt>"},
        {{"--symbol", "Flag", "--elevation", at("z.gpkg/wells#NAME")},
         "<ele>512.35</ele>\r\n<name>W</name>\r\n<sym>Flag</sym>\r\n</wpt>"},
        // By the catalog path as given, by layer name, by file name with and
        // without extension; a class's own symbol wins over the bare one.
        {{"--symbol", at("z.gpkg/wells") + "=Well", at("z.gpkg/wells#NAME")}, wpt + "<sym>Well</sym>"},
        {{"--symbol", "wells=Well", "--symbol", "Flag", at("z.gpkg/wells#NAME"), at("huts.shp#NAME")},
         wpt + "<sym>Well</sym>\r\n</wpt>\r\n" + hut + "<sym>Flag</sym>"},
        {{"--symbol", "huts.shp=Lodge", at("z.gpkg/wells#NAME"), at("huts.shp#NAME")},
         wpt + "</wpt>\r\n" + hut + "<sym>Lodge</sym>"},
        {{"--symbol", "huts=Lodge", at("huts.shp#NAME")}, hut + "<sym>Lodge</sym>"},
        // Tracks and routes carry none; the points of a mixed class do.
        {{"--symbol", "Flag", at("z.gpkg/route#NAME")}, "<trk>\r\n<name>R</name>\r\n<trkseg>"},
        {{"--symbol", "mixed=Pin", at("kinds.gpkg/mixed#NAME")},
         "<wpt lat='45' lon='9' >\r\n<name>MP</name>\r\n<sym>Pin</sym>\r\n</wpt>\r\n<trk>\r\n<name>ML</name>"},
    };
    for (const auto& c : cases) {
        test::CliRun r;
        const std::string b = body(c.args, &r);
        EXPECT_NE(b.find(c.lines), std::string::npos) << c.args.front() << "\n" << b;
        EXPECT_EQ(r.status, 0) << r.err;
        // Only the route case ends in a path holding 'route'; there no <sym> may appear anywhere
        // in the body.
        if (c.args.back().find("route") != std::string::npos) {
            EXPECT_EQ(b.find("<sym>"), std::string::npos) << b;
        }
    }

    // Usage errors name what is wrong; nothing is written.
    const struct {
        std::vector<std::string> args;
        std::string says;
    } wrong[] = {
        {{"--symbol", "", at("z.gpkg/wells")}, "--symbol: the symbol is empty"},
        {{"--symbol", "wells=", at("z.gpkg/wells")}, "the symbol of wells is empty"},
        {{"--symbol", "well=Flag", at("z.gpkg/wells")}, "well is no feature class given"},
        {{"--symbol", "huts=Flag", at("z.gpkg/wells")}, "huts is no feature class given"},
    };
    // Each wrong case must exit with status 2, name the problem and leave no never.gpx. 'well'
    // shows that a class name must match whole, not as the start of 'wells'.
    for (const auto& c : wrong) {
        const std::string out = at("never.gpx");
        std::vector<std::string> args = c.args;
        args.insert(args.begin(), {"-o", out});
        const test::CliRun r = test::runCli(args);
        EXPECT_EQ(r.status, 2) << c.says;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_FALSE(test::fileExists(out));
    }
}

// The first case passes the classes as area, paths, wells. The body still lists waypoints, routes,
// tracks, so the written order comes from each item's kind, not from the arguments.
TEST_F(GpsOptionsTest, Routes)
{
    const std::string p1 = "<name>P</name>\r\n<desc>two</desc>\r\n";
    const struct {
        std::vector<std::string> args;
        std::string body; // the whole body
    } cases[] = {
        // One route per path, named and described like a track; polygons
        // stay tracks, points waypoints; every waypoint, then every route,
        // then every track, whatever the order of the classes.
        {{"--routes", at("kinds.gpkg/area#NAME"), at("kinds.gpkg/paths#NAME,NOTE"), at("z.gpkg/wells#NAME")},
         "<wpt lat='46' lon='7' >\r\n<name>W</name>\r\n</wpt>\r\n"
         "<rte>\r\n" + p1 + "<rtept lat='46' lon='7' ></rtept>\r\n<rtept lat='46' lon='7.001' ></rtept>\r\n</rte>\r\n"
         "<rte>\r\n" + p1 + "<rtept lat='47' lon='8' ></rtept>\r\n<rtept lat='47.001' lon='8.001' ></rtept>\r\n"
         "<rtept lat='47' lon='8.002' ></rtept>\r\n</rte>\r\n"
         "<trk>\r\n<name>A</name>\r\n<trkseg>\r\n<trkpt lat='46' lon='7' ></trkpt>\r\n"
         "<trkpt lat='46' lon='7.1' ></trkpt>\r\n<trkpt lat='46.1' lon='7.1' ></trkpt>\r\n"
         "<trkpt lat='46' lon='7' ></trkpt>\r\n</trkseg>\r\n</trk>\r\n"},
        {{"--routes", "--elevation", at("z.gpkg/route#NAME")},
         "<rte>\r\n<name>R</name>\r\n<rtept lat='46' lon='7' ><ele>500</ele></rtept>\r\n"
         "<rtept lat='46' lon='7.001' ><ele>501.5</ele></rtept>\r\n"
         "<rtept lat='46.001' lon='7.002' ><ele>0</ele></rtept>\r\n</rte>\r\n"},
        // A class of mixed geometry: its point, its line, its polygon.
        {{"--routes", at("kinds.gpkg/mixed#NAME")},
         "<wpt lat='45' lon='9' >\r\n<name>MP</name>\r\n</wpt>\r\n"
         "<rte>\r\n<name>ML</name>\r\n<rtept lat='45' lon='9' ></rtept>\r\n<rtept lat='45' lon='9.001' ></rtept>\r\n"
         "</rte>\r\n<trk>\r\n<name>MA</name>\r\n<trkseg>\r\n<trkpt lat='45' lon='9' ></trkpt>\r\n"
         "<trkpt lat='45' lon='9.1' ></trkpt>\r\n<trkpt lat='45.1' lon='9.1' ></trkpt>\r\n"
         "<trkpt lat='45' lon='9' ></trkpt>\r\n</trkseg>\r\n</trk>\r\n"},
    };
    for (const auto& c : cases) {
        test::CliRun r;
        EXPECT_EQ(body(c.args, &r), c.body) << c.args.back();
        EXPECT_EQ(r.status, 0) << r.err;
    }
    // kinds.gpkg/paths holds one feature with parts of 2 and 3 vertices, giving 2 routes and 5
    // route points, and one empty line, which is counted as left out.
    test::CliRun r;
    body({"--routes", at("kinds.gpkg/paths#NAME")}, &r);
    EXPECT_NE(r.err.find("1 feature class, 0 waypoints, 0 tracks, 0 track points, 2 routes, 5 route points written"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("(1 feature without geometry left out)"), std::string::npos) << r.err;
    // Route points are the track points, projected alike.
    const std::string track = body({at("long.gpkg/zigzag")});
    const std::string route = body({"--routes", at("long.gpkg/zigzag")});
    // Joins the attribute text after each '<tag ' up to its '>', so two bodies are compared by
    // coordinates alone.
    auto points = [](std::string b, const std::string& tag) {
        std::string out;
        for (auto p = b.find("<" + tag + " "); p != std::string::npos; p = b.find("<" + tag + " ", p + 1))
            out += b.substr(p + tag.size() + 1, b.find('>', p) - p - tag.size() - 1);
        return out;
    };
    // Without a limit the zigzag is not simplified, so both sides hold all 1001 positions; the
    // non-empty check keeps two empty strings from passing.
    EXPECT_EQ(points(route, "rtept"), points(track, "trkpt"));
    EXPECT_FALSE(points(route, "rtept").empty());
    // A feature written through in chunks: the same, two routes.
    const std::string longRoutes = body({"--routes", at("long.gpkg/twopaths#NAME")});
    EXPECT_EQ(points(longRoutes, "rtept"), points(body({at("long.gpkg/twopaths#NAME")}), "trkpt"));
    // rfind(..., 0) == 0 requires the body to open with a route named T; the next check requires a
    // second route named T right after the first.
    EXPECT_EQ(longRoutes.rfind("<rte>\r\n<name>T</name>\r\n<rtept", 0), 0U);
    EXPECT_NE(longRoutes.find("</rtept>\r\n</rte>\r\n<rte>\r\n<name>T</name>\r\n<rtept"), std::string::npos);
}

TEST_F(GpsOptionsTest, MaxRoutePoints)
{
    // Keeps each '<rtept' opening tag as a string, so the kept points can be matched against the
    // full list.
    auto points = [](const std::string& b) {
        std::vector<std::string> kept;
        for (auto p = b.find("<rtept"); p != std::string::npos; p = b.find("<rtept", p + 1))
            kept.push_back(b.substr(p, b.find('>', p) - p));
        return kept;
    };
    const std::vector<std::string> all = points(body({"--routes", at("long.gpkg/zigzag")}));
    ASSERT_EQ(all.size(), 1001U);
    // Limits run from the smallest allowed, 2, to above the 1001 vertices; every limit below 1001
    // must report simplifying, 1000 included.
    for (const std::size_t limit : {std::size_t(2), std::size_t(100), std::size_t(1000), std::size_t(2000)}) {
        test::CliRun r;
        const std::vector<std::string> kept = points(
            body({"--routes", "--max-route-points", std::to_string(limit), at("long.gpkg/zigzag")}, &r));
        EXPECT_LE(kept.size(), limit);
        ASSERT_GE(kept.size(), 2U);
        // First and last stay; the others are original vertices in order.
        EXPECT_EQ(kept.front(), all.front());
        EXPECT_EQ(kept.back(), all.back());
        // at only moves forward, so each kept point must be found at or after the one before: the
        // kept points are original vertices in their order. This local hides the fixture's at()
        // for the rest of the loop body.
        std::size_t at = 0;
        for (const auto& k : kept) {
            while (at < all.size() && all[at] != k)
                ++at;
            EXPECT_LT(at, all.size()) << k;
        }
        if (limit < 1001)
            EXPECT_NE(r.err.find("1 route of zigzag held more than " + std::to_string(limit) +
                                 " points and was simplified"),
                      std::string::npos)
                << r.err;
        else
            EXPECT_EQ(r.err.find("simplified"), std::string::npos) << r.err;
    }
    // Each route of a feature written through in chunks on its own.
    const std::string longRoutes = body({"--routes", "--max-route-points", "250", at("long.gpkg/twopaths")});
    // Searching from 1 skips the <rte> that opens the body and finds where the second route
    // begins.
    const auto second = longRoutes.find("<rte>", 1);
    ASSERT_NE(second, std::string::npos);
    EXPECT_GE(points(longRoutes.substr(0, second)).size(), 2U);
    EXPECT_LE(points(longRoutes.substr(0, second)).size(), 250U);
    EXPECT_GE(points(longRoutes.substr(second)).size(), 2U);
    // No third <rte> may follow: each path stays one route when it is simplified.
    EXPECT_EQ(longRoutes.find("<rte>", second + 1), std::string::npos);
    EXPECT_LE(points(longRoutes.substr(second)).size(), 250U);
    // The route limit leaves tracks alone, and the track limit routes.
    const std::string mixed = body({"--routes", "--max-route-points", "10", "--max-track-points", "1000",
                                    at("long.gpkg/zigzag"), at("long.gpkg/ring")});
    EXPECT_LE(points(mixed).size(), 10U);
    EXPECT_NE(mixed.find("<trkpt"), std::string::npos);
    // Each value must be refused with status 2 before any file is written: 1 is below the minimum
    // of 2, and 0, -3, abc and 2.5 are not positive whole numbers.
    for (const std::string n : {"1", "0", "-3", "abc", "2.5"}) {
        const test::CliRun r = test::runCli({"-o", at("never.gpx"), "--routes", "--max-route-points", n,
                                             at("long.gpkg/zigzag")});
        EXPECT_EQ(r.status, 2) << n;
        EXPECT_FALSE(test::fileExists(at("never.gpx")));
    }
    // --max-route-points without --routes is a usage error as well.
    EXPECT_EQ(test::runCli({"-o", at("never.gpx"), "--max-route-points", "10", at("long.gpkg/zigzag")}).status, 2);
}

} // namespace
} // namespace fc2gpx

namespace fc2gpx {
namespace {

// What a receiver keeps, given by --limits or a model of the table: tracks
// above its points per track are split (the long two-path feature too),
// and a file beyond its counts is written only with --ignore-limits.
TEST_F(GpsOptionsTest, ReceiverLimits)
{
    // Counts the places where a piece of text occurs, such as '<trk>' for tracks.
    auto count = [](const std::string& b, const std::string& what) {
        std::size_t n = 0;
        for (auto p = b.find(what); p != std::string::npos; p = b.find(what, p + 1))
            ++n;
        return n;
    };
    // A track above track-points is split into numbered pieces: 1001 points with a limit of 500
    // give ceil(1001 / 500) = 3 tracks named 'Z (1/3)' and on. Tracks within the limits keep plain
    // names. With --ignore-limits a file above a count is still written, with status 3 and a
    // message.
    const struct {
        std::vector<std::string> args;
        std::size_t tracks;
        std::string firstName;
        std::string says;
        int status;
    } cases[] = {
        {{"--limits", "track-points=500", at("long.gpkg/zigzag")}, 3, "Z (1/3)",
         "1 track of zigzag held more than 500 points and was split into 3 tracks", 0},
        // Its paths keep 11,430 points each: the second piece ends the first
        // path and begins the second.
        {{"--limits", "track-points=10000,name-length=8", at("long.gpkg/twopaths")}, 3, "T (1/3)",
         "split into 3 tracks", 0},
        {{"--limits", "track-points=2000", at("long.gpkg/zigzag"), at("long.gpkg/ring")}, 2, "Z", "", 0},
        {{"--receiver-model", "eTrex 10", at("long.gpkg/zigzag")}, 1, "Z", "", 0},
        {{"--limits", "tracks=1", "--ignore-limits", at("kinds.gpkg/paths"), at("kinds.gpkg/area")}, 3, "P",
         "The GPX file holds more than the receiver keeps and was written anyway:\n3 tracks: the receiver keeps 1",
         3},
    };
    for (const auto& c : cases) {
        test::CliRun r;
        const std::string b = body(c.args, &r);
        EXPECT_EQ(count(b, "<trk>"), c.tracks) << c.args[1];
        // Takes the text after the first '<name>' for the name's length plus 7, the length of
        // '</name>'. 'Z' must therefore be followed directly by its end tag and cannot be 'Z
        // (1/3)'.
        EXPECT_EQ(b.substr(b.find("<name>") + 6, c.firstName.size() + 7), c.firstName + "</name>") << c.args[1];
        // An empty 'says' always passes, since finding an empty string returns 0.
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(r.status, c.status) << r.err;
    }
    // Beyond the limits and not asked to write anyway: nothing written.
    const test::CliRun refused = test::runCli({"-o", at("refused.gpx"), "--limits", "tracks=1", at("kinds.gpkg/area"),
                                               at("kinds.gpkg/paths")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_FALSE(test::fileExists(at("refused.gpx")));
    EXPECT_NE(refused.err.find("3 tracks: the receiver keeps 1"), std::string::npos) << refused.err;
    // A malformed limit, an unknown model and --list-receiver-models together with an input are
    // all usage errors, status 2.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--limits", "tracks=x", at("huts.shp")}, {"--receiver-model", "nope", at("huts.shp")},
          {"--list-receiver-models", at("huts.shp")}})
        EXPECT_EQ(test::runCli(args).status, 2) << args[0];
    // Listing models alone exits with 0 and prints each model on standard output, followed by its
    // counts and a source line.
    const test::CliRun models = test::runCli({"--list-receiver-models"});
    EXPECT_EQ(models.status, 0);
    EXPECT_NE(models.out.find("eTrex 10\n  1000 waypoints, 50 routes, 250 points per route, 100 tracks, 10000 points "
                              "per track\n  source: gpsrchive.com"),
              std::string::npos)
        << models.out;
}

} // namespace
} // namespace fc2gpx
