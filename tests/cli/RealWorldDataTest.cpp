// Data as users download it: world maps, archives, multi-layer files,
// tables, layers without a usable coordinate system.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <sys/wait.h>

#include "support/CliRunner.h"
#include "support/Fixtures.h"

namespace fc2gpx {
namespace {

using test::CliRun;
using test::FieldSpec;
using test::runCli;

class RealWorldDataTest : public ::testing::Test {
protected:
    std::string at(const std::string& name) const { return m_dir / name; }
    std::string out() const { return m_dir / "out.gpx"; }

    // Converts into out.gpx; a written file must be schema-valid.
    CliRun convert(std::vector<std::string> args)
    {
        args.insert(args.begin(), {"-o", out()});
        CliRun r = runCli(args);
        if (r.status == 0 || r.status == 3) {
            EXPECT_EQ(test::gpxSchemaErrors(out()), "");
        }
        return r;
    }

    static std::size_t count(const std::string& text, const std::string& piece)
    {
        std::size_t n = 0;
        for (auto p = text.find(piece); p != std::string::npos; p = text.find(piece, p + 1))
            ++n;
        return n;
    }

    test::TempDir m_dir;
    const std::vector<FieldSpec> m_fields{{"NAME", OFTString}};
};

TEST_F(RealWorldDataTest, RingsOnTheAntimeridianAndAtThePoleStayWhole)
{
    test::writeFile(at("world.geojson"),
                    R"({"type":"FeatureCollection","features":[{"type":"Feature","properties":{"NAME":"Fiji"},)"
                    R"("geometry":{"type":"Polygon","coordinates":[[[178.5,-17],[180.00000000000006,-17],)"
                    R"([180.00000000000006,-16],[178.5,-16],[178.5,-17]]]}},)"
                    R"({"type":"Feature","properties":{"NAME":"Antarctica"},)"
                    R"("geometry":{"type":"Polygon","coordinates":[[[-180,-90.0000000001],[180,-90.0000000001],)"
                    R"([180,-84],[-180,-84],[-180,-90.0000000001]]]}}]})");
    const CliRun r = convert({at("world.geojson#NAME")});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string gpx = test::readFile(out());
    EXPECT_EQ(count(gpx, "<trkpt"), 10u) << gpx;
    EXPECT_EQ(count(gpx, "lon='180'"), 4u) << gpx;
    EXPECT_EQ(count(gpx, "lat='-90'"), 3u) << gpx;
    EXPECT_EQ(r.err.find("project"), std::string::npos) << r.err;
}

TEST_F(RealWorldDataTest, WithoutProjsDatabaseNothingIsConverted)
{
    test::createDataset("ESRI Shapefile", at("ch.shp"),
                        {{"ch", wkbPoint, "EPSG:2056", m_fields, {{"POINT (2600000 1200000)", {"Bern"}}}}});
    std::filesystem::create_directory(at("no-proj-db"));
    test::writeFile(out(), "earlier");
    const std::string cmd = "PROJ_DATA='" + at("no-proj-db") + "' PROJ_LIB= " FC2GPX_CLI_BINARY " -o '" + out() +
                            "' '" + at("ch.shp") + "' 2>'" + at("err.txt") + "'";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string err = test::readFile(at("err.txt"));
    EXPECT_NE(err.find("PROJ cannot find its database proj.db (PROJ_DATA=" + at("no-proj-db") + "): set PROJ_DATA"),
              std::string::npos)
        << err;
    EXPECT_EQ(test::readFile(out()), "earlier");
}

} // namespace
} // namespace fc2gpx
