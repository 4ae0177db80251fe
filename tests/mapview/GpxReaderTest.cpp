#include <gtest/gtest.h>

#include <filesystem>

#include "GpxReader.h"
#include "MapScene.h"
#include "featurelist/FeatureClassList.h"
#include "gislayer/Catalog.h"
#include "gpxexport/ConversionCommand.h"
#include "support/Fixtures.h"
#include "support/RecordingReporter.h"

namespace fc2gpx {
namespace {

const std::string kGpx11 = R"(<?xml version="1.0" encoding="UTF-8"?>
<gpx version="1.1" creator="x" xmlns="http://www.topografix.com/GPX/1/1">
  <metadata><name>not a waypoint</name></metadata>
  <wpt lat="47.5" lon="8.25"><ele>400</ele><name>Summit &amp; hut</name></wpt>
  <wpt lat="-33.9" lon="151.2"/>
  <rte><name>Route one</name><rtept lat="1" lon="2"><name>turn</name></rtept><rtept lat="1.5" lon="2.5"/></rte>
  <trk>
    <name>Tour</name>
    <extensions><name>ignored</name></extensions>
    <trkseg><trkpt lat="10" lon="20"><name>point name</name></trkpt><trkpt lat="10.1" lon="20.1"/></trkseg>
    <trkseg><trkpt lat="11" lon="21"/></trkseg>
  </trk>
</gpx>
)";

TEST(GpxReader, ReadsWaypointsRoutesAndTracksOfGpx11)
{
    const GpxContent c = readGpxText(kGpx11);
    EXPECT_EQ(c.version, "1.1");
    ASSERT_EQ(c.waypoints.size(), 2U);
    EXPECT_EQ(c.waypoints[0].position, (LonLat{8.25, 47.5}));
    EXPECT_EQ(c.waypoints[0].name, "Summit & hut");
    EXPECT_EQ(c.waypoints[1].name, "");
    ASSERT_EQ(c.routes.size(), 1U);
    EXPECT_EQ(c.routes[0].name, "Route one");
    EXPECT_EQ(c.routes[0].segments, (std::vector<std::vector<LonLat>>{{{2, 1}, {2.5, 1.5}}}));
    ASSERT_EQ(c.tracks.size(), 1U);
    EXPECT_EQ(c.tracks[0].name, "Tour");
    EXPECT_EQ(c.tracks[0].segments, (std::vector<std::vector<LonLat>>{{{20, 10}, {20.1, 10.1}}, {{21, 11}}}));
    EXPECT_EQ(c.pointsSkipped, 0);
}

TEST(GpxReader, DocumentsOfEveryKind)
{
    struct Case {
        const char* what;
        std::string text;
        std::size_t waypoints, tracks;
        std::int64_t skipped;
        std::string firstName;
    };
    const Case cases[] = {
        {"GPX 1.0, ISO-8859-1 with a character reference",
         "<?xml version='1.0' encoding='iso-8859-1'?>\r\n<gpx version='1.0' "
         "xmlns='http://www.topografix.com/GPX/1/0'><wpt lat='1' lon='2'><name>Z\xfcrich &#26481;</name></wpt></gpx>",
         1, 0, 0, "Z\xc3\xbcrich \xe6\x9d\xb1"},
        {"no namespace", "<gpx><trk><trkseg><trkpt lat='1' lon='2'/></trkseg></trk></gpx>", 0, 1, 0, ""},
        {"coordinates out of range or missing are skipped",
         "<gpx><wpt lat='91' lon='0'><name>bad</name></wpt><wpt lon='3'/><wpt lat='x' lon='1'/>"
         "<wpt lat=' 45.5 ' lon='-180'><name>good</name></wpt><wpt lat='1' lon='1e999'/></gpx>",
         1, 0, 4, "good"},
        {"an empty document", "<gpx version='1.0'/>", 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GpxContent got = readGpxText(c.text);
        EXPECT_EQ(got.waypoints.size(), c.waypoints);
        EXPECT_EQ(got.tracks.size(), c.tracks);
        EXPECT_EQ(got.pointsSkipped, c.skipped);
        if (!got.waypoints.empty()) {
            EXPECT_EQ(got.waypoints[0].name, c.firstName);
        }
    }
}

TEST(GpxReader, FaultsNameTheSourceAndTheReason)
{
    struct Case {
        const char* what;
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"another kind of document", "<kml><Placemark/></kml>", "doc.gpx, line 1: not a GPX document"},
        {"an empty element of another kind", "<kml/>", "doc.gpx, line 1: not a GPX document"},
        {"broken XML", "<gpx>\n<wpt lat='1' lon='2'>\n</gpx>", "doc.gpx, line 3: mismatched tag"},
        {"nothing at all", "", "doc.gpx, line 1: no element found"},
        {"cut off", "<gpx><trk><trkseg><trkpt lat='1' lon='2'/>", "doc.gpx, line 1: no element found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            readGpxText(c.text, "doc.gpx");
            ADD_FAILURE() << "no error";
        } catch (const GpxReadError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    try {
        readGpxFile("/nonexistent/folder/x.gpx");
        ADD_FAILURE() << "no error";
    } catch (const GpxReadError& e) {
        EXPECT_EQ(std::string(e.what()), "/nonexistent/folder/x.gpx: No such file or directory");
    }
}

TEST(GpxReader, ReadsBackWhatTheConversionWrote)
{
    test::TempDir dir;
    test::createDataset("GPKG", dir / "data.gpkg",
                        {{"poi", wkbPoint, "EPSG:4326", {{"NAME", OFTString}},
                          {{"POINT (8.54 47.37)", {"Z\xc3\xbcrich <HB>"}}, {"POINT (151.2093 -33.8688)", {"\xe6\x9d\xb1"}}}},
                         {"ferry", wkbMultiLineString, "EPSG:4326", {{"NAME", OFTString}},
                          {{"MULTILINESTRING ((178.4 -18.1, -179.9 -16.6), (1 1, 2 2))", {"Fiji ferry"}}}}});
    FeatureClassList list;
    for (const char* layer : {"/ferry", "/poi"})
        list.appendFeatureClass(OpenFeatureClassItem(dir / "data.gpkg" + layer), "NAME");
    test::RecordingReporter reporter;
    const auto summary = runConversionCommand(dir.path(), list.conversionInputs(), GpxOptions(), reporter);
    ASSERT_TRUE(summary.completed);
    ASSERT_EQ(test::gpxSchemaErrors(summary.outputPath), "");

    int calls = 0;
    GpxContent c = readGpxFile(summary.outputPath, [&](double share) {
        EXPECT_GE(share, 0);
        EXPECT_LE(share, 1);
        ++calls;
        return true;
    });
    EXPECT_GE(calls, 1);
    EXPECT_EQ(c.version, "1.0");
    ASSERT_EQ(c.waypoints.size(), 2U);
    EXPECT_EQ(c.waypoints[0].name, "Z\xc3\xbcrich <HB>");
    EXPECT_EQ(c.waypoints[0].position, (LonLat{8.54, 47.37}));
    EXPECT_EQ(c.waypoints[1].name, "\xe6\x9d\xb1");
    EXPECT_NEAR(c.waypoints[1].position.lon, 151.2093, 1e-9);
    ASSERT_EQ(c.tracks.size(), 1U);
    EXPECT_EQ(c.tracks[0].name, "Fiji ferry");
    EXPECT_EQ(c.tracks[0].segments,
              (std::vector<std::vector<LonLat>>{{{178.4, -18.1}, {-179.9, -16.6}}, {{1, 1}, {2, 2}}}));

    // Split back into its feature classes by what each of them gave.
    ASSERT_EQ(summary.inputCounts.size(), 2U);
    EXPECT_EQ(summary.inputCounts[0].waypoints, 0);
    EXPECT_EQ(summary.inputCounts[0].tracks, 1);
    EXPECT_EQ(summary.inputCounts[0].trackPoints, 4);
    EXPECT_EQ(summary.inputCounts[1].waypoints, 2);
    EXPECT_EQ(summary.inputCounts[1].tracks, 0);
    std::vector<ClassShare> shares;
    for (std::size_t i = 0; i < 2; ++i)
        shares.push_back({list.row(static_cast<int>(i)).text, summary.inputCounts[i].waypoints,
                          summary.inputCounts[i].tracks});
    const auto layers = layersByClass(c, shares);
    ASSERT_EQ(layers.size(), 2U);
    EXPECT_EQ(layers[0].name, list.row(0).text);
    ASSERT_EQ(layers[0].tracks.size(), 1U);
    EXPECT_EQ(layers[0].tracks[0].name, "Fiji ferry");
    EXPECT_TRUE(layers[0].waypoints.empty());
    ASSERT_EQ(layers[1].waypoints.size(), 2U);
    EXPECT_EQ(layers[1].waypoints[1].name, "\xe6\x9d\xb1");

    // Reading stops when asked to.
    EXPECT_THROW(readGpxFile(summary.outputPath, [](double) { return false; }), GpxReadCancelled);
}

} // namespace
} // namespace fc2gpx
