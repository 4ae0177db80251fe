#include <gtest/gtest.h>

#include <cpl_error.h>

#include "gislayer/GisRuntime.h"

namespace fc2gpx {
namespace {

TEST(ConciseGdalMessage, KeepsWhatAUserCanRead)
{
    const std::string longQuery = "sqlite3_get_table(SELECT " + std::string(500, 'x') + ") failed: database disk image is malformed";
    EXPECT_EQ(conciseGdalMessage(longQuery), "a query of the database failed: database disk image is malformed");
    EXPECT_EQ(conciseGdalMessage("Failed to read all values for 20 records in .shx file: Success."),
              "Failed to read all values for 20 records in .shx file");
    EXPECT_EQ(conciseGdalMessage("short and clear"), "short and clear");
    const std::string rambling(1000, 'y');
    EXPECT_EQ(conciseGdalMessage(rambling), std::string(300, 'y') + "...");
}

TEST(GdalMessageCapture, CollectsInsteadOfPrintingAndNests)
{
    InitializeGisRuntime();
    GdalMessageCapture outer;
    {
        GdalMessageCapture inner;
        CPLError(CE_Warning, CPLE_AppDefined, "inner warning");
        ASSERT_EQ(inner.messages().size(), 1u);
        EXPECT_FALSE(inner.messages()[0].failure);
    }
    CPLError(CE_Failure, CPLE_FileIO, "outer failure");
    ASSERT_EQ(outer.messages().size(), 1u);
    EXPECT_TRUE(outer.messages()[0].failure);
    EXPECT_EQ(outer.messages()[0].number, CPLE_FileIO);
    EXPECT_EQ(outer.summary(), "outer failure");
    for (int i = 0; i < 12; ++i)
        CPLError(CE_Warning, CPLE_AppDefined, "more");
    EXPECT_NE(outer.summary().find("(3 more messages)"), std::string::npos) << outer.summary();
}

} // namespace
} // namespace fc2gpx
