/*
 * Runs the whole GPX conversion on datasets built for each test and checks the exact file and the
 * messages. The fixture writes single-layer datasets into a temporary data folder and puts their
 * feature classes in a FeatureClassList, each row tagged with the field that names its waypoints
 * or tracks. It then calls runConversionCommand into a temporary output folder, checks the
 * produced gpx.gpx against the schema, and strips the fixed header and trailer so a test can
 * compare only the body. RecordingReporter records messages and progress, and it can cancel a run
 * or agree to write beyond the receiver's limits. GpxOptions sets regional formatting, limits and
 * elevation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include <cpl_vsi.h>

#include "featurelist/FeatureClassList.h"
#include "gislayer/Catalog.h"
#include "gislayer/FeatureClass.h"
#include "gpxexport/ConversionCommand.h"
#include "support/Fixtures.h"
#include "support/RecordingReporter.h"

namespace fc2gpx {
namespace {

using test::FeatureSpec;
using test::FieldSpec;
using test::LayerSpec;

// This is the message of every run that finishes; tests expect it as the last text reported.
const std::string kCompleted = "Conversion completed";

// Each test gets fresh data and output folders, an empty list, a new reporter and default options.
class ConversionTest : public ::testing::Test {
protected:
    // A single-layer dataset in the test folder; returns its path.
    std::string make(const std::string& file, OGRwkbGeometryType type, const std::string& srs,
                     std::vector<FeatureSpec> features, std::vector<FieldSpec> fields = {{"NAME", OFTString}},
                     const std::string& driver = "")
    {
        const std::string path = m_data / file;
        // An explicit driver wins; otherwise the extension chooses it, and GPKG is the fallback.
        const std::string drv = !driver.empty() ? driver
                                : file.ends_with(".shp")     ? "ESRI Shapefile"
                                : file.ends_with(".geojson") ? "GeoJSON"
                                                              : "GPKG";
        // The layer is named after the file's stem, so "a.shp" gives layer "a", which is the name
        // used in messages.
        test::createDataset(drv, path, {{std::filesystem::path(file).stem().string(), type, srs, fields, features}});
        return path;
    }

    void add(const std::string& catalogPath, const std::string& tag)
    {
        auto fc = OpenFeatureClassItem(catalogPath);
        const std::string text = fc->ItemFullName();
        // The row takes ownership of the opened item, so its full name is read before the move.
        m_list.appendRow(std::move(fc), text, tag);
    }

    // Runs the command into the output folder; the produced file must be
    // schema-valid. Returns its content.
    std::string convert()
    {
        // Earlier outcomes are kept in m_summary so tests can check counts after calling
        // convert().
        m_summary = runConversionCommand(m_out.path(), m_list.conversionInputs(), m_options, m_reporter);
        const std::string path = m_out / "gpx.gpx";
        // A run that writes nothing leaves no file; returning early skips a schema check that
        // could only fail.
        if (!test::fileExists(path))
            return {};
        EXPECT_EQ(test::gpxSchemaErrors(path), "");
        return test::readFile(path);
    }

    static std::string body(const std::string& gpx)
    {
        const std::string header = test::gpxHeader();
        EXPECT_EQ(gpx.substr(0, header.size()), header);
        EXPECT_TRUE(gpx.ends_with("\r\n\r\n</gpx>") || gpx == test::emptyGpx());
        // The trailing 8 characters removed are "\r\n</gpx>"; the "\r\n" before them ends the last
        // element of the body.
        return gpx.substr(header.size(), gpx.size() - header.size() - 8);
    }

    static std::string wpt(const char* lat, const char* lon, const std::string& name)
    {
        // This matches the writer's exact layout: single quotes, a space before ">" and CRLF line
        // ends.
        return std::string("<wpt lat='") + lat + "' lon='" + lon + "' >\r\n<name>" + name + "</name>\r\n</wpt>\r\n";
    }

    test::TempDir m_data;
    test::TempDir m_out;
    FeatureClassList m_list;
    test::RecordingReporter m_reporter;
    // CommaRegionalSettings supplies the decimal comma and day.month.year dates expected in name
    // text below.
    GpxOptions m_options{std::make_shared<test::CommaRegionalSettings>()};
    ConversionSummary m_summary;
};

TEST_F(ConversionTest, EmptyListGivesPrologueAndEpilogueOnly)
{
    EXPECT_EQ(convert(), test::emptyGpx());
    EXPECT_EQ(m_reporter.texts(), std::vector<std::string>{kCompleted});
    EXPECT_TRUE(m_summary.completed);
}

TEST_F(ConversionTest, AsksForAnOutputFolderWhenThereIsNone)
{
    test::writeFile(m_out / "a file", "x");
    // An empty path, a folder that does not exist, and a path that is a regular file are each
    // refused before anything is written, as the folder check after the loop confirms.
    for (const std::string& location : {std::string(), m_out / "missing", m_out / "a file"}) {
        test::RecordingReporter reporter;
        const auto s = runConversionCommand(location, m_list.conversionInputs(), m_options, reporter);
        EXPECT_FALSE(s.completed);
        EXPECT_EQ(reporter.texts(), std::vector<std::string>{"Please select an output location"}) << location;
    }
    EXPECT_EQ(test::folderEntries(m_out.path()), std::vector<std::string>{"a file"});
}

// A run leaves no input open behind it: files can be ejected, replaced or
// removed once it is over, while their feature classes stay in the list.
TEST_F(ConversionTest, LeavesNoInputOpenAfterTheRun)
{
    for (const char* file : {"a.shp", "b.shp", "c.gpkg"})
        add(make(file, wkbPoint, "EPSG:4326", {{"POINT (7 46)", {"x"}}}), "NAME");
    // This closes the datasets that add() opened, so the count before the run starts from zero and
    // the test measures only the run itself.
    releaseIdleDatasets();
    const auto openFiles = [] {
        std::vector<std::string> targets;
        // On Linux, each entry in /proc/self/fd is a link to what one open descriptor refers to.
        // Errors are ignored because a descriptor may close while the folder is being listed.
        for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) {
            std::error_code ec;
            targets.push_back(std::filesystem::read_symlink(e.path(), ec).string());
        }
        return targets;
    };
    const auto inData = [&](const std::vector<std::string>& targets) {
        return std::count_if(targets.begin(), targets.end(),
                             [&](const std::string& t) { return t.rfind(m_data.path(), 0) == 0; });
    };
    EXPECT_EQ(inData(openFiles()), 0);
    EXPECT_NE(convert().find("<name>x</name>"), std::string::npos);
    EXPECT_EQ(inData(openFiles()), 0);
}

TEST_F(ConversionTest, ReplacesAnEarlierFileWithoutAsking)
{
    // Any earlier content is replaced without a question: the folder still holds one file, and it
    // is the new one.
    test::writeFile(m_out / "gpx.gpx", "earlier run");
    EXPECT_EQ(convert(), test::emptyGpx());
    EXPECT_EQ(test::folderEntries(m_out.path()), std::vector<std::string>{"gpx.gpx"});
}

TEST_F(ConversionTest, WritesWaypointsBeforeTracksEachNamedByItsRowsTag)
{
    const std::vector<FieldSpec> fields{{"ID", OFTInteger}, {"NAME", OFTString}, {"KIND", OFTString}};
    // Point and line files are added in the order point, line, point, yet both waypoints are
    // written before the track. Each row is named by its own tag: NAME gives "alpha", KIND gives
    // "road" and ID gives "3".
    add(make("a.shp", wkbPoint, "EPSG:4326", {{"POINT (9.5 45.123456)", {"1", "alpha", "well"}}}, fields), "NAME");
    add(make("b.shp", wkbLineString, "EPSG:32632",
             {{"LINESTRING (500000 5000000, 500000 5001000)", {"2", "beta", "road"}}}, fields),
        "KIND");
    add(make("c.shp", wkbPoint, "EPSG:4326", {{"POINT (-0.000001 -33.9)", {"3", "gamma", "spring"}}}, fields), "ID");

    const std::string gpx = convert();
    // Coordinates are written with at most 5 decimals and no trailing zeros. 45.123456 becomes
    // 45.12346, and -0.000001 rounds to "0" with no sign. The UTM point (500000, 5000000) gives
    // lon 9 and lat 45.15348.
    EXPECT_EQ(body(gpx), wpt("45.12346", "9.5", "alpha") + wpt("-33.9", "0", "3") +
                             "<trk>\r\n<name>road</name>\r\n<trkseg>\r\n"
                             "<trkpt lat='45.15348' lon='9' ></trkpt>\r\n"
                             "<trkpt lat='45.16248' lon='9' ></trkpt>\r\n"
                             "</trkseg>\r\n</trk>\r\n");
    EXPECT_EQ(m_reporter.texts(), std::vector<std::string>{kCompleted});
    EXPECT_EQ(m_summary.counts.waypoints, 2);
    EXPECT_EQ(m_summary.counts.tracks, 1);
    EXPECT_EQ(m_summary.counts.trackPoints, 2);
}

TEST_F(ConversionTest, GivesOneSegmentPerPathOrRingInStoredOrder)
{
    add(make("lines.gpkg", wkbMultiLineString, "EPSG:4326",
             {{"MULTILINESTRING ((0 0, 1 1), (2 2, 3 2), (4 4, 5 5))", {"three paths"}}}),
        "NAME");
    add(make("parks.gpkg", wkbPolygon, "EPSG:4326",
             {{"POLYGON ((0 0, 10 0, 10 10, 0 10, 0 0), (1 1, 2 1, 2 2, 1 1), (5 5, 6 5, 6 6, 5 5))", {"holes"}}}),
        "NAME");
    const std::string b = body(convert());
    auto count = [&](const std::string& what) {
        std::size_t n = 0;
        for (auto p = b.find(what); p != std::string::npos; p = b.find(what, p + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("<trk>"), 2u);
    // There are three paths and three rings (one outer ring and two holes), giving six segments
    // over two tracks.
    EXPECT_EQ(count("<trkseg>"), 6u);
    // The closing vertex of each ring is written as stored.
    EXPECT_NE(b.find("<trkseg>\r\n<trkpt lat='1' lon='1' ></trkpt>\r\n<trkpt lat='1' lon='2' ></trkpt>\r\n"
                     "<trkpt lat='2' lon='2' ></trkpt>\r\n<trkpt lat='1' lon='1' ></trkpt>\r\n</trkseg>"),
              std::string::npos)
        << b;
    // The first path's start (0,0) is written before the second path's start (2,2), so paths keep
    // their stored order.
    EXPECT_LT(b.find("lat='0' lon='0'"), b.find("lat='2' lon='2'"));
}

// A receiver that keeps at most 4 points in a track: a track above it goes
// as consecutive tracks, their cut points shared, named "NAME (k/n)" with
// the suffix kept whole inside the name length.
TEST_F(ConversionTest, TracksAboveTheReceiversPointsAreSplit)
{
    add(make("t.gpkg", wkbMultiLineString, "EPSG:4326",
             {{"MULTILINESTRING ((0 0, 1 0, 2 1, 3 0, 4 1, 5 0), (10 10, 11 11))", {"Ridge trail"}},
              {"LINESTRING (0 5, 1 6, 2 5)", {"Short"}}}),
        "NAME");
    // The first path has 6 points. With a limit of 4, the first piece takes 4 points, and the
    // second takes the cut point (3,0) again plus 2 more. The second path goes into a third piece.
    // That gives 4 + 3 + 2 + 3 = 12 points for all tracks together. A name length of 10 less the 6
    // characters of " (1/3)" leaves "Ridg".
    m_options.limits.trackPoints = 4;
    m_options.limits.nameLength = 10;
    const auto pt = [](int lon, int lat) {
        return "<trkpt lat='" + std::to_string(lat) + "' lon='" + std::to_string(lon) + "' ></trkpt>\r\n";
    };
    const auto trk = [](const std::string& name, const std::string& segments) {
        return "<trk>\r\n<name>" + name + "</name>\r\n" + segments + "</trk>\r\n";
    };
    const auto seg = [](const std::string& points) { return "<trkseg>\r\n" + points + "</trkseg>\r\n"; };
    EXPECT_EQ(body(convert()),
              trk("Ridg (1/3)", seg(pt(0, 0) + pt(1, 0) + pt(2, 1) + pt(3, 0))) +
                  trk("Ridg (2/3)", seg(pt(3, 0) + pt(4, 1) + pt(5, 0))) + trk("Ridg (3/3)", seg(pt(10, 10) + pt(11, 11))) +
                  trk("Short", seg(pt(0, 5) + pt(1, 6) + pt(2, 5))));
    EXPECT_EQ(m_summary.counts.tracks, 4);
    EXPECT_EQ(m_summary.counts.trackPoints, 12);
    EXPECT_EQ(m_summary.counts.tracksSplit, 1);
    EXPECT_EQ(m_summary.counts.splitPieces, 3);
    EXPECT_EQ(m_summary.counts.namesShortened, 3);
    EXPECT_EQ(m_reporter.texts(),
              (std::vector<std::string>{"1 track of t held more than 4 points and was split into 3 tracks",
                                        "3 names of t were shortened to 10 characters", kCompleted}));
}

// Line pieces of one name as one track, in feature order; the tracks in
// the order their names first come; a merged track above the receiver's
// points per track split as any other.
TEST_F(ConversionTest, MergedTracksTakeThePiecesOfTheirNames)
{
    const auto fc = OpenFeatureClassItem(make("net.gpkg", wkbMultiLineString, "EPSG:4326",
                                              {{"LINESTRING (0 0, 1 1)", {"A"}},
                                               {"LINESTRING (5 5, 6 6)", {"B"}},
                                               {"MULTILINESTRING ((2 2, 3 3), (4 4, 4 5))", {"A"}},
                                               {"", {"B"}},
                                               {"LINESTRING (7 7, 8 8, 9 7)", {"A"}}}));
    m_list.appendRow(fc, fc->ItemFullName(), "NAME");
    ConversionInputs inputs = m_list.conversionInputs();
    inputs[0].mergeTracks = true;
    const auto pt = [](int lon, int lat) {
        return "<trkpt lat='" + std::to_string(lat) + "' lon='" + std::to_string(lon) + "' ></trkpt>\r\n";
    };
    const auto seg = [](const std::string& points) { return "<trkseg>\r\n" + points + "</trkseg>\r\n"; };
    const auto trk = [](const std::string& name, const std::string& segments) {
        return "<trk>\r\n<name>" + name + "</name>\r\n" + segments + "</trk>\r\n";
    };
    const auto run = [&] {
        m_summary = runConversionCommand(m_out.path(), inputs, m_options, m_reporter);
        EXPECT_EQ(test::gpxSchemaErrors(m_out / "gpx.gpx"), "");
        return body(test::readFile(m_out / "gpx.gpx"));
    };
    // A's four pieces come from three features and give 9 points. B's line and its feature without
    // geometry give 2 points. So 5 line features are merged into 2 tracks with 11 points.
    EXPECT_EQ(run(), trk("A", seg(pt(0, 0) + pt(1, 1)) + seg(pt(2, 2) + pt(3, 3)) + seg(pt(4, 4) + pt(4, 5)) +
                                  seg(pt(7, 7) + pt(8, 8) + pt(9, 7))) +
                         trk("B", seg(pt(5, 5) + pt(6, 6))));
    EXPECT_EQ(m_summary.counts.tracks, 2);
    EXPECT_EQ(m_summary.counts.trackPoints, 11);
    EXPECT_EQ(m_summary.counts.tracksMerged, 5);
    EXPECT_EQ(m_reporter.texts(), (std::vector<std::string>{"5 tracks of net merged by their names into 2 tracks",
                                                            kCompleted}));

    // The reporter is reset so the second run's messages are checked on their own.
    m_reporter = {};
    m_options.limits.trackPoints = 5;
    // Nine points of A in pieces of at most five: no piece begins a
    // segment with a single point before its cut.
    EXPECT_EQ(run(), trk("A (1/2)", seg(pt(0, 0) + pt(1, 1)) + seg(pt(2, 2) + pt(3, 3))) +
                         trk("A (2/2)", seg(pt(4, 4) + pt(4, 5)) + seg(pt(7, 7) + pt(8, 8) + pt(9, 7))) +
                         trk("B", seg(pt(5, 5) + pt(6, 6))));
    EXPECT_EQ(m_summary.counts.tracksSplit, 1);
}

// More tracks than the receiver keeps: nothing replaces the earlier file
// unless the reporter agrees, and then with a warning.
TEST_F(ConversionTest, AFileBeyondTheReceiversLimitsIsWrittenOnlyWhenAgreed)
{
    add(make("w.gpkg", wkbPoint, "EPSG:4326", {{"POINT (1 2)", {"a"}}, {"POINT (3 4)", {"b"}}, {"POINT (5 6)", {"c"}}}),
        "NAME");
    add(make("l.gpkg", wkbLineString, "EPSG:4326", {{"LINESTRING (0 0, 1 1)", {"x"}}, {"LINESTRING (2 2, 3 3)", {"y"}}}),
        "NAME");
    // Three waypoints exceed the limit of 2, while 2 tracks are within the limit of 5; the
    // recording reporter declines to write by default.
    m_options.limits.waypoints = 2;
    m_options.limits.tracks = 5;
    test::writeFile(m_out / "gpx.gpx", test::emptyGpx());
    // The earlier file is left unchanged, and that is the content read back here, not new output.
    EXPECT_EQ(convert(), test::emptyGpx());
    EXPECT_FALSE(m_summary.completed);
    EXPECT_TRUE(m_summary.beyondLimits);
    EXPECT_EQ(m_reporter.beyondLimits, std::vector<std::string>{"3 waypoints: the receiver keeps 2"});
    ASSERT_EQ(m_reporter.messages.size(), 1U);
    EXPECT_EQ(m_reporter.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(m_reporter.messages[0].text, "The GPX file holds more than the receiver keeps:\r\n3 waypoints: the "
                                           "receiver keeps 2\r\nNothing was written; " +
                                               (m_out / "gpx.gpx") + " was not changed.");
    EXPECT_EQ(test::folderEntries(m_out.path()), std::vector<std::string>{"gpx.gpx"});

    m_reporter = {};
    // Now the reporter agrees to write. With the track limit lowered to 1, both excesses are
    // listed in one warning, and the file is written.
    m_reporter.writeAnyway = true;
    m_options.limits.tracks = 1;
    const std::string gpx = convert();
    EXPECT_TRUE(m_summary.completed);
    EXPECT_EQ(m_summary.warnings, 1U);
    EXPECT_NE(gpx.find("<name>c</name>"), std::string::npos);
    EXPECT_EQ(m_reporter.texts(), (std::vector<std::string>{"The GPX file holds more than the receiver keeps and was "
                                                            "written anyway:\r\n3 waypoints: the receiver keeps 2\r\n"
                                                            "2 tracks: the receiver keeps 1",
                                                            kCompleted}));
}

TEST_F(ConversionTest, RemovesCollinearVerticesButKeepsEnds)
{
    // (1,1) lies on the run from (0,0) to (2,2), and the second (2,2) repeats the first. The bend
    // at (2,2) and both ends stay.
    add(make("l.gpkg", wkbLineString, "EPSG:4326", {{"LINESTRING (0 0, 1 1, 2 2, 2 2, 3 0)", {"x"}}}), "NAME");
    EXPECT_EQ(body(convert()), "<trk>\r\n<name>x</name>\r\n<trkseg>\r\n<trkpt lat='0' lon='0' ></trkpt>\r\n"
                               "<trkpt lat='2' lon='2' ></trkpt>\r\n<trkpt lat='0' lon='3' ></trkpt>\r\n"
                               "</trkseg>\r\n</trk>\r\n");
}

TEST_F(ConversionTest, NameTextFollowsFieldTypeAndRegionalSettings)
{
    const std::vector<FieldSpec> fields{
        {"text", OFTString},  {"small", OFTInteger, OFSTInt16}, {"big", OFTInteger64},
        {"single", OFTReal, OFSTFloat32}, {"double", OFTReal},  {"day", OFTDate},
        {"stamp", OFTDateTime}, {"blob", OFTBinary},
    };
    // The second feature is null in every field except the date-time, which has a time of
    // midnight.
    add(make("names.gpkg", wkbPoint, "EPSG:4326",
             {{"POINT (1 2)",
               {"A&B <1> Z\xC3\xBCrich \xE6\x9D\xB1", "-12", "9007199254740993", "0.1", "2.5", "2024-03-01",
                "2024-03-01 13:05:09", "00FF"}},
              {"POINT (1 2)", {std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                               std::nullopt, "2024-03-01 00:00:00", std::nullopt}}},
             fields),
        "text");
    // Markup characters are escaped. Real numbers use a decimal comma, and the float 0.1 is
    // written as "0,1", not as its longer double value. 9007199254740993 is 2^53 + 1, which a
    // double cannot hold, so it must come out exact. Dates are written day.month.year, and a
    // midnight time-stamp is written as its date alone. Null values give an empty name. A binary
    // field, an unknown field or an empty tag each give a fixed text instead.
    const std::vector<std::pair<std::string, std::vector<std::string>>> expected{
        {"text", {"A&amp;B &lt;1&gt; Z\xFCrich &#26481;", ""}},
        {"small", {"-12", ""}},
        {"big", {"9007199254740993", ""}},
        {"single", {"0,1", ""}},
        {"double", {"2,5", ""}},
        {"day", {"01.03.2024", ""}},
        {"stamp", {"01.03.2024 13:05:09", "01.03.2024"}},
        {"blob", {"Field type not compatible", "Field type not compatible"}},
        {"no such field", {"not available", "not available"}},
        {"", {"not available", "not available"}},
    };
    for (const auto& [tag, names] : expected) {
        // Only the tag of row 0 changes between runs; the data and the rest of the list stay the
        // same.
        m_list.StoreTagChoice(0, tag);
        EXPECT_EQ(body(convert()), wpt("2", "1", names[0]) + wpt("2", "1", names[1])) << tag;
    }
    // A time of day (GeoPackage has no such type; GeoJSON finds it in text).
    m_list.ClearFeatureClassList();
    add(make("clock.geojson", wkbPoint, "EPSG:4326", {{"POINT (1 2)", {"07:08:09"}}}, {{"clock", OFTTime}}), "clock");
    // The check on the field type makes sure the OFTTime path is really exercised, rather than the
    // value being read as text.
    ASSERT_EQ(m_list.row(0).featureClass->FieldAt(0).ogrType, OFTTime);
    EXPECT_EQ(body(convert()), wpt("2", "1", "07:08:09"));
}

TEST_F(ConversionTest, ClassWithoutProjectionIsReportedAndLeftOut)
{
    // With no spatial reference, the shapefile is written without projection information.
    add(make("noprj.shp", wkbPoint, "", {{"POINT (1 2)", {"x"}}}), "NAME");
    test::createDataset("OpenFileGDB", m_data / "w.gdb",
                        {{"wells", wkbPoint, "", {{"NAME", OFTString}}, {{"POINT (1 2)", {"y"}}}, {"LAYER_ALIAS=Wells"}}});
    // The message names this class by its layer alias "Wells", not by its layer name "wells".
    add(m_data / "w.gdb/wells", "NAME");
    add(make("ok.shp", wkbPoint, "EPSG:4326", {{"POINT (1 2)", {"z"}}}), "NAME");
    // Both classes without a projection are skipped with a warning each, and the run still
    // completes with the third.
    EXPECT_EQ(body(convert()), wpt("2", "1", "z"));
    const std::string m1 = "Projection information is missing. Please define the projection of the input featureclass: ";
    EXPECT_EQ(m_reporter.texts(),
              (std::vector<std::string>{m1 + "noprj.\r\nThis featureclass was not included in the GPX file",
                                        m1 + "Wells.\r\nThis featureclass was not included in the GPX file",
                                        kCompleted}));
    EXPECT_EQ(m_summary.warnings, 2u);
}

TEST_F(ConversionTest, UnsupportedShapeTypeIsReportedOnce)
{
    add(make("mp.shp", wkbMultiPoint, "EPSG:4326", {{"MULTIPOINT ((1 2), (3 4))", {"a"}}, {"MULTIPOINT ((1 2))", {"b"}}}),
        "NAME");
    // Two features have the same unsupported type, and one message covers both.
    EXPECT_EQ(convert(), test::emptyGpx());
    EXPECT_EQ(m_reporter.texts(),
              (std::vector<std::string>{"Feature type not supported, shape type 2", kCompleted}));
}

TEST_F(ConversionTest, EmptyFeatureClassWritesAndSaysNothing)
{
    // No feature reaches projection, so the missing spatial reference is never looked at.
    add(make("empty.shp", wkbPoint, "", {}), "NAME"); // not even the missing projection is noticed
    EXPECT_EQ(convert(), test::emptyGpx());
    EXPECT_EQ(m_reporter.texts(), std::vector<std::string>{kCompleted});
}

TEST_F(ConversionTest, MixedGeometryGoesFeatureByFeature)
{
    add(make("mixed.geojson", wkbUnknown, "EPSG:4326",
             {{"LINESTRING (0 0, 1 0)", {"line"}},
              {"POINT (5 6)", {"point"}},
              {"MULTIPOINT ((1 1), (2 2))", {"multi"}},
              {"POLYGON ((0 0, 1 0, 1 1, 0 0))", {"poly"}},
              {"", {"none"}},
              {"MULTIPOINT ((3 3))", {"multi2"}}}),
        "NAME");
    const std::string b = body(convert());
    // The only point is written first, since waypoints precede tracks, even though it is the
    // second feature.
    EXPECT_EQ(b.find(wpt("6", "5", "point")), 0u) << b;
    EXPECT_LT(b.find("<name>line</name>"), b.find("<name>poly</name>"));
    EXPECT_EQ(b.find("multi"), std::string::npos);
    EXPECT_EQ(b.find("none"), std::string::npos);
    // Only the two multipoint features are counted as left out. The feature without geometry
    // yields nothing and is not counted, because in a class of unknown type it has no kind.
    EXPECT_EQ(m_reporter.texts(),
              (std::vector<std::string>{"Feature type not supported, shape type 2\r\n2 features of mixed left out",
                                        kCompleted}));
}

TEST_F(ConversionTest, FeaturesWithoutGeometry)
{
    add(make("p.gpkg", wkbPoint, "EPSG:4326", {{"", {"null"}}, {"POINT EMPTY", {"empty"}}, {"POINT (1 2)", {"ok"}}}),
        "NAME");
    add(make("l.gpkg", wkbLineString, "EPSG:4326", {{"", {"null"}}, {"LINESTRING EMPTY", {"empty"}}}), "NAME");
    // In a point class, a null or empty point is skipped without a message. In a line class, a
    // null or empty line still gives a track holding only its name.
    EXPECT_EQ(body(convert()), wpt("2", "1", "ok") + "<trk>\r\n<name>null</name>\r\n</trk>\r\n" +
                                   "<trk>\r\n<name>empty</name>\r\n</trk>\r\n");
    EXPECT_EQ(m_reporter.texts(), std::vector<std::string>{kCompleted});
}

TEST_F(ConversionTest, PointsThatCannotBeProjectedAreLeftOutAndReportedOnce)
{
    // A geographic system on metre data: results far off the globe.
    add(make("bad.shp", wkbLineString, "EPSG:4326",
             {{"LINESTRING (10 20, 500000 5000000, 600000 5000000)", {"a"}}, {"LINESTRING (11 21, 12 23)", {"b"}}}),
        "NAME");
    // Line "a" keeps only (10, 20), since its other two vertices fall off the globe, and point "p"
    // is left out. That makes 3 points in all.
    add(make("badpts.shp", wkbPoint, "EPSG:4326", {{"POINT (500000 5000000)", {"p"}}, {"POINT (3 4)", {"q"}}}),
        "NAME");
    const std::string b = body(convert());
    EXPECT_EQ(b, wpt("4", "3", "q") +
                     "<trk>\r\n<name>a</name>\r\n<trkseg>\r\n<trkpt lat='20' lon='10' ></trkpt>\r\n</trkseg>\r\n"
                     "</trk>\r\n<trk>\r\n<name>b</name>\r\n<trkseg>\r\n<trkpt lat='21' lon='11' ></trkpt>\r\n"
                     "<trkpt lat='23' lon='12' ></trkpt>\r\n</trkseg>\r\n</trk>\r\n");
    const auto texts = m_reporter.texts();
    ASSERT_EQ(texts.size(), 3u);
    // The point class is reported before the line class, matching the waypoints-before-tracks
    // order, and each class gets one text.
    EXPECT_EQ(texts[0].rfind("Error occured while projecting point:\r\n", 0), 0u);
    EXPECT_NE(texts[0].find("1 point of badpts could not be projected"), std::string::npos) << texts[0];
    EXPECT_NE(texts[1].find("2 points of bad could not be projected"), std::string::npos) << texts[1];
    EXPECT_EQ(m_summary.counts.pointsLeftOut, 3);
}

TEST_F(ConversionTest, ClassWithoutTransformationIsReportedAndLeftOut)
{
    // A local engineering system has no path to WGS 84, so the whole class is left out with an
    // error text.
    add(make("site.gpkg", wkbPoint, "LOCAL_CS[\"Site grid\",UNIT[\"metre\",1]]", {{"POINT (1 2)", {"x"}}}), "NAME");
    EXPECT_EQ(convert(), test::emptyGpx());
    ASSERT_EQ(m_reporter.messages.size(), 2u);
    EXPECT_EQ(m_reporter.texts()[0].rfind("Error occured while projecting point:\r\n", 0), 0u);
    EXPECT_NE(m_reporter.texts()[0].find("Nothing of site was included"), std::string::npos);
}

TEST_F(ConversionTest, RecordsCutOffAreLeftOutAndCounted)
{
    std::vector<FeatureSpec> lines;
    for (int i = 0; i < 10; ++i)
        lines.push_back({"LINESTRING (" + std::to_string(i) + " 0, " + std::to_string(i) + " 1)", {"L" + std::to_string(i)}});
    const std::string shp = make("broken.shp", wkbLineString, "EPSG:4326", lines);
    // Each two-point line record takes 88 bytes: an 8-byte header plus 80 bytes of content.
    // Cutting 150 bytes removes all of L9 and 62 bytes of L8, while L7 stays whole.
    std::filesystem::resize_file(shp, std::filesystem::file_size(shp) - 150); // cuts the last records
    add(shp, "NAME");
    // A class that follows the damaged one is still read and written.
    add(make("after.shp", wkbLineString, "EPSG:4326", {{"LINESTRING (0 0, 1 1)", {"after"}}}), "NAME");
    const std::string b = body(convert());
    EXPECT_NE(b.find("<name>L7</name>"), std::string::npos);
    EXPECT_EQ(b.find("<name>L8</name>"), std::string::npos);
    EXPECT_EQ(b.find("<name>L9</name>"), std::string::npos);
    EXPECT_NE(b.find("<name>after</name>"), std::string::npos);
    const auto texts = m_reporter.texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].rfind("Error occured while reading feature:\r\n", 0), 0u) << texts[0];
    EXPECT_TRUE(texts[0].ends_with("\r\n2 features of broken could not be read and were left out of the GPX file"))
        << texts[0];
    EXPECT_EQ(texts[1], kCompleted);
}

TEST_F(ConversionTest, HasNoSixteenBitLimits)
{
    std::string wkt = "MULTILINESTRING (";
    // 33,000 paths of 2 points give 66,000 points, more than either a signed or unsigned 16-bit
    // count can hold.
    for (int i = 0; i < 33000; ++i)
        wkt += (i ? ",(" : "(") + std::to_string(i * 1e-4) + " 0, " + std::to_string(i * 1e-4) + " 1)";
    wkt += ")";
    add(make("many.gpkg", wkbMultiLineString, "EPSG:4326", {{wkt, {"many"}}}), "NAME");
    convert();
    EXPECT_EQ(m_summary.counts.trackPoints, 66000);
}

TEST_F(ConversionTest, FailureToWriteLeavesTheEarlierFileAndNoTemporary)
{
    add(make("p.shp", wkbPoint, "EPSG:4326", {{"POINT (1 2)", {"p"}}}), "NAME");
    // A folder named gpx.gpx is in the way.
    std::filesystem::create_directory(m_out / "gpx.gpx");
    const auto s = runConversionCommand(m_out.path(), m_list.conversionInputs(), m_options, m_reporter);
    EXPECT_FALSE(s.completed);
    ASSERT_EQ(m_reporter.messages.size(), 1u);
    EXPECT_EQ(m_reporter.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(m_reporter.messages[0].text,
              "Cannot write " + (m_out / "gpx.gpx") + ": Is a directory\r\nThe GPX file was not written.");
    EXPECT_EQ(test::folderEntries(m_out.path()), std::vector<std::string>{"gpx.gpx"});
}

TEST_F(ConversionTest, CancelKeepsTheEarlierFile)
{
    std::vector<FeatureSpec> points(10000, FeatureSpec{"POINT (1 2)", {"p"}});
    add(make("many.gpkg", wkbPoint, "EPSG:4326", points), "NAME");
    test::writeFile(m_out / "gpx.gpx", "earlier");
    // The reporter asks to cancel once it has been called the given number of times, well before
    // 10,000 points are done.
    m_reporter.cancelAfter = 1;
    const auto s = runConversionCommand(m_out.path(), m_list.conversionInputs(), m_options, m_reporter);
    EXPECT_TRUE(s.cancelled);
    EXPECT_FALSE(s.completed);
    EXPECT_EQ(test::readFile(m_out / "gpx.gpx"), "earlier");
    EXPECT_EQ(test::folderEntries(m_out.path()), std::vector<std::string>{"gpx.gpx"});
    EXPECT_EQ(m_reporter.texts(),
              std::vector<std::string>{"Conversion cancelled. " + (m_out / "gpx.gpx") + " was not changed."});
}

TEST_F(ConversionTest, ProgressFollowsVerticesInAFewHugeFeatures)
{
    // Four lines of 100,000 vertices each: the user hears of every one.
    std::string wkt = "LINESTRING (";
    for (int i = 0; i < 100000; ++i)
        wkt += (i ? "," : "") + std::to_string(i * 1e-5) + " 0";
    wkt += ")";
    add(make("huge.gpkg", wkbLineString, "EPSG:4326", std::vector<FeatureSpec>(4, FeatureSpec{wkt, {"h"}})), "NAME");
    add(make("p.shp", wkbPoint, "EPSG:4326", {{"POINT (1 2)", {"p"}}}), "NAME");
    convert();
    EXPECT_TRUE(m_summary.completed);
    EXPECT_GE(m_reporter.progressCalls, 4);
    EXPECT_EQ(m_reporter.last.featuresTotal, 5);
    EXPECT_EQ(m_reporter.last.featuresDone, 5);
    // The 400,000 vertices of the four lines plus the single point give 400,001; at least 4
    // progress calls mean every huge line was heard of.
    EXPECT_EQ(m_reporter.last.verticesDone, 400001);
}

std::size_t occurrences(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    // Matches are counted without overlap, because the search resumes after the whole match.
    for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += what.size())
        ++n;
    return n;
}

// The segments of a track, each from <trkseg> to </trkseg>.
std::vector<std::string> segmentsOf(const std::string& track)
{
    std::vector<std::string> out;
    for (std::size_t at = 0; (at = track.find("<trkseg>", at)) != std::string::npos;) {
        const std::size_t end = track.find("</trkseg>", at);
        // The segment text runs from "<trkseg>" up to, but not including, "</trkseg>".
        out.push_back(track.substr(at, end - at));
        at = end;
    }
    return out;
}

TEST_F(ConversionTest, LongTrackIsWrittenInChunksAsItsPartsAloneWouldBe)
{
    // A track of more than 65,536 vertices goes to the file in chunks of
    // its parts, converted on both threads. Each of its parts must come out
    // as the same part does in a track of its own: points that cannot be
    // projected at the edges of chunks, elevations, the track-point limit.
    std::uint32_t seed = 12345;
    // A fixed-seed linear congruential generator makes every run identical, and dividing by 2^32
    // gives values in [0, 1).
    const auto random = [&seed] { return (seed = seed * 1664525u + 1013904223u) / 4294967296.0; };
    const auto walk = [&](std::size_t n, std::vector<std::size_t> offGlobe) {
        std::string wkt = "(";
        double x = 10, y = 45;
        for (std::size_t i = 0; i < n; ++i) {
            x += 1e-4 + random() * 1e-4;
            y += (random() - 0.5) * 2e-4;
            const bool off = std::find(offGlobe.begin(), offGlobe.end(), i) != offGlobe.end();
            // An off-globe vertex gets a latitude of 500. The third coordinate, i/4, is the
            // elevation that is written when enabled.
            wkt += (i ? "," : "") + std::to_string(x) + " " + std::to_string(off ? 500 : y) + " " +
                   std::to_string(static_cast<double>(i) / 4);
        }
        return wkt + ")";
    };
    // Indices 4095, 4096 and 8191 sit on either side of the multiples of 4096, and 0 and 29999 are
    // the ends of the parts. "long" joins both walks into 70,000 vertices, which is above 65,536,
    // while "a" and "b" repeat its parts as separate tracks.
    const std::string a = walk(40000, {0, 4095, 4096, 8191, 20000}), b = walk(30000, {29999});
    add(make("lines.gpkg", wkbMultiLineString25D, "EPSG:4326",
             {{"MULTILINESTRING Z (" + a + "," + b + ")", {"long"}},
              {"MULTILINESTRING Z (" + a + ")", {"a"}},
              {"MULTILINESTRING Z (" + b + ")", {"b"}}}),
        "NAME");
    const struct {
        bool elevation;
        std::size_t maxTrackPoints;
    } cases[] = {{false, 0}, {true, 0}, {false, 5000}, {true, 5000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "elevation " << c.elevation << ", at most " << c.maxTrackPoints);
        m_options.elevation = c.elevation;
        m_options.maxTrackPoints = c.maxTrackPoints;
        m_reporter.messages.clear();
        const std::string out = body(convert());
        // second marks where track "a" begins. What lies before it is "long", and the two tracks
        // after it, "a" and "b", must hold the same two segments.
        const std::size_t second = out.find("<trk>", 1), third = out.find("<trk>", second + 1);
        const auto whole = segmentsOf(out.substr(0, second));
        const auto alone = segmentsOf(out.substr(second));
        ASSERT_EQ(whole.size(), 2u);
        ASSERT_EQ(alone.size(), 2u);
        // EXPECT_TRUE with == reports only the label on failure, instead of printing segments of
        // tens of thousands of points.
        EXPECT_TRUE(whole[0] == alone[0]) << "first part";
        EXPECT_TRUE(whole[1] == alone[1]) << "second part";
        EXPECT_EQ(out.find("lat='500'"), std::string::npos);
        EXPECT_EQ(whole[0].find("<ele>") != std::string::npos, c.elevation);
        if (c.maxTrackPoints > 0) {
            EXPECT_LE(occurrences(whole[0], "<trkpt"), c.maxTrackPoints);
        }
        EXPECT_LT(third, out.size());
        const auto texts = m_reporter.texts();
        // "long" loses 6 points and "a" and "b" lose 5 and 1, making 12. All of them are told in a
        // single message for the class.
        EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                                [](const std::string& t) {
                                    return t.find("12 points of lines could not be projected") != std::string::npos;
                                }),
                  1);
    }
}

TEST_F(ConversionTest, CancelReachesIntoOneLongFeature)
{
    std::string wkt = "LINESTRING (";
    for (int i = 0; i < 300000; ++i)
        wkt += (i ? "," : "") + std::to_string(i * 1e-5) + " " + std::to_string((i % 2) * 1e-3);
    wkt += ")";
    add(make("long.gpkg", wkbLineString, "EPSG:4326", {{wkt, {"long"}}}), "NAME");
    test::writeFile(m_out / "gpx.gpx", "earlier");
    m_reporter.cancelAfter = 1;
    const auto s = runConversionCommand(m_out.path(), m_list.conversionInputs(), m_options, m_reporter);
    EXPECT_TRUE(s.cancelled);
    EXPECT_EQ(m_reporter.progressCalls, 2);
    // Progress was reported while the only feature was still being worked on, and the run was
    // cancelled inside it.
    EXPECT_EQ(m_reporter.last.featuresDone, 0); // the feature was not done when the user heard of it
    EXPECT_GT(m_reporter.last.verticesDone, 0);
    EXPECT_LT(m_reporter.last.verticesDone, 300000);
    EXPECT_EQ(test::readFile(m_out / "gpx.gpx"), "earlier");
}

// A shapefile of many records is read on both threads, each taking ranges
// of records on a dataset of its own. The same files in a zip archive are
// read in one go: the GPX file and the messages must be the same, with
// deleted and damaged records, points that cannot be projected, features
// without geometry and long tracks among the ranges and at their ends.
TEST_F(ConversionTest, ReadingRangesOfRecordsSideBySideGivesWhatReadingInOrderGives)
{
    std::vector<FeatureSpec> points;
    for (int i = 0; i < 6000; ++i) {
        // Indices 5, 1002, 1999, 2996, 3993, 4990 and 5987 (7 points) lie far off the globe.
        // Indices 3, 1016, 2029, 3042, 4055 and 5068 (6 points) have no geometry. None of them
        // coincide with the deleted records or the damaged one.
        const std::string xy = i % 997 == 5 ? "1e10 1e10" : std::to_string(500000 + i * 7) + " " + std::to_string(5000000 + i);
        points.push_back({i % 1013 == 3 ? "" : "POINT (" + xy + ")", {"p" + std::to_string(i)}});
    }
    std::vector<FeatureSpec> lines;
    for (int i = 0; i < 5000; ++i) {
        // Three lines of 70,000 vertices, at records 5, 2047 and 4999, fall inside ranges and at
        // the end of the file.
        const int vertices = i == 5 || i == 2047 || i == 4999 ? 70000 : 2 + i % 10;
        std::string wkt = "LINESTRING (";
        for (int v = 0; v < vertices; ++v)
            wkt += (v ? "," : "") + std::to_string(400000 + v * 3) + " " + std::to_string(5000000 + i * 10 + (v % 2) * 5);
        lines.push_back({wkt + ")", {"l" + std::to_string(i)}});
    }
    const std::string pts = make("pts.shp", wkbPoint, "EPSG:32632", points);
    const std::string lns = make("lns.shp", wkbLineString, "EPSG:32632", lines);
    for (const auto& [path, deleted] : {std::pair{pts, std::vector<GIntBig>{0, 1024, 1025, 2500, 5999}},
                                        std::pair{lns, std::vector<GIntBig>{1, 63, 64, 2048, 4998}}}) {
        // AUTO_REPACK=NO keeps the deleted records in the files, marked as deleted, so record
        // numbers stay the same.
        const char* const keep[] = {"AUTO_REPACK=NO", nullptr};
        UniqueDataset ds(GDALDataset::FromHandle(GDALOpenEx(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_UPDATE, nullptr, keep, nullptr)));
        ASSERT_TRUE(ds);
        for (GIntBig fid : deleted)
            ASSERT_EQ(ds->GetLayer(0)->DeleteFeature(fid), OGRERR_NONE);
    }
    // A record whose index entry points past the end of the file.
    for (const auto& [path, record] : {std::pair{pts, 3000}, std::pair{lns, 1200}}) {
        const std::string shx = path.substr(0, path.size() - 4) + ".shx";
        std::string index = test::readFile(shx);
        // The .shx file has a 100-byte header followed by 8 bytes for each record; the first 4
        // bytes of the entry are overwritten.
        const std::size_t at = 100 + static_cast<std::size_t>(record) * 8;
        index.replace(at, 4, "\x7f\xff\xff\xf0", 4);
        test::writeFile(shx, index);
    }
    const std::string zip = m_data / "same.zip";
    for (const std::string name : {"pts", "lns"})
        for (const char* ext : {".shp", ".shx", ".dbf", ".prj"}) {
            const std::string content = test::readFile(m_data / (name + ext));
            VSILFILE* f = VSIFOpenL(("/vsizip/" + zip + "/" + name + ext).c_str(), "wb");
            ASSERT_NE(f, nullptr);
            ASSERT_EQ(VSIFWriteL(content.data(), 1, content.size(), f), content.size());
            VSIFCloseL(f);
        }

    const auto run = [this](const std::string& folder, bool sideBySide) {
        m_list.ClearFeatureClassList();
        m_reporter.messages.clear();
        for (const std::string name : {"pts", "lns"}) {
            auto fc = OpenFeatureClassItem(folder + "/" + name + ".shp");
            // Plain files are read by record number across threads; the same files inside the zip
            // are read in order.
            EXPECT_EQ(FeatureCursor(fc).readsByRecordNumber(), sideBySide) << fc->ItemFullName();
            const std::string text = fc->ItemFullName();
            m_list.appendRow(std::move(fc), text, "NAME");
        }
        std::string gpx = convert();
        std::string messages;
        for (std::string text : m_reporter.texts()) {
            // The two runs open different paths, so the folder is replaced by "FOLDER" before
            // messages are compared.
            for (auto p = text.find(folder); p != std::string::npos; p = text.find(folder))
                text.replace(p, folder.size(), "FOLDER");
            messages += text + "\n";
        }
        return std::pair{gpx, messages};
    };
    const auto [sideBySide, toldSideBySide] = run(m_data.path(), true);
    const auto [inOrder, toldInOrder] = run(zip, false);
    EXPECT_EQ(toldSideBySide, toldInOrder);
    EXPECT_NE(toldInOrder.find("1 feature of pts could not be read"), std::string::npos) << toldInOrder;
    EXPECT_NE(toldInOrder.find("1 Point outside of projection domain\r\n7 points of pts could not be projected"),
              std::string::npos)
        << toldInOrder;
    ASSERT_EQ(sideBySide.size(), inOrder.size());
    EXPECT_TRUE(sideBySide == inOrder);
    // 6000 waypoints less 5 deleted, 1 damaged, 7 off the globe and 6 without geometry leave 5981.
    EXPECT_EQ(occurrences(inOrder, "<wpt "), 6000u - 5 - 1 - 7 - 6); // deleted, damaged, off the globe, without geometry
    // 5000 lines less 5 deleted and 1 damaged leave 4994.
    EXPECT_EQ(occurrences(inOrder, "<trk>"), 5000u - 5 - 1);
    EXPECT_NE(inOrder.find("<name>l4999</name>"), std::string::npos);
    EXPECT_NE(inOrder.find("<name>l2047</name>"), std::string::npos);
}

TEST_F(ConversionTest, ConvertsEveryKindOfSourceInOneFile)
{
    test::createDataset("OpenFileGDB", m_data / "city.gdb",
                        {{"rail", wkbLineString, "EPSG:2056", {{"NAME", OFTString}},
                          {{"LINESTRING (2600000 1200000, 2601000 1200000)", {"rail"}}}, {"FEATURE_DATASET=Transport"}}});
    // The catalog path includes the feature dataset "Transport" between the geodatabase and the
    // class.
    add(m_data / "city.gdb/Transport/rail", "NAME");
    add(make("poi.gpkg", wkbPoint, "EPSG:3857", {{"POINT (1000000 6000000)", {"poi"}}}), "NAME");
    add(make("uk.shp", wkbPoint, "EPSG:27700", {{"POINT (400000 300000)", {"uk"}}}), "NAME");
    add(make("w.geojson", wkbPoint, "EPSG:4326", {{"POINT (-122.4 37.8)", {"sf"}}}), "NAME");
    const std::string b = body(convert());
    EXPECT_EQ(b.substr(0, b.find("<trk>")),
              wpt("47.3537", "8.98315", "poi") + wpt("52.59779", "-2.00143", "uk") + wpt("37.8", "-122.4", "sf"));
    EXPECT_NE(b.find("<trkpt lat='46.95108' lon='7.43863' ></trkpt>"), std::string::npos) << b;
    EXPECT_EQ(m_reporter.texts(), std::vector<std::string>{kCompleted});
}

} // namespace
} // namespace fc2gpx
