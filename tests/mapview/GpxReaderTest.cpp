/*
 * Tests that the GPX reader turns GPX text and files into waypoints, routes and tracks, with
 * positions given as longitude then latitude. It counts each point it drops for a bad coordinate,
 * and it refuses anything else with a GpxReadError whose message names the source, the line where
 * known, and the reason. readGpxText parses a string under an optional source name. readGpxFile
 * reads from disk and can take a progress callback that may cancel the read. The last test writes
 * a GPX file through the conversion command from a generated dataset, reads it back and splits it
 * into one layer per feature class with layersByClass.
 */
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

// Holds names that must not be taken as waypoint or track names: the metadata name, the route
// point name, the name inside the track extensions and the track point name. The entity in the
// first waypoint name must come out decoded.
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
    // The attributes give lat before lon, but LonLat lists longitude first, so lat 47.5, lon 8.25
    // becomes {8.25, 47.5}.
    EXPECT_EQ(c.waypoints[0].position, (LonLat{8.25, 47.5}));
    EXPECT_EQ(c.waypoints[0].name, "Summit & hut");
    // A waypoint without a name element is kept, with an empty name.
    EXPECT_EQ(c.waypoints[1].name, "");
    ASSERT_EQ(c.routes.size(), 1U);
    EXPECT_EQ(c.routes[0].name, "Route one");
    // Both route points form one segment, and the name of the first route point does not replace
    // the route name.
    EXPECT_EQ(c.routes[0].segments, (std::vector<std::vector<LonLat>>{{{2, 1}, {2.5, 1.5}}}));
    ASSERT_EQ(c.tracks.size(), 1U);
    EXPECT_EQ(c.tracks[0].name, "Tour");
    // Each trkseg becomes its own segment, so the track has two: two points, then one.
    EXPECT_EQ(c.tracks[0].segments, (std::vector<std::vector<LonLat>>{{{20, 10}, {20.1, 10.1}}, {{21, 11}}}));
    EXPECT_EQ(c.pointsSkipped, 0);
}

TEST(GpxReader, DocumentsOfEveryKind)
{
    // One document per case, with the waypoints and tracks it should yield, the count of points
    // dropped and the name expected for the first waypoint.
    struct Case {
        const char* what;
        std::string text;
        std::size_t waypoints, tracks;
        std::int64_t skipped;
        std::string firstName;
    };
    // In the first case the expected name is given as UTF-8 bytes, so the declared encoding and
    // the character reference must both be applied. In the third case four waypoints are dropped:
    // lat 91 is out of range, one has no lat, one has a lat that is not a number, and lon 1e999
    // overflows. Lat ' 45.5 ' with spaces, together with lon -180 on the limit, is kept.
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
        // The name is compared only when a waypoint was read; cases with none leave firstName
        // empty and never check it.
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
        {"nothing at all", "", "doc.gpx: the file is empty"},
        {"cut off", "<gpx><trk><trkseg><trkpt lat='1' lon='2'/>", "doc.gpx, line 1: no element found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            readGpxText(c.text, "doc.gpx");
            // Reaching this line means the text was accepted, which fails the case without ending
            // the loop.
            ADD_FAILURE() << "no error";
        } catch (const GpxReadError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    try {
        // A file that cannot be opened reports its path followed by the system's text for the
        // failure.
        readGpxFile("/nonexistent/folder/x.gpx");
        ADD_FAILURE() << "no error";
    } catch (const GpxReadError& e) {
        EXPECT_EQ(std::string(e.what()), "/nonexistent/folder/x.gpx: No such file or directory");
    }
}

// Files from anywhere: each is read or refused with a reason, and never
// brings the reader down.
TEST(GpxReader, HostileDocumentsAreReadOrRefusedWithAReason)
{
    // Root opening tag shared by several cases. It binds the prefix x to a second namespace, so
    // x:trk, x:wpt and the like are not GPX elements.
    const std::string gpx11 = "<gpx version='1.1' xmlns='http://www.topografix.com/GPX/1/1' xmlns:x='urn:other'>";
    std::string laughs = "<?xml version='1.0'?>\n<!DOCTYPE gpx [\n<!ENTITY l0 'ha'>\n";
    for (int i = 1; i < 10; ++i)
        laughs += "<!ENTITY l" + std::to_string(i) + " '" + [&] {
            std::string ten;
            for (int k = 0; k < 10; ++k)
                ten += "&l" + std::to_string(i - 1) + ";";
            return ten;
        }() + "'>\n";
    laughs += "]>\n<gpx><wpt lat='1' lon='2'><name>&l9;</name></wpt></gpx>";
    // Buries an x:trkseg 100,000 elements deep inside the track extensions. Only the GPX trkseg
    // after it may count, giving one track point.
    std::string nested = gpx11 + "<trk><name>deep</name><extensions>";
    for (int i = 0; i < 100000; ++i)
        nested += "<x:e>";
    nested += "<x:trkseg><x:trkpt lat='1' lon='1'/></x:trkseg>";
    for (int i = 0; i < 100000; ++i)
        nested += "</x:e>";
    nested += "</extensions><trkseg><trkpt lat='3' lon='4'/></trkseg></trk></gpx>";
    // A picture header followed by 4096 filler bytes from a fixed formula, so the case is the same
    // on every run.
    std::string binary = "\x89PNG\r\n\x1a\n"; // the start of a picture
    for (int i = 0; i < 4096; ++i)
        binary += static_cast<char>((i * 7919 + 13) % 256);

    // The zero defaults let a refused case give only its message.
    struct Case {
        const char* what;
        std::string text;
        std::string error; // the message; empty when the document is read
        std::size_t waypoints = 0, routePoints = 0, trackPoints = 0;
        std::int64_t skipped = 0;
    };
    // In the first case only the one GPX trkpt and the one GPX rtept outside extensions count; in
    // the second, only the outer wpt counts. Points of a second namespace, and GPX elements where
    // GPX does not place them, are passed over without being counted as skipped.
    const Case cases[] = {
        {"GPX structure of another namespace inside extensions",
         gpx11 + "<trk><name>T</name><extensions><x:trkseg><x:trkpt lat='5' lon='5'/></x:trkseg>"
                 "<x:trk><x:trkseg><x:trkpt lat='5' lon='5'/></x:trkseg></x:trk></extensions>"
                 "<trkseg><trkpt lat='1' lon='2'/></trkseg></trk>"
                 "<rte><extensions><x:rte><x:rtept lat='5' lon='5'/></x:rte></extensions><rtept lat='1' lon='2'/></rte>"
                 "<extensions><x:wpt lat='5' lon='5'/><x:rte><x:rtept lat='5' lon='5'/></x:rte></extensions></gpx>",
         "", 0, 1, 1},
        {"misplaced GPX elements of its own namespace",
         gpx11 + "<extensions><trk><trkseg><trkpt lat='5' lon='5'/></trkseg></trk><rte><rtept lat='5' lon='5'/></rte>"
                 "<trkseg><trkpt lat='5' lon='5'/></trkseg></extensions>"
                 "<wpt lat='1' lon='2'><rte><rtept lat='5' lon='5'/></rte><trkseg/><wpt lat='5' lon='5'/></wpt></gpx>",
         "", 1},
        {"GPX elements of another namespace at the top", gpx11 + "<x:wpt lat='5' lon='5'/><x:trk><x:trkseg>"
                                                                 "<x:trkpt lat='5' lon='5'/></x:trkseg></x:trk></gpx>",
         ""},
        {"a root of another namespace", "<x:gpx xmlns:x='urn:other'><x:wpt lat='1' lon='2'/></x:gpx>",
         "doc.gpx, line 1: not a GPX document"},
        {"entity expansion (billion laughs)", laughs,
         "doc.gpx, line 14: limit on input amplification factor (from DTD and entities) breached"},
        {"lat and lon not finite or too large",
         "<gpx><wpt lat='nan' lon='1'/><wpt lat='1' lon='NaN'/><wpt lat='inf' lon='1'/><wpt lat='-inf' lon='1'/>"
         "<wpt lat='1e308' lon='1'/><wpt lat='1' lon='-1e308'/><wpt lat='1' lon='1e309'/><wpt lat='infinity' lon='1'/>"
         "<trk><trkseg><trkpt lat='nan' lon='nan'/><trkpt lat='1' lon='2'/></trkseg></trk></gpx>",
         "", 0, 0, 1, 9},
        {"coordinates out of range",
         "<gpx><wpt lat='90.000001' lon='0'/><wpt lat='-91' lon='0'/><wpt lat='0' lon='180.5'/>"
         "<wpt lat='0' lon='-181'/><wpt lat='90' lon='-180'/><rte><rtept lat='0' lon='360'/></rte></gpx>",
         "", 1, 0, 0, 5},
        {"100,000 nested elements", nested, "", 0, 0, 1},
        {"100,000 unclosed elements", std::string(gpx11) + [] {
             std::string open;
             for (int i = 0; i < 100000; ++i)
                 open += "<x:e>";
             return open;
         }(),
         "doc.gpx, line 1: no element found"},
        {"nothing", "", "doc.gpx: the file is empty"},
        {"binary", binary, "doc.gpx: not a GPX document (line 1: not well-formed (invalid token))"},
    };
    // In the non-finite case all eight waypoints and the NaN track point are dropped, 9 in all,
    // leaving one track point. In the range case lat 90 with lon -180 is kept because the limits
    // are inclusive, and the other five, including the route point at lon 360, are dropped.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            const GpxContent got = readGpxText(c.text, "doc.gpx");
            // A case that was meant to fail but was read shows its expected message here, with
            // 'read' as the note.
            EXPECT_EQ(c.error, "") << "read";
            // Points are summed over all segments because the cases fix totals, not how the reader
            // groups points into segments.
            std::size_t routePoints = 0, trackPoints = 0;
            for (const auto& r : got.routes)
                for (const auto& s : r.segments)
                    routePoints += s.size();
            for (const auto& t : got.tracks)
                for (const auto& s : t.segments)
                    trackPoints += s.size();
            EXPECT_EQ(got.waypoints.size(), c.waypoints);
            EXPECT_EQ(routePoints, c.routePoints);
            EXPECT_EQ(trackPoints, c.trackPoints);
            EXPECT_EQ(got.pointsSkipped, c.skipped);
            for (const auto& w : got.waypoints) {
                // Every kept waypoint must lie within the coordinate range, whichever case
                // produced it.
                EXPECT_TRUE(w.position.lat >= -90 && w.position.lat <= 90) << w.position.lat;
                EXPECT_TRUE(w.position.lon >= -180 && w.position.lon <= 180) << w.position.lon;
            }
        } catch (const GpxReadError& e) {
            // A case meant to be read that throws fails here, since its expected message is empty.
            EXPECT_EQ(e.what(), c.error);
        }
    }

    // The same from files on disk.
    test::TempDir dir;
    // Files on disk must give the same reasons as text, with the file path in place of the source
    // name.
    test::writeFile(dir / "empty.gpx", "");
    test::writeFile(dir / "binary.gpx", binary);
    for (const auto& [name, message] : {std::pair<std::string, std::string>{"empty.gpx", ": the file is empty"},
                                        {"binary.gpx", ": not a GPX document (line 1: not well-formed (invalid token))"}}) {
        try {
            readGpxFile(dir / name);
            ADD_FAILURE() << name << " was read";
        } catch (const GpxReadError& e) {
            EXPECT_EQ(e.what(), dir / name + message);
        }
    }
}

TEST(GpxReader, ReadsBackWhatTheConversionWrote)
{
    test::TempDir dir;
    // A GeoPackage with a point layer of two named places and a multilinestring layer whose first
    // part crosses the antimeridian and whose second part does not.
    test::createDataset("GPKG", dir / "data.gpkg",
                        {{"poi", wkbPoint, "EPSG:4326", {{"NAME", OFTString}},
                          {{"POINT (8.54 47.37)", {"Z\xc3\xbcrich <HB>"}}, {"POINT (151.2093 -33.8688)", {"\xe6\x9d\xb1"}}}},
                         {"ferry", wkbMultiLineString, "EPSG:4326", {{"NAME", OFTString}},
                          {{"MULTILINESTRING ((178.4 -18.1, -179.9 -16.6), (1 1, 2 2))", {"Fiji ferry"}}}}});
    FeatureClassList list;
    // Lines are listed before points, so the list order differs from the order in which the GPX
    // file stores waypoints and tracks.
    for (const char* layer : {"/ferry", "/poi"})
        list.appendFeatureClass(OpenFeatureClassItem(dir / "data.gpkg" + layer), "NAME");
    test::RecordingReporter reporter;
    // The summary gives the path of the written file and the counts each list row contributed, in
    // list order.
    const auto summary = runConversionCommand(dir.path(), list.conversionInputs(), GpxOptions(), reporter);
    ASSERT_TRUE(summary.completed);
    ASSERT_EQ(test::gpxSchemaErrors(summary.outputPath), "");

    int calls = 0;
    // The callback must receive shares between 0 and 1 and be called at least once; returning true
    // lets reading go on.
    GpxContent c = readGpxFile(summary.outputPath, [&](double share) {
        EXPECT_GE(share, 0);
        EXPECT_LE(share, 1);
        ++calls;
        return true;
    });
    EXPECT_GE(calls, 1);
    // With default options the conversion writes GPX 1.0.
    EXPECT_EQ(c.version, "1.0");
    ASSERT_EQ(c.waypoints.size(), 2U);
    EXPECT_EQ(c.waypoints[0].name, "Z\xc3\xbcrich <HB>");
    EXPECT_EQ(c.waypoints[0].position, (LonLat{8.54, 47.37}));
    EXPECT_EQ(c.waypoints[1].name, "\xe6\x9d\xb1");
    EXPECT_NEAR(c.waypoints[1].position.lon, 151.2093, 1e-9);
    ASSERT_EQ(c.tracks.size(), 1U);
    EXPECT_EQ(c.tracks[0].name, "Fiji ferry");
    // Each part of the multilinestring becomes its own segment, and the crossing segment keeps
    // -179.9 as written, so reading does not split at the antimeridian.
    EXPECT_EQ(c.tracks[0].segments,
              (std::vector<std::vector<LonLat>>{{{178.4, -18.1}, {-179.9, -16.6}}, {{1, 1}, {2, 2}}}));

    // Split back into its feature classes by what each of them gave.
    ASSERT_EQ(summary.inputCounts.size(), 2U);
    EXPECT_EQ(summary.inputCounts[0].waypoints, 0);
    EXPECT_EQ(summary.inputCounts[0].tracks, 1);
    // Four track points, two from each part of the ferry line.
    EXPECT_EQ(summary.inputCounts[0].trackPoints, 4);
    EXPECT_EQ(summary.inputCounts[1].waypoints, 2);
    EXPECT_EQ(summary.inputCounts[1].tracks, 0);
    // Each share pairs a list row's text with the waypoints and tracks it produced. layersByClass
    // deals out the file's waypoints and tracks in that order, giving the ferry row the track and
    // the poi row both waypoints.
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
