// Damaged, oddly encoded and huge inputs through the command line tool:
// never a crash, a message naming the file and the reason, and a
// schema-valid file or none.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "support/CliRunner.h"
#include "support/Fixtures.h"

namespace fc2gpx {
namespace {

using test::FeatureSpec;
using test::FieldSpec;

using Outcome = test::CliRun;
using test::runCli;

// Opening for both input and output changes the bytes in place and keeps the rest of the file,
// which an output-only stream would truncate.
void overwrite(const std::string& path, std::streamoff at, const std::string& bytes)
{
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(at);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Byte i gets bits 8i to 8i+7 of v; with big set it goes to position 3 - i instead. So 0x01020304
// becomes bytes 04 03 02 01, or 01 02 03 04 with big set.
std::string littleEndian(std::uint32_t v, bool big = false)
{
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i)
        s[static_cast<std::size_t>(big ? 3 - i : i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}

// An empty message skips the message check; namesFile is checked only for runs that end with a
// status other than 0.
struct HostileCase {
    const char* what;
    // Makes the input in the folder; returns the catalog path to convert.
    std::function<std::string(const std::string& dir)> make;
    int status;              // expected exit status
    std::string message;     // a piece the messages must hold ("" for none)
    bool namesFile = true;   // the messages name the input file
};

// Writes count UTM lines of three vertices into a shapefile, each 100 m east of the one before and
// named 'line i', and returns the .shp path; the .shx and .dbf lie beside it.
std::string lines(const std::string& dir, const std::string& name, int count = 20)
{
    std::vector<FeatureSpec> f;
    for (int i = 0; i < count; ++i)
        f.push_back({"LINESTRING (" + std::to_string(500000 + i * 100) + " 5000000, " +
                         std::to_string(500050 + i * 100) + " 5000100, " + std::to_string(500080 + i * 100) + " 5000300)",
                     {"line " + std::to_string(i)}});
    const std::string path = dir + "/" + name;
    test::createDataset("ESRI Shapefile", path, {{"x", wkbLineString, "EPSG:32632", {{"NAME", OFTString}}, f}});
    return path;
}

// A function-local static built on first use, so INSTANTIATE_TEST_SUITE_P can take its size and
// labels during static initialization; the make functions run only inside each test.
const std::vector<HostileCase>& cases()
{
    static const std::vector<HostileCase> all{
        {"truncated .shp",
         [](const std::string& d) {
             const auto p = lines(d, "cut.shp");
             // Halves the .shp, so its later records cannot be read; the run writes the rest with
             // status 3 and says what was left out.
             std::filesystem::resize_file(p, std::filesystem::file_size(p) / 2);
             return p;
         },
         3, "could not be read and were left out of the GPX file"},
        {"truncated .shx",
         [](const std::string& d) {
             const auto p = lines(d, "cutshx.shp");
             // A .shx is a 100-byte header and 8 bytes per record: 100 + 8 * 5 + 3 = 143 bytes
             // keeps 5 of 20 entries and 3 bytes of the sixth; the run fails with status 2.
             std::filesystem::resize_file(d + "/cutshx.shx", 100 + 8 * 5 + 3);
             return p;
         },
         2, "Failed to read all values for 20 records in .shx file"},
        {"truncated .dbf",
         [](const std::string& d) {
             const auto p = lines(d, "cutdbf.shp");
             // Removes the last 300 bytes of the attribute table; the run still writes a file,
             // with status 3, and names cutdbf.
             std::filesystem::resize_file(d + "/cutdbf.dbf", std::filesystem::file_size(d + "/cutdbf.dbf") - 300);
             return p;
         },
         3, "cutdbf"},
        {".shx pointing past the end",
         [](const std::string& d) {
             const auto p = lines(d, "badshx.shp");
             // Record 4's entry starts at 100 + 8 * 3 = 124; .shx offsets are stored big-endian,
             // hence big = true.
             overwrite(d + "/badshx.shx", 100 + 8 * 3, littleEndian(0x7FFFFF00, true)); // record 4's offset
             return p;
         },
         3, "badshx"},
        {"random bytes in a GeoPackage",
         [](const std::string& d) {
             const std::string p = d + "/noise.gpkg";
             std::vector<FeatureSpec> f(200, FeatureSpec{"POINT (7 46)", {"p"}});
             test::createDataset("GPKG", p, {{"pts", wkbPoint, "EPSG:4326", {{"NAME", OFTString}}, f}});
             std::string noise;
             // A fixed pattern of 8192 bytes, the same on every run, written from byte 4096 on, so
             // the start of the file stays intact; the run must fail with status 2 and name
             // noise.gpkg.
             for (int i = 0; i < 8192; ++i)
                 noise += static_cast<char>((i * 7919 + 13) & 0xFF);
             overwrite(p, 4096, noise);
             return p;
         },
         2, "noise.gpkg"},
        {"garbage .prj",
         [](const std::string& d) {
             const auto p = lines(d, "badprj.shp");
             // Replaces the projection file with text that is not a coordinate system; the run
             // writes a file with status 3, and its message need not name the file.
             test::writeFile(d + "/badprj.prj", "this is not a coordinate system \x01\x02");
             return p;
         },
         3, "Projection information is missing", false},
        {"File Geodatabase missing a table file",
         [](const std::string& d) {
             const std::string p = d + "/broken.gdb";
             test::createDataset("OpenFileGDB", p,
                                 {{"roads", wkbLineString, "EPSG:4326", {{"NAME", OFTString}},
                                   {{"LINESTRING (7 46, 8 47)", {"r"}}}}});
             // Deletes from the .gdb folder every file whose name starts with this prefix, then
             // points at the roads class inside it; the run must fail with status 2.
             for (const auto& e : std::filesystem::directory_iterator(p))
                 if (e.path().filename().string().rfind("a00000009.", 0) == 0)
                     std::filesystem::remove(e.path());
             return p + "/roads";
         },
         2, "broken.gdb"},
        {"NaN and infinite coordinates",
         [](const std::string& d) {
             const std::string p = d + "/nan.shp";
             test::createDataset("ESRI Shapefile", p,
                                 {{"nan", wkbPoint, "EPSG:4326", {{"NAME", OFTString}},
                                   {{"POINT (1 4)", {"a"}}, {"POINT (2 4)", {"b"}}, {"POINT (3 4)", {"c"}}}}});
             // X of the first two point records (28 bytes each after the
             // 100-byte header; X follows an 8-byte record header and the
             // shape type): not a number, which shapefiles use for an empty
             // point, and infinity, which cannot be projected.
             const double nan = std::nan(""), inf = HUGE_VAL;
             // 100 + 8 + 4 = 112 is X of the first record and 112 + 28 = 140 is X of the second;
             // each double is copied in host byte order.
             overwrite(p, 112, std::string(reinterpret_cast<const char*>(&nan), 8));
             overwrite(p, 140, std::string(reinterpret_cast<const char*>(&inf), 8));
             return p;
         },
         3, "1 point of nan could not be projected", false},
        {"parts of zero and one vertex, open rings, Z and M, curves",
         [](const std::string& d) {
             const std::string p = d + "/odd.gpkg";
             // Every odd geometry here must convert with status 0.
             test::createDataset(
                 "GPKG", p,
                 {{"odd", wkbUnknown, "EPSG:4326", {{"NAME", OFTString}},
                   {{"LINESTRING (7 46)", {"one vertex"}},
                    {"MULTILINESTRING ((7 46, 8 47), EMPTY)", {"empty part"}},
                    {"POLYGON ((7 46, 8 46, 8 47))", {"open ring"}},
                    {"LINESTRING ZM (7 46 100 1, 8 47 200 2)", {"zm"}},
                    {"CURVEPOLYGON (CIRCULARSTRING (7 46, 7.1 46.1, 7.2 46, 7.1 45.9, 7 46))", {"curve"}},
                    {"COMPOUNDCURVE (CIRCULARSTRING (7 46, 7.1 46.1, 7.2 46), (7.2 46, 7.3 46))", {"compound"}}}}});
             return p;
         },
         0, ""},
        {"100,000 parts in one feature",
         [](const std::string& d) {
             std::string wkt = "MULTILINESTRING (";
             // Each part is a segment 1 unit long at x = i % 90, so all 100,000 parts stay within
             // valid longitudes.
             for (int i = 0; i < 100000; ++i)
                 wkt += (i ? ",(" : "(") + std::to_string(i % 90) + " 0," + std::to_string(i % 90) + " 1)";
             wkt += ")";
             const std::string p = d + "/parts.gpkg";
             test::createDataset("GPKG", p, {{"parts", wkbMultiLineString, "EPSG:4326", {{"NAME", OFTString}}, {{wkt, {"many"}}}}});
             return p;
         },
         0, ""},
        {"every kind of character in names",
         [](const std::string& d) {
             const std::string p = d + "/chars.gpkg";
             // A name of 1 << 20 = 1,048,576 characters next to the byte sequences the other names
             // label; all must come out as a schema-valid file with status 0.
             const std::string huge(1 << 20, 'x');
             test::createDataset(
                 "GPKG", p,
                 {{"chars", wkbPoint, "EPSG:4326", {{"NAME", OFTString}},
                   {{"POINT (7 46)", {std::string("ctl \x01\x02\x1b\x7f", 8)}},
                    {"POINT (7 46)", {"lone surrogate \xED\xA0\x80 \xED\xBF\xBF"}},
                    {"POINT (7 46)", {"beyond BMP \xF0\x9F\x97\xBA \xF4\x8F\xBF\xBF"}},
                    {"POINT (7 46)", {"invalid \xFF\xFE \xC3 \x80 end"}},
                    {"POINT (7 46)", {"xml ]]> <![CDATA[ &amp; &#0; \" '"}},
                    {"POINT (7 46)", {huge}}}}});
             return p;
         },
         0, ""},
        {"10,000 fields, named by the last",
         [](const std::string& d) {
             std::vector<FieldSpec> fields;
             std::vector<std::optional<std::string>> values;
             // Fields f0 to f9999 hold values v0 to v9999, and '#f9999' names the feature by the
             // last field.
             for (int i = 0; i < 10000; ++i) {
                 fields.push_back({"f" + std::to_string(i), OFTString});
                 values.push_back("v" + std::to_string(i));
             }
             const std::string p = d + "/wide.geojson";
             test::createDataset("GeoJSON", p, {{"wide", wkbPoint, "EPSG:4326", fields, {{"POINT (7 46)", values}}}});
             return p + "#f9999";
         },
         0, ""},
        {"field name with spaces and non-ASCII letters",
         [](const std::string& d) {
             // A file name with non-ASCII bytes, blanks and both kinds of quotes, and a field name
             // with a blank, named after '#' as written.
             const std::string p = d + "/Stra\xC3\x9F" "en 'alt' \"neu\".shp";
             test::createDataset("ESRI Shapefile", p,
                                 {{"s", wkbPoint, "EPSG:4326", {{"Name \xC3\xA4", OFTString}}, {{"POINT (7 46)", {"x"}}}}});
             return p + "#Name \xC3\xA4";
         },
         0, ""},
    };
    return all;
}

class HostileInputTest : public ::testing::TestWithParam<std::size_t> {};

TEST_P(HostileInputTest, NeverCrashesAndWritesValidGpxOrNone)
{
    // Each case gets its own TempDir, so no case sees another's files.
    const HostileCase& c = cases()[GetParam()];
    test::TempDir dir;
    const std::string input = c.make(dir.path());
    const std::string out = dir / "out.gpx";
    // The output is filled with an empty GPX first, so a failing run can be checked to leave an
    // existing file as it was.
    const std::string earlier = test::emptyGpx();
    test::writeFile(out, earlier);
    const Outcome o = runCli({"-o", out, input});
    EXPECT_EQ(o.status, c.status) << c.what << "\n" << o.err;
    if (!c.message.empty()) {
        EXPECT_NE(o.err.find(c.message), std::string::npos) << c.what << "\n" << o.err;
    }
    // Drops the field after '#' and keeps the file's stem, such as 'cutdbf' from '.../cutdbf.shp';
    // for the .gdb case the stem is 'roads', the last path element.
    const std::string file = input.substr(0, input.find('#'));
    const std::string stem = std::filesystem::path(file).stem().string();
    if (c.namesFile && o.status != 0) {
        EXPECT_NE(o.err.find(stem), std::string::npos) << c.what << ": the message should name " << stem << "\n" << o.err;
    }
    // Status 0 or 3 must leave a schema-valid file; any other status must leave the earlier file
    // byte for byte.
    if (o.status == 0 || o.status == 3) {
        EXPECT_EQ(test::gpxSchemaErrors(out), "") << c.what;
    } else {
        EXPECT_EQ(test::readFile(out), earlier) << c.what;
    }
    // No entry in the folder may contain '.part' after the run, whatever its status.
    for (const auto& e : test::folderEntries(dir.path()))
        EXPECT_EQ(e.find(".part"), std::string::npos) << c.what << ": left " << e;
}

// Test names come from each case's label, with every character that is not a letter or digit
// replaced by '_', since parameter names may hold only those and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, HostileInputTest, ::testing::Range<std::size_t>(0, cases().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& param) {
                             std::string name;
                             for (char ch : std::string(cases()[param.param].what))
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

// The first two runs fail with status 2 and name the full path. Only the third writes out.gpx, so
// the schema check at the end covers its file.
TEST(HostilePaths, NameTheFileAndTheReason)
{
    test::TempDir dir;
    std::filesystem::create_directory(dir / "a folder");
    const std::string odd = dir / "caf\xC3\xA9 'x' \"y\".geojson";
    test::createDataset("GeoJSON", odd, {{"c", wkbPoint, "EPSG:4326", {{"N", OFTString}}, {{"POINT (1 2)", {"n"}}}}});
    struct Case {
        std::string path;
        int status;
        std::string message;
    };
    const Case paths[] = {
        {dir / "missing.shp", 2, dir / "missing.shp: No such file or directory"},
        {dir / "a folder", 2, dir / "a folder: is a folder, not a feature class"},
        {odd, 0, "Conversion completed"},
    };
    for (const auto& c : paths) {
        const Outcome o = runCli({"-o", dir / "out.gpx", c.path});
        EXPECT_EQ(o.status, c.status) << c.path << "\n" << o.err;
        EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
    }
    EXPECT_EQ(test::gpxSchemaErrors(dir / "out.gpx"), "");
}

} // namespace
} // namespace fc2gpx
