/*
 * Checks the two checks made before writing. inputAtOutput() gives a reason when the output path
 * is a file of any input dataset, whether named directly, by hard link or by symbolic link.
 * otherDocumentAtOutput() refuses to replace an existing file that is neither empty nor GPX. An
 * empty reason means the path may be written. The last test runs the whole command with an input
 * dataset at the output's own path and expects a refusal with the dataset left untouched.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

#include "gislayer/Catalog.h"
#include "gpxexport/ConversionCommand.h"
#include "gpxexport/OutputChecks.h"
#include "support/Fixtures.h"
#include "support/RecordingReporter.h"

namespace fc2gpx {
namespace {

using test::FieldSpec;
using test::TempDir;

const std::vector<FieldSpec> kFields{{"NAME", OFTString}};

TEST(OutputChecks, RefusesEveryFileOfEveryInput)
{
    TempDir dir;
    // A shapefile is several files; the .cpg written next is one more of them.
    test::createDataset("ESRI Shapefile", dir / "roads.shp",
                        {{"roads", wkbLineString, "EPSG:32632", kFields,
                          {{"LINESTRING (500000 5000000, 500100 5000200)", {"Main"}}}}});
    test::writeFile(dir / "roads.cpg", "UTF-8");
    test::createDataset("GPKG", dir / "city.gpkg",
                        {{"poi", wkbPoint, "EPSG:4326", kFields, {{"POINT (7 46)", {"Hut"}}}},
                         {"parks", wkbPolygon, "EPSG:4326", kFields, {}}});
    test::createDataset("OpenFileGDB", dir / "city.gdb",
                        {{"rail", wkbLineString, "EPSG:2056", kFields,
                          {{"LINESTRING (2600000 1200000, 2600500 1200000)", {"S1"}}}}});
    ConversionInputs inputs;
    // "city.gpkg/poi" names one layer inside a dataset; the reason cites that layer path.
    for (const std::string input : {"roads.shp", "city.gpkg/poi", "city.gdb/rail"})
        inputs.push_back({OpenFeatureClassItem(dir / input), "NAME"});
    std::string gdbFile;
    // Any .gdbtable in the folder is checked as a file of the rail input, whichever one the loop
    // ends on.
    for (const auto& entry : std::filesystem::directory_iterator(dir / "city.gdb"))
        if (entry.path().extension() == ".gdbtable")
            gdbFile = entry.path().string();
    ASSERT_FALSE(gdbFile.empty());
    // A hard link under a .gpx name is the same file as roads.dbf, and the reason names that file.
    ASSERT_EQ(::link((dir / "roads.dbf").c_str(), (dir / "hard-link.gpx").c_str()), 0);
    // A relative link, resolved from dir to city.gpkg.
    ASSERT_EQ(::symlink("city.gpkg", (dir / "soft-link.gpx").c_str()), 0);

    struct Case {
        std::string output;
        std::string reason; // empty: may be written
    };
    // The last two rows are new files: one in the folder, one inside the FileGDB folder that is
    // not one of its files.
    const std::vector<Case> cases{
        {dir / "roads.shp", "it is a file of the input " + (dir / "roads.shp")},
        {dir / "roads.shx", "it is a file of the input " + (dir / "roads.shp")},
        {dir / "roads.dbf", "it is a file of the input " + (dir / "roads.shp")},
        {dir / "roads.prj", "it is a file of the input " + (dir / "roads.shp")},
        {dir / "roads.cpg", "it is a file of the input " + (dir / "roads.shp")},
        {dir / "city.gpkg", "it is a file of the input " + (dir / "city.gpkg/poi")},
        {gdbFile, "it is a file of the input " + (dir / "city.gdb/rail")},
        {dir / "hard-link.gpx", "it is " + (dir / "roads.dbf") + ", a file of the input " + (dir / "roads.shp")},
        {dir / "soft-link.gpx", "it is " + (dir / "city.gpkg") + ", a file of the input " + (dir / "city.gpkg/poi")},
        {dir / "gpx.gpx", ""},
        {dir / "city.gdb/gpx.gpx", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(inputAtOutput(c.output, inputs), c.reason) << c.output;
}

TEST(OutputChecks, OnlyGpxDocumentsAndEmptyFilesAreReplaced)
{
    TempDir dir;
    struct Case {
        const char* what;
        std::string content;
        bool replaced;
    };
    // Leading byte order mark, spaces, tabs and blank lines are skipped before the XML declaration
    // or gpx element is looked for. A file of blank lines alone is still refused.
    const std::vector<Case> cases{
        {"empty", "", true},
        {"our own document", test::emptyGpx(), true},
        {"byte order mark and blank lines", "\xEF\xBB\xBF\r\n\t \n<?xml version='1.0'?><gpx/>", true},
        {"gpx element without declaration", "<gpx version='1.1'>", true},
        {"spreadsheet", "id;name\r\n1;Main\r\n", false},
        {"blank lines only", " \r\n\r\n", false},
        {"zip archive", std::string("PK\x03\x04", 4) + "rest", false},
        {"html", "<html><body></body></html>", false},
    };
    for (const auto& c : cases) {
        test::writeFile(dir / "out.gpx", c.content);
        EXPECT_EQ(otherDocumentAtOutput(dir / "out.gpx"), c.replaced ? "" : "it exists and is not a GPX file")
            << c.what;
    }
    // A missing file, or a path that cannot be examined, is not refused here.
    EXPECT_EQ(otherDocumentAtOutput(dir / "missing.gpx"), "");
    // What the output itself reports on, such as a name too long.
    EXPECT_EQ(otherDocumentAtOutput(dir / std::string(300, 'n')), "");
    // A FIFO is written into, never read: the check must not wait for a writer.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    // Reading a FIFO would block until a writer opened it, so the check must not open it.
    EXPECT_EQ(otherDocumentAtOutput(dir / "pipe"), "");
}

TEST(OutputChecks, TheWindowDoesNotReplaceAnInputNamedGpxGpx)
{
    // Any dataset that happens to sit in the output folder as gpx.gpx.
    TempDir dir;
    test::createDataset("GeoJSON", dir / "gpx.gpx",
                        {{"points", wkbPoint, "EPSG:4326", kFields, {{"POINT (7 46)", {"Hut"}}}}});
    const std::string before = test::readFile(dir / "gpx.gpx");
    const ConversionInputs inputs{{OpenFeatureClassItem(dir / "gpx.gpx"), "NAME"}};
    test::RecordingReporter reporter;
    // The output is gpx.gpx in dir, the very dataset being read.
    const ConversionSummary s = runConversionCommand(dir.path(), inputs, GpxOptions{}, reporter);
    EXPECT_FALSE(s.completed);
    // One report names the output and the input file it would overwrite, then says no GPX file was
    // written.
    EXPECT_EQ(reporter.texts(),
              std::vector<std::string>{"Cannot write " + (dir / "gpx.gpx") + ": it is a file of the input " +
                                       (dir / "gpx.gpx") + "\r\nThe GPX file was not written."});
    // The dataset must be byte for byte as before the run.
    EXPECT_EQ(test::readFile(dir / "gpx.gpx"), before);
}

} // namespace
} // namespace fc2gpx
