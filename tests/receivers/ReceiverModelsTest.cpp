/*
 * Checks the receiver model table against the shipped configuration file and against a user's
 * additions, then parseLimits. add reads text of [NAME] sections and KEY = VALUE lines, returns
 * each problem as "source:line: message", and keeps reading after every problem. matching finds a
 * model from a device description, and named finds one from its section name.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "receivers/ReceiverLimits.h"
#include "receivers/ReceiverModels.h"

namespace fc2gpx {
namespace {

std::string shippedTable()
{
    // If the file cannot be opened the text is empty, and the size assertion in the first test
    // catches that.
    std::ifstream in(FC2GPX_RECEIVER_MODELS);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ReceiverModelsTest, TheShippedTableNamesASourceForEveryModel)
{
    ReceiverModels table;
    EXPECT_EQ(table.add(shippedTable(), "receiver-models.conf"), std::vector<std::string>{});
    ASSERT_GE(table.models().size(), 8U);
    for (const ReceiverModel& m : table.models()) {
        EXPECT_FALSE(m.source.empty()) << m.name;
        EXPECT_FALSE(m.matches.empty()) << m.name;
        // Every shipped model must set at least the waypoint and track limits.
        EXPECT_TRUE(m.limits.waypoints && m.limits.tracks) << m.name;
    }
}

TEST(ReceiverModelsTest, ADescriptionFindsItsFamily)
{
    ReceiverModels table;
    table.add(shippedTable(), "receiver-models.conf");
    const struct {
        const char* description;
        const char* model; // nullptr: none
        std::int64_t waypoints;
    } cases[] = {
        {"eTrex 10", "eTrex 10", 1000},
        {"eTrex Touch 35", "eTrex Touch", 4000},
        {"ETREX 30X", "eTrex 20x/30x", 2000},
        {"GPSMAP 66sr", "GPSMAP 66/67", 10000},
        {"Montana 750i", "Montana 7x0", 10000},
        {"Forerunner 265", nullptr, 0},
        {"", nullptr, 0},
    };
    // Descriptions match the models' patterns regardless of case. A description that no pattern
    // takes, or an empty one, gives nullptr.
    for (const auto& c : cases) {
        const ReceiverModel* m = table.matching(c.description);
        if (!c.model) {
            EXPECT_EQ(m, nullptr) << c.description;
            continue;
        }
        ASSERT_NE(m, nullptr) << c.description;
        EXPECT_EQ(m->name, c.model) << c.description;
        EXPECT_EQ(m->limits.waypoints, c.waypoints) << c.description;
    }
    // named also ignores case but needs the whole name, so "eTrex 11" finds nothing.
    ASSERT_NE(table.named("etrex 10"), nullptr);
    EXPECT_EQ(table.named("etrex 10")->limits.routePoints, 250);
    EXPECT_EQ(table.named("eTrex 11"), nullptr);
}

TEST(ReceiverModelsTest, TheUsersTableReplacesAndAdds)
{
    ReceiverModels table;
    table.add("[eTrex 10]\nmatch = eTrex 10\nwaypoints = 1000\ntracks = 100\n", "shipped");
    const std::vector<std::string> problems = table.add("# mine\n[ETREX 10]\nmatch = eTrex 10\nwaypoints = 500\n\n"
                                                        "[Club unit]\nmatch=Club|Verein\ntrack-points = 3000\n"
                                                        "name-length = ten\ncolour = red\nno equals sign\n[]\n",
                                                        "mine.conf");
    EXPECT_EQ(problems, (std::vector<std::string>{"mine.conf:9: ten is not a whole number",
                                                  "mine.conf:10: unknown key colour",
                                                  "mine.conf:11: a line is written KEY = VALUE",
                                                  "mine.conf:12: a section is written [NAME]"}));
    ASSERT_EQ(table.models().size(), 2U);
    EXPECT_EQ(table.models()[0].name, "ETREX 10");
    EXPECT_EQ(table.models()[0].limits.waypoints, 500);
    EXPECT_FALSE(table.models()[0].limits.tracks); // the whole section is replaced
    ASSERT_NE(table.matching("Verein 2"), nullptr);
    EXPECT_EQ(table.matching("Verein 2")->limits.trackPoints, 3000);
    // The bad name-length line leaves that limit unset rather than zero.
    EXPECT_FALSE(table.matching("Verein 2")->limits.nameLength);
}

TEST(ReceiverLimitsTest, LimitsAsTheUserWritesThem)
{
    const struct {
        const char* text;
        const char* problem; // empty: read
        ReceiverLimits limits;
    } cases[] = {
        {"waypoints=1000,routes=50,route-points=250,tracks=100,track-points=10000,name-length=14", "",
         {1000, 50, 250, 100, 10000, 14}},
        {"tracks=0", "", {std::nullopt, std::nullopt, std::nullopt, 0}},
        {"track-points=007", "", {std::nullopt, std::nullopt, std::nullopt, std::nullopt, 7}},
        {"", "no limit given"},
        {"tracks=-3", "'tracks=-3': -3 is not a whole number"},
        {"tracks=0x10", "'tracks=0x10': 0x10 is not a whole number"},
        {"tracks=", "'tracks=': the number is missing"},
        {"tracks=1,", "'' is not one of waypoints=N, routes=N, route-points=N, tracks=N, track-points=N, name-length=N"},
        {"trackpoints=5", "'trackpoints=5' is not one of waypoints=N, routes=N, route-points=N, tracks=N, "
                          "track-points=N, name-length=N"},
        {"tracks=1,tracks=2", "tracks is given twice"},
        {"tracks=99999999999999999999", "'tracks=99999999999999999999': 99999999999999999999 is not a whole number"},
    };
    // On success every field missing from the text ends unset, the preset waypoints included, so
    // the whole struct is replaced. tracks=0 reads as 0, which differs from unset, and 007 reads
    // as 7. Signs, hex, overlong numbers, an empty item after a comma, unknown keys and repeated
    // keys are all refused.
    for (const auto& c : cases) {
        ReceiverLimits limits;
        limits.waypoints = 1; // left as it was unless the whole text is read
        EXPECT_EQ(parseLimits(c.text, limits), c.problem) << c.text;
        // A non-empty expected problem is detected by its first character.
        if (*c.problem)
            EXPECT_EQ(limits.waypoints, 1) << c.text;
        else
            EXPECT_TRUE(limits.waypoints == c.limits.waypoints && limits.routes == c.limits.routes &&
                        limits.routePoints == c.limits.routePoints && limits.tracks == c.limits.tracks &&
                        limits.trackPoints == c.limits.trackPoints && limits.nameLength == c.limits.nameLength)
                << c.text;
    }
}

} // namespace
} // namespace fc2gpx
