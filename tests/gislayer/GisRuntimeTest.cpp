/*
 * Checks how GDAL's messages reach the user. conciseGdalMessage shortens raw texts, and
 * InitializeGisRuntime installs the handling that rewords out-of-memory failures.
 * GdalMessageCapture is a scoped collector that takes messages instead of letting them print, and
 * lastGdalError returns the most recent reworded failure. The tests raise errors through CPLError,
 * read what each capture holds, and check that captures nest so that only the innermost one sees a
 * message.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <cpl_error.h>

#include "gislayer/GisRuntime.h"

namespace fc2gpx {
namespace {

TEST(ConciseGdalMessage, KeepsWhatAUserCanRead)
{
    // A 500-character query is replaced by a general phrase; only the database's own reason is
    // kept.
    const std::string longQuery = "sqlite3_get_table(SELECT " + std::string(500, 'x') + ") failed: database disk image is malformed";
    EXPECT_EQ(conciseGdalMessage(longQuery), "a query of the database failed: database disk image is malformed");
    // The trailing ": Success." that follows a read failure is dropped, along with its full stop.
    EXPECT_EQ(conciseGdalMessage("Failed to read all values for 20 records in .shx file: Success."),
              "Failed to read all values for 20 records in .shx file");
    EXPECT_EQ(conciseGdalMessage("short and clear"), "short and clear");
    const std::string rambling(1000, 'y');
    // Text of 1000 characters is cut to its first 300, followed by "...".
    EXPECT_EQ(conciseGdalMessage(rambling), std::string(300, 'y') + "...");
}

// GDAL's allocation failures name the place in its source that asked;
// what the user reads says what happened, in words.
TEST(ConciseGdalMessage, MemoryRunningOutIsToldPlainlyWithoutGdalsSource)
{
    // The rewording is done by the handler that this call installs, so it must run before any
    // CPLError.
    InitializeGisRuntime();
    struct Case {
        std::function<void()> raise;
        std::string text;
    };
    // Byte counts are given in decimal units. 96,000,000 bytes reads as 96 MB, and 3000 x 500,000
    // = 1,500,000,000 bytes reads as 1.5 GB. A product of 2^40 by 2^40 overflows 64 bits, so it is
    // told without a size. 800 bytes stays in bytes. In a text that is not an out-of-memory error,
    // only the "file, line: " part naming the source is removed. A text that merely looks like
    // "name, number:" is left untouched.
    const Case cases[] = {
        {[] { CPLError(CE_Failure, CPLE_OutOfMemory, "%s, %d: cannot allocate %llu bytes", "./ogr/ogrlinestring.cpp",
                       443, 96000000ULL); },
         "not enough memory to read it (96 MB)"},
        {[] { CPLError(CE_Failure, CPLE_OutOfMemory, "%s, %d: cannot allocate %llux%llu bytes",
                       "/build/gdal/ogr/ogrsf_frmts/gpkg/ogrgeopackagetablelayer.cpp", 12, 3000ULL, 500000ULL); },
         "not enough memory to read it (1.5 GB)"},
        {[] { CPLError(CE_Failure, CPLE_OutOfMemory, "%s: %d: Multiplication overflow : %llu * %llu",
                       "port/cpl_vsisimple.cpp", 1060, 1ULL << 40, 1ULL << 40); },
         "not enough memory to read it (more than can be addressed)"},
        {[] { CPLError(CE_Failure, CPLE_OutOfMemory, "%s, %d: cannot allocate %llu bytes", "gcore/gdal_misc.c", 7, 800ULL); },
         "not enough memory to read it (800 bytes)"},
        {[] { CPLError(CE_Failure, CPLE_AppDefined, "Reading layer x (%s, %d: cannot allocate %llu bytes)",
                       "ogr/ogrpolygon.cpp", 99, 4500ULL); },
         "Reading layer x (cannot allocate 4500 bytes)"},
        {[] { CPLError(CE_Failure, CPLE_AppDefined, "Value 12: in file roads.shp, 3: 4 records"); },
         "Value 12: in file roads.shp, 3: 4 records"},
    };
    for (const Case& c : cases) {
        {
            // The capture is scoped to this block, so lastGdalError below is read after it has
            // ended.
            GdalMessageCapture capture;
            c.raise();
            ASSERT_EQ(capture.messages().size(), 1u);
            EXPECT_EQ(capture.messages()[0].text, c.text);
        }
        // The reworded text is also what lastGdalError reports once no capture is active.
        EXPECT_EQ(lastGdalError("none"), c.text);
    }
}

TEST(GdalMessageCapture, CollectsInsteadOfPrintingAndNests)
{
    InitializeGisRuntime();
    GdalMessageCapture outer;
    {
        // While inner is alive, it alone receives messages; outer ends up holding only the failure
        // raised after inner is gone.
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
    // This makes 13 messages in all, and the summary is expected to name only some of them,
    // followed by a note of 3 more.
    for (int i = 0; i < 12; ++i)
        CPLError(CE_Warning, CPLE_AppDefined, "more");
    EXPECT_NE(outer.summary().find("(3 more messages)"), std::string::npos) << outer.summary();
}

} // namespace
} // namespace fc2gpx
