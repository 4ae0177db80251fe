/*
 * Checks what one in-memory OGR feature becomes as GPX text and counts in each conversion pass.
 * The fixture owns a one-field definition with a string NAME field, a WGS84 reference and the
 * rules; m_rules points at m_options and m_field. convert() builds a feature from WKT and a name,
 * then runs a fresh FeatureToGpx built from the current m_rules. Because of that, a test sets
 * m_rules.step (pass, mixed, routes) or the name settings before each call, and the change takes
 * effect at once. Expected text has CRLF line ends, apostrophe-quoted attributes and latitude
 * before longitude.
 */
#include <gtest/gtest.h>

#include <memory>

#include <ogr_feature.h>
#include <ogr_geometry.h>

#include "gislayer/GisError.h"
#include "gislayer/Projection.h"
#include "gpxexport/FeatureToGpx.h"
#include "support/RecordingReporter.h"

namespace fc2gpx {
namespace {

// Features in memory, converted one at a time: no files, no threads.
class FeatureToGpxTest : public ::testing::Test {
protected:
    FeatureToGpxTest() : m_defn(new OGRFeatureDefn("t")), m_wgs84(SpatialReferenceFromText(kWgs84Wkt))
    {
        // OGRFeatureDefn is reference counted, and each OGRFeature releases its definition when
        // destroyed. Holding one reference here keeps the definition alive across the features
        // made in convert(). The destructor drops that reference.
        m_defn->Reference();
        OGRFieldDefn name("NAME", OFTString);
        m_defn->AddFieldDefn(&name);
        m_options.regional = std::make_shared<test::CommaRegionalSettings>();
        // The rules keep pointers to m_options and m_field, so these members must outlive every
        // converter made from m_rules.
        m_rules.options = &m_options;
        // Index 0 is the NAME field added above, the only field of the definition.
        m_rules.nameIndex = 0;
        m_rules.nameField = &m_field;
    }
    ~FeatureToGpxTest() override { m_defn->Release(); }

    FeatureResult convert(const char* wkt, const char* name = "n")
    {
        OGRFeature feature(m_defn);
        feature.SetField(0, name);
        // An empty WKT string means a feature with no geometry at all, which differs from an EMPTY
        // geometry.
        if (*wkt) {
            OGRGeometry* g = nullptr;
            // A parse failure is reported with the WKT, but the feature is still converted,
            // without geometry.
            EXPECT_EQ(OGRGeometryFactory::createFromWkt(wkt, nullptr, &g), OGRERR_NONE) << wkt;
            // The feature takes ownership of the parsed geometry.
            feature.SetGeometryDirectly(g);
        }
        FeatureToGpx converter(m_rules, *m_wgs84);
        FeatureResult r;
        converter.convert(feature, r);
        return r;
    }

    OGRFeatureDefn* m_defn;
    UniqueSpatialReference m_wgs84;
    // Starts as the string NAME field; tests overwrite it in place, so the rules pointer stays
    // valid.
    Field m_field{"NAME", kFieldString, OFTString};
    GpxOptions m_options;
    FeatureRules m_rules;
};

// Each row gives the pass, whether the class is mixed, the WKT, the expected text, the unsupported
// shape code (-1 for none) and the counts. For example, the line row expects one track with two
// track points.
TEST_F(FeatureToGpxTest, WhatEachGeometryGivesInEachPass)
{
    constexpr auto W = ConversionPass::Waypoints;
    constexpr auto T = ConversionPass::Tracks;
    // Track of LINESTRING (1 2, 3 4): each x becomes lon and each y becomes lat, so the first
    // point is lat 2, lon 1.
    const std::string track2 = "<trk>\r\n<name>n</name>\r\n<trkseg>\r\n<trkpt lat='2' lon='1' ></trkpt>\r\n"
                               "<trkpt lat='4' lon='3' ></trkpt>\r\n</trkseg>\r\n</trk>\r\n";
    struct Case {
        ConversionPass pass;
        bool mixed;
        const char* wkt;
        std::string text;
        int unsupported;
        ConversionCounts counts;
    };
    const Case cases[] = {
        {W, false, "POINT (1 2)", "<wpt lat='2' lon='1' >\r\n<name>n</name>\r\n</wpt>\r\n", -1, {1, 0, 0, 0}},
        {W, false, "", "", -1, {}},
        {W, false, "POINT EMPTY", "", -1, {}},
        {W, false, "MULTIPOINT ((1 2))", "", kShapeMultipoint, {}},
        {W, true, "LINESTRING (1 2, 3 4)", "", -1, {}}, // its track comes in the other pass
        {W, true, "MULTIPOINT ((1 2))", "", kShapeMultipoint, {}},
        {T, false, "LINESTRING (1 2, 3 4)", track2, -1, {0, 1, 2, 0}},
        {T, false, "MULTILINESTRING ((1 2, 3 4))", track2, -1, {0, 1, 2, 0}},
        {T, false, "POLYGON ((0 0, 1 0, 1 1, 0 0))",
         "<trk>\r\n<name>n</name>\r\n<trkseg>\r\n<trkpt lat='0' lon='0' ></trkpt>\r\n"
         "<trkpt lat='0' lon='1' ></trkpt>\r\n<trkpt lat='1' lon='1' ></trkpt>\r\n"
         "<trkpt lat='0' lon='0' ></trkpt>\r\n</trkseg>\r\n</trk>\r\n",
         -1, {0, 1, 4, 0}},
        {T, false, "", "<trk>\r\n<name>n</name>\r\n</trk>\r\n", -1, {0, 1, 0, 0}},
        {T, true, "", "", -1, {}},
        {T, true, "POINT (1 2)", "", -1, {}}, // its waypoint came in the other pass
        {T, false, "POINT (1 2)", "", kShapePoint, {}},
        {T, false, "CIRCULARSTRING (0 0, 1 1, 2 0)", "", -1, {0, 1, -1, 0}},
        {T, false, "LINESTRING (1 2, 500000 5000000, 3 4)", track2, -1, {0, 1, 2, 1}},
    };
    // The fixture and its converter rules are reused, so each row must set both pass and mixed.
    for (const Case& c : cases) {
        m_rules.step.pass = c.pass;
        m_rules.step.mixed = c.mixed;
        const FeatureResult r = convert(c.wkt);
        const std::string label = std::string(c.pass == W ? "waypoints " : "tracks ") +
                                  (c.mixed ? "mixed " : "") + c.wkt;
        // A trackPoints of -1 marks the arc row. Its exact text is not fixed; only its densified
        // point count is checked.
        if (c.counts.trackPoints >= 0) {
            EXPECT_EQ(r.counts.trackPoints, c.counts.trackPoints) << label;
            EXPECT_EQ(r.text, c.text) << label;
        } else {
            EXPECT_GT(r.counts.trackPoints, 3) << label; // an arc, as its linear approximation
        }
        EXPECT_EQ(r.unsupportedCode, c.unsupported) << label;
        EXPECT_EQ(r.counts.waypoints, c.counts.waypoints) << label;
        EXPECT_EQ(r.counts.tracks, c.counts.tracks) << label;
        EXPECT_EQ(r.counts.pointsLeftOut, c.counts.pointsLeftOut) << label;
        // A failure text is expected exactly when points were left out. In the row with 500000
        // 5000000, the middle point is dropped, the track keeps its two other points and
        // pointsLeftOut is 1.
        EXPECT_EQ(r.failure.empty(), c.counts.pointsLeftOut == 0) << label;
        EXPECT_FALSE(r.error) << label;
    }
}

// Route output: each part of a multi-line becomes its own route. An EMPTY part still gives a named
// route with no points. A line with no points, or no geometry, counts as withoutGeometry and
// writes nothing.
TEST_F(FeatureToGpxTest, WhatEachGeometryGivesAsRoutes)
{
    constexpr auto R = ConversionPass::Routes;
    constexpr auto T = ConversionPass::Tracks;
    const std::string route12 = "<rte>\r\n<name>n</name>\r\n<rtept lat='2' lon='1' ></rtept>\r\n"
                                "<rtept lat='4' lon='3' ></rtept>\r\n</rte>\r\n";
    const std::string route56 = "<rte>\r\n<name>n</name>\r\n<rtept lat='6' lon='5' ></rtept>\r\n"
                                "<rtept lat='8' lon='7' ></rtept>\r\n</rte>\r\n";
    const struct {
        ConversionPass pass;
        bool mixed;
        const char* wkt;
        std::string text;
        std::int64_t routes, routePoints, withoutGeometry;
        int unsupported = -1;
    } cases[] = {
        {R, false, "LINESTRING (1 2, 3 4)", route12, 1, 2, 0},
        {R, false, "MULTILINESTRING ((1 2, 3 4), (5 6, 7 8))", route12 + route56, 2, 4, 0},
        {R, false, "MULTILINESTRING ((1 2, 3 4), EMPTY)", route12 + "<rte>\r\n<name>n</name>\r\n</rte>\r\n", 2, 2, 0},
        {R, false, "LINESTRING EMPTY", "", 0, 0, 1},
        {R, false, "", "", 0, 0, 1},
        {R, false, "POINT (1 2)", "", 0, 0, 0, kShapePoint},
        {R, true, "", "", 0, 0, 0}, // counted in the waypoint pass
        {R, true, "POINT (1 2)", "", 0, 0, 0},
        {R, true, "POLYGON ((0 0, 1 0, 1 1, 0 0))", "", 0, 0, 0},
        {R, false, "CIRCULARSTRING (0 0, 1 1, 2 0)", "", 1, -1, 0},
        // The track pass leaves the lines of a mixed class to the route pass.
        {T, true, "LINESTRING (1 2, 3 4)", "", 0, 0, 0},
    };
    // Route output is switched on once for all rows, and no row expects tracks or track points.
    m_rules.step.routes = true;
    for (const auto& c : cases) {
        m_rules.step.pass = c.pass;
        m_rules.step.mixed = c.mixed;
        const FeatureResult r = convert(c.wkt);
        const std::string label = std::string(c.pass == R ? "routes " : "tracks ") + (c.mixed ? "mixed " : "") + c.wkt;
        // A routePoints of -1 marks the arc row, where only the point count and the start of the
        // text are checked.
        if (c.routePoints >= 0) {
            EXPECT_EQ(r.text, c.text) << label;
            EXPECT_EQ(r.counts.routePoints, c.routePoints) << label;
            EXPECT_EQ(r.counts.trackPoints, 0) << label;
        } else {
            EXPECT_GT(r.counts.routePoints, 3) << label; // an arc, as its linear approximation
            // rfind at position 0 is a prefix test: the text must begin with a named route and its
            // first route point.
            EXPECT_EQ(r.text.rfind("<rte>\r\n<name>n</name>\r\n<rtept", 0), 0U) << label;
        }
        EXPECT_EQ(r.counts.routes, c.routes) << label;
        EXPECT_EQ(r.counts.tracks, 0) << label;
        EXPECT_EQ(r.counts.withoutGeometry, c.withoutGeometry) << label;
        EXPECT_EQ(r.unsupportedCode, c.unsupported) << label;
        EXPECT_FALSE(r.error) << label;
    }
}

// The name line depends on the field. String values are XML-escaped, and an empty value gives an
// empty element. A binary field gives fixed text, and having no field at all gives "not
// available".
TEST_F(FeatureToGpxTest, NameLineByTheFieldAndItsType)
{
    m_rules.step.pass = ConversionPass::Waypoints;
    const struct {
        int index;
        Field field;
        bool hasField;
        const char* value;
        const char* nameLine;
    } cases[] = {
        {0, {"NAME", kFieldString, OFTString}, true, "A&B <c>", "<name>A&amp;B &lt;c&gt;</name>"},
        {0, {"NAME", kFieldString, OFTString}, true, "", "<name></name>"},
        {0, {"NAME", kFieldBinary, OFTBinary}, true, "x", "<name>Field type not compatible</name>"},
        {-1, {}, false, "x", "<name>not available</name>"},
    };
    for (const auto& c : cases) {
        // The case's field is copied into m_field because m_rules.nameField points at that member.
        m_field = c.field;
        m_rules.nameIndex = c.index;
        m_rules.nameField = c.hasField ? &m_field : nullptr;
        EXPECT_EQ(convert("POINT (1 2)", c.value).text,
                  std::string("<wpt lat='2' lon='1' >\r\n") + c.nameLine + "\r\n</wpt>\r\n")
            << c.value;
    }
}

// For a local coordinate system with no datum, the FeatureToGpx constructor throws GisError before
// any feature is converted.
TEST_F(FeatureToGpxTest, SourceWithoutTransformationIsRefused)
{
    const auto local = SpatialReferenceFromText("LOCAL_CS[\"Site grid\",UNIT[\"metre\",1]]");
    EXPECT_THROW(FeatureToGpx(m_rules, *local), GisError);
}

} // namespace
} // namespace fc2gpx
