/*
 * Checks Wgs84Projector, which converts arrays of coordinates in a source spatial reference, in
 * place, to longitude and latitude on WGS 84. ProjectInPlace returns how many points failed and
 * sets one flag per point; firstFailure keeps a description of the first failure. The tests
 * compare results against known positions and check that one batch equals projecting point by
 * point. They also check that a copy used on another thread gives identical bits, that points just
 * past the antimeridian or a pole are pulled onto it and points further out fail, and that
 * hasOnlyBallparkTransformation and the constructor react to datums without a known shift.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "gislayer/GisError.h"
#include "gislayer/GisRuntime.h"
#include "gislayer/Projection.h"

namespace fc2gpx {
namespace {

UniqueSpatialReference srsFrom(const char* text)
{
    InitializeGisRuntime();
    // srsFrom accepts anything SetFromUserInput takes: EPSG codes as well as WKT text.
    UniqueSpatialReference srs(new OGRSpatialReference());
    EXPECT_EQ(srs->SetFromUserInput(text), OGRERR_NONE) << text;
    return srs;
}

// Reference positions: for UTM and Web Mercator, the closed formulas; for
// the British and Swiss national grids, PROJ 9 with the EPSG
// transformations to WGS 84 (OSGB36 Helmert 1314, CH1903+ 1676).
struct ProjectionCase {
    // crs holds either an authority code or WKT; x and y are in the source system, and lon and lat
    // are the expected WGS 84 result.
    const char* crs;
    double x, y;
    double lon, lat;
};

TEST(Wgs84Projector, ProjectsIntoLongitudeAndLatitude)
{
    // The EPSG:4326 case passes x = 9.5 and y = 45.25 and expects them back unchanged, so the
    // projector must treat x as longitude whatever axis order the authority declares. A tolerance
    // of 1e-9 degrees is roughly a tenth of a millimetre on the ground.
    const ProjectionCase cases[] = {
        {"EPSG:4326", 9.5, 45.25, 9.5, 45.25}, // authority order is lat/lon: must not swap
        {"EPSG:32632", 500000, 5000000, 9.0, 45.153477183356},
        {"EPSG:3857", 1000000, 6000000, 8.98315284119521, 47.3537047024331},
        {"EPSG:27700", 400000, 300000, -2.00143311551089, 52.5977924308338},
        {"EPSG:2056", 2600000, 1200000, 7.43863242087181, 46.9510827718711},
        {kWgs84Wkt, -122.4, 37.8, -122.4, 37.8},
    };
    for (const auto& c : cases) {
        const auto srs = srsFrom(c.crs);
        Wgs84Projector p(*srs);
        double x = c.x, y = c.y;
        int ok = 0;
        // A return of 0 means no point in the batch failed.
        EXPECT_EQ(p.ProjectInPlace(&x, &y, 1, &ok), 0u) << c.crs;
        EXPECT_NEAR(x, c.lon, 1e-9) << c.crs;
        EXPECT_NEAR(y, c.lat, 1e-9) << c.crs;
    }
}

TEST(Wgs84Projector, WholePartEqualsPointByPoint)
{
    const auto srs = srsFrom("EPSG:27700");
    std::vector<double> xs, ys;
    for (int i = 0; i < 50; ++i) {
        // 50 points spread about 450 km east and 850 km north across the British grid, so the
        // batch covers a large area rather than a single spot.
        xs.push_back(100000 + i * 9000.5);
        ys.push_back(50000 + i * 17000.25);
    }
    std::vector<double> bx = xs, by = ys;
    std::vector<int> ok(xs.size());
    Wgs84Projector batch(*srs);
    ASSERT_EQ(batch.ProjectInPlace(bx.data(), by.data(), bx.size(), ok.data()), 0u);
    for (std::size_t i = 0; i < xs.size(); ++i) {
        // A fresh projector for each point ensures no state carried over from earlier points could
        // explain a match.
        Wgs84Projector single(*srs);
        double x = xs[i], y = ys[i];
        int one = 0;
        single.ProjectInPlace(&x, &y, 1, &one);
        EXPECT_EQ(x, bx[i]) << i;
        EXPECT_EQ(y, by[i]) << i;
    }
}

TEST(Wgs84Projector, CopyForAnotherThreadGivesTheSameResults)
{
    // Datum shifts by parameters (British, Swiss grid), none (UTM, Web
    // Mercator), and none needed (geographic): the copy projects on a
    // thread of its own, bit for bit as the projector it was copied from.
    const ProjectionCase origins[] = {
        {"EPSG:32632", 400000, 5000000, 0, 0}, {"EPSG:3857", 1000000, 6000000, 0, 0},
        {"EPSG:27700", 300000, 200000, 0, 0},  {"EPSG:2056", 2500000, 1100000, 0, 0},
        {kWgs84Wkt, -170, -80, 0, 0},
    };
    // Only the source system and the starting position are used; the expected positions are left
    // at zero.
    for (const auto& [crs, x0, y0, unusedLon, unusedLat] : origins) {
        const auto srs = srsFrom(crs);
        // The step is 0.85 degrees for a geographic source and 1234.5 metres otherwise. Over 200
        // points, the geographic case runs from (-170, -80) to about (-0.85, 46.9).
        const double step = srs->IsGeographic() ? 0.85 : 1234.5;
        std::vector<double> xs, ys;
        for (int i = 0; i < 200; ++i) {
            xs.push_back(x0 + i * step);
            ys.push_back(y0 + i * step * 0.75);
        }
        Wgs84Projector original(*srs);
        std::vector<double> ox = xs, oy = ys, cx = xs, cy = ys;
        std::vector<int> okOriginal(xs.size()), okCopy(xs.size());
        original.ProjectInPlace(ox.data(), oy.data(), ox.size(), okOriginal.data());
        Wgs84Projector copy(original);
        // The copy is made after the original has already projected, and it is used only on the
        // new thread; join waits for it before the results are compared.
        std::thread([&] { copy.ProjectInPlace(cx.data(), cy.data(), cx.size(), okCopy.data()); }).join();
        EXPECT_EQ(okCopy, okOriginal) << crs;
        for (std::size_t i = 0; i < xs.size(); ++i) {
            // memcmp compares the raw bytes, so results such as NaN, which never compare equal
            // with ==, must also match bit for bit.
            ASSERT_EQ(std::memcmp(&cx[i], &ox[i], sizeof(double)), 0) << crs << " point " << i;
            ASSERT_EQ(std::memcmp(&cy[i], &oy[i], sizeof(double)), 0) << crs << " point " << i;
        }
    }
}

TEST(Wgs84Projector, FlagsPointsThatCannotBeProjectedOrLieOffTheGlobe)
{
    // Metre coordinates under a geographic system: far outside -180..180.
    const auto geographic = srsFrom("EPSG:4326");
    Wgs84Projector p(*geographic);
    // Four points: metres read as degrees, a valid position, a NaN, and a latitude of 95.
    double x[] = {500000, 10, std::nan(""), 10};
    double y[] = {5000000, 20, 0, 95};
    int ok[4] = {};
    // Three of the four fail; only (10, 20) projects, as the flags below show one by one.
    EXPECT_EQ(p.ProjectInPlace(x, y, 4, ok), 3u);
    EXPECT_EQ(ok[0], 0);
    EXPECT_EQ(ok[1], 1);
    EXPECT_EQ(ok[2], 0);
    EXPECT_EQ(ok[3], 0);
    EXPECT_FALSE(p.firstFailure().empty());
}

TEST(Wgs84Projector, PositionsJustPastTheAntimeridianOrAPoleLieOnIt)
{
    // World datasets hold such values; half the written precision beyond a
    // limit is still on the globe, anything further is not.
    struct Case {
        double x, y;
        bool onGlobe;
        double lon, lat;
    };
    // Overshoots of up to about 0.000005 degrees are pulled exactly onto 180 or 90, as in
    // 180.000004 and 90.000005. 180.00001 and -90.00001 lie further out and fail. A longitude
    // inside the range, such as -179.999999, is kept as it is.
    const Case cases[] = {
        {180.00000000000006, 10, true, 180, 10},
        {-180.00000000000006, -10, true, -180, -10},
        {12, 90.0000000001, true, 12, 90},
        {-179.999999, -90.000004, true, -179.999999, -90},
        {180.000004, 90.000005, true, 180, 90},
        {180.00001, 0, false},
        {0, -90.00001, false},
        {180, 90, true, 180, 90},
    };
    const auto geographic = srsFrom("EPSG:4326");
    Wgs84Projector p(*geographic);
    for (const auto& c : cases) {
        double x = c.x, y = c.y;
        // ok starts at -1, so a flag left unset would show up as neither 0 nor 1.
        int ok = -1;
        EXPECT_EQ(p.ProjectInPlace(&x, &y, 1, &ok), c.onGlobe ? 0u : 1u) << c.x << " " << c.y;
        EXPECT_EQ(ok != 0, c.onGlobe) << c.x << " " << c.y;
        if (c.onGlobe) {
            EXPECT_EQ(x, c.lon) << c.x;
            EXPECT_EQ(y, c.lat) << c.y;
        }
    }
    // The edge of a Web Mercator world map.
    const auto mercator = srsFrom("EPSG:3857");
    Wgs84Projector m(*mercator);
    // Plus and minus 20037508.342789244 metres are the Web Mercator x limits, and they must map to
    // exactly 180 and -180 degrees rather than to a value just beyond.
    double x[] = {20037508.342789244, -20037508.342789244}, y[] = {0, 0};
    int ok[2] = {};
    EXPECT_EQ(m.ProjectInPlace(x, y, 2, ok), 0u);
    EXPECT_EQ(x[0], 180.0);
    EXPECT_EQ(x[1], -180.0);
}

TEST(Wgs84Projector, TellsWhenOnlyABallparkDatumShiftIsKnown)
{
    struct Case {
        const char* crs;
        bool ballpark;
    };
    const Case cases[] = {
        {"EPSG:4326", false},
        {"EPSG:32632", false},
        {"EPSG:2056", false},  // CH1903+: published parameters
        {"EPSG:27700", false}, // OSGB 1936: published parameters
        // A datum nobody published a shift for.
        {"GEOGCS[\"Island grid\",DATUM[\"Island_datum_1911\",SPHEROID[\"Bessel 1841\",6377397.155,299.1528128]],"
         "PRIMEM[\"Greenwich\",0],UNIT[\"degree\",0.0174532925199433]]",
         true},
        // WGS 84's ellipsoid does not make WGS 84's datum.
        {"PROJCS[\"Island grid 2000\",GEOGCS[\"Island 2000\",DATUM[\"Island_datum_2000\",SPHEROID[\"WGS 84\",6378137,"
         "298.257223563]],PRIMEM[\"Greenwich\",0],UNIT[\"degree\",0.0174532925199433]],PROJECTION[\"Transverse_Mercator\"],"
         "PARAMETER[\"latitude_of_origin\",0],PARAMETER[\"central_meridian\",9],PARAMETER[\"scale_factor\",0.9996],"
         "PARAMETER[\"false_easting\",500000],PARAMETER[\"false_northing\",0],UNIT[\"metre\",1]]",
         true},
    };
    // Systems whose datum has published shift parameters, or that are WGS 84 itself, are not
    // ballpark. The two made-up datums are, even the one that uses WGS 84's ellipsoid.
    for (const auto& c : cases)
        EXPECT_EQ(hasOnlyBallparkTransformation(*srsFrom(c.crs)), c.ballpark) << c.crs;
}

TEST(Wgs84Projector, RefusesASystemWithoutAWayToWgs84)
{
    const auto engineering = srsFrom("LOCAL_CS[\"Site grid\",UNIT[\"metre\",1]]");
    // A local engineering system has no datum at all, so construction throws GisError rather than
    // producing a projector that cannot work.
    EXPECT_THROW(Wgs84Projector{*engineering}, GisError);
}

} // namespace
} // namespace fc2gpx
