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
    static void SetUpTestSuite()
    {
        s_dir = new test::TempDir();
        const std::string d = s_dir->path();
        const std::vector<FieldSpec> fields{{"NAME", OFTString}, {"NOTE", OFTString}, {"N", OFTInteger}};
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
        for (int i = 0; i <= 1000; ++i)
            zigzag += (i ? "," : "") + std::to_string(500000 + i * 10) + " " + std::to_string(5000000 + (i % 2));
        zigzag += ")";
        std::string ring = "POLYGON ((";
        for (int i = 0; i < 400; ++i)
            ring += std::to_string(500000 + 1000 * std::cos(i * 2 * 3.141592653589793 / 400)) + " " +
                    std::to_string(5000000 + 1000 * std::sin(i * 2 * 3.141592653589793 / 400)) + ",";
        ring += "501000 5000000))";
        test::createDataset("GPKG", d + "/long.gpkg",
                            {{"zigzag", wkbLineString, "EPSG:32632", fields, {{zigzag, {"Z", "", "5"}}}},
                             {"ring", wkbPolygon, "EPSG:32632", fields, {{ring, {"O", "", "6"}}}}});
        test::createDataset("GPKG", d + "/names.gpkg",
                            {{"names", wkbPoint, "EPSG:4326", fields,
                              {{"POINT (1 2)", {"Abcdef", "", "1"}},
                               {"POINT (1 2)", {"Ab de", "", "2"}},
                               {"POINT (1 2)", {"Z\xC3\xBC\xE6\x9D\xB1\xE6\x9D\xB1x", "", "3"}},
                               {"POINT (1 2)", {"&<>&<>", "", "4"}},
                               {"POINT (1 2)", {"Abc", "", "5"}}}}});
    }
    static void TearDownTestSuite() { delete s_dir; }
    static std::string at(const std::string& name) { return s_dir->path() + "/" + name; }

    // Runs the command into a file of its own; returns the GPX body (what
    // stands between header and footer), checked against the schema.
    static std::string body(std::vector<std::string> args, test::CliRun* run = nullptr)
    {
        static int n = 0;
        const std::string out = at("out" + std::to_string(++n) + ".gpx");
        args.insert(args.begin(), {"-o", out});
        const test::CliRun r = test::runCli(args);
        if (run)
            *run = r;
        EXPECT_TRUE(r.status == 0 || r.status == 3) << r.err;
        EXPECT_EQ(test::gpxSchemaErrors(out), "");
        const std::string gpx = test::readFile(out);
        const std::string header = test::gpxHeader();
        if (gpx.size() < header.size() + 8)
            return {};
        return gpx.substr(header.size(), gpx.size() - header.size() - 8);
    }
    static test::TempDir* s_dir;
};

test::TempDir* GpsOptionsTest::s_dir = nullptr;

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
    for (const auto& c : cases) {
        const std::string b = body(c.args);
        EXPECT_NE(b.find(c.body), std::string::npos) << c.args.back() << "\n" << b;
    }
}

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
        if (c.status == 2) {
            const test::CliRun r = test::runCli(c.args);
            EXPECT_EQ(r.status, 2) << c.args.back();
            EXPECT_NE(r.err.find("has no field 'NOPE'"), std::string::npos) << r.err;
            continue;
        }
        const std::string b = body(c.args);
        EXPECT_NE(b.find("<name>" + c.lines), std::string::npos) << c.args.back() << "\n" << b;
    }
}

TEST_F(GpsOptionsTest, MaxTrackPoints)
{
    auto points = [](const std::string& b) {
        std::size_t n = 0;
        for (auto p = b.find("<trkpt"); p != std::string::npos; p = b.find("<trkpt", p + 1))
            ++n;
        return n;
    };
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
        if (c.says.empty())
            EXPECT_EQ(r.err.find("simplified"), std::string::npos) << r.err;
        else
            EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(r.status, 0) << r.err;
    }
    // A closed ring stays closed: its first and last points are the same.
    const std::string b = body({"--max-track-points", "10", at("long.gpkg/ring")});
    const auto first = b.find("<trkpt"), last = b.rfind("<trkpt");
    EXPECT_EQ(b.substr(first, b.find('>', first) - first), b.substr(last, b.find('>', last) - last));
    EXPECT_EQ(test::runCli({"--max-track-points", "1", at("long.gpkg/ring")}).status, 2);
}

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
        std::vector<std::string> args{at("names.gpkg#NAME")};
        if (!c.length.empty())
            args.insert(args.begin(), {"--max-name-length", c.length});
        test::CliRun r;
        const std::string b = body(args, &r);
        std::string expected;
        for (const auto& name : c.names)
            expected += "<wpt lat='2' lon='1' >\r\n<name>" + name + "</name>\r\n</wpt>\r\n";
        EXPECT_EQ(b, expected) << c.length;
        if (c.says)
            EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        else
            EXPECT_EQ(r.err.find("shortened"), std::string::npos) << r.err;
    }
}

} // namespace
} // namespace fc2gpx
