/*
 * Tests how a path is split into folder and name for row text, and how `FeatureClassList` keeps
 * its rows. A fixture builds shapefiles and a field-less GeoJSON in a temporary folder. Appending
 * skips a feature class already listed and tags each new row with its first field, or with nothing
 * when there are none. Tag choices, removal and clearing are then checked to keep every row's tag
 * with it. The per-row choices are also checked to reach the conversion inputs built from the
 * list.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "featurelist/FeatureClassList.h"
#include "featurelist/PathName.h"
#include "gislayer/Catalog.h"
#include "support/Fixtures.h"

namespace fc2gpx {
namespace {

TEST(GetPathName, SplitsAtTheLastSeparator)
{
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
    };
    const Case cases[] = {
        {"/data/roads.shp", "/data", "roads.shp"},
        {"/gdb/city.gdb/Transport/roads", "/gdb/city.gdb/Transport", "roads"},
        {"/data/", "/data", ""},      // ends in a separator: empty name
        {"/roads", "", "roads"},      // only separator first: empty folder
        {"roads.shp", "", "roads.shp"}, // no separator at all
        {"", "", ""},
    };
    for (const auto& c : cases) {
        // Option 0 gives the folder and any other value the name; the split is at the last `/`,
        // which belongs to neither part.
        EXPECT_EQ(GetPathName(c.path, 0), c.folder) << c.path;
        EXPECT_EQ(GetPathName(c.path, 1), c.name) << c.path;
        EXPECT_EQ(GetPathName(c.path, -3), c.name) << c.path; // any non-zero option
    }
    // `rowTextFor` joins the two parts with a colon.
    EXPECT_EQ(rowTextFor("/data/roads.shp"), "/data:roads.shp");
    EXPECT_EQ(rowTextFor("/gdb/city.gdb/Transport/roads"), "/gdb/city.gdb/Transport:roads");
}

class FeatureClassListTest : public ::testing::Test {
protected:
    // Four shapefiles with the same three fields, two sharing a name in different folders and one
    // differing only in case. Also one GeoJSON with no fields, for the empty tag.
    void SetUp() override
    {
        using test::FieldSpec;
        const std::vector<FieldSpec> fields{{"ID", OFTInteger}, {"NAME", OFTString}, {"KIND", OFTString}};
        for (const char* folder : {"a", "b"})
            std::filesystem::create_directory(m_dir / folder);
        for (const char* name : {"a/roads.shp", "b/roads.shp", "a/rivers.shp", "a/Roads.shp"})
            test::createDataset("ESRI Shapefile", m_dir / name, {{"x", wkbLineString, "EPSG:4326", fields, {}}});
        test::createDataset("GeoJSON", m_dir / "nofields.geojson", {{"x", wkbPoint, "EPSG:4326", {}, {}}});
    }
    std::shared_ptr<FeatureClass> open(const std::string& name) { return OpenFeatureClassItem(m_dir / name); }
    std::vector<std::string> tags() const
    {
        std::vector<std::string> out;
        for (const auto& r : m_list.rows())
            out.push_back(r.tagField);
        return out;
    }

    test::TempDir m_dir;
    FeatureClassList m_list;
};

TEST_F(FeatureClassListTest, AppendsNewFeatureClassesWithTheirFirstFieldAsTag)
{
    EXPECT_TRUE(m_list.appendFeatureClass(open("a/roads.shp")));
    // The same path again returns false and adds no row, so five appends leave four rows.
    EXPECT_FALSE(m_list.appendFeatureClass(open("a/roads.shp"))); // already listed
    EXPECT_TRUE(m_list.appendFeatureClass(open("b/roads.shp")));  // same name, other folder
    EXPECT_TRUE(m_list.appendFeatureClass(open("a/Roads.shp")));  // differs in case only
    EXPECT_TRUE(m_list.appendFeatureClass(open("nofields.geojson")));
    ASSERT_EQ(m_list.rowCount(), 4);
    EXPECT_EQ(m_list.row(0).text, m_dir.path() + "/a:roads.shp");
    EXPECT_EQ(m_list.row(1).text, m_dir.path() + "/b:roads.shp");
    EXPECT_EQ(m_list.row(2).text, m_dir.path() + "/a:Roads.shp");
    EXPECT_EQ(tags(), (std::vector<std::string>{"ID", "ID", "ID", ""}));
}

TEST_F(FeatureClassListTest, TagChoicesFollowTheirRows)
{
    for (const char* name : {"a/roads.shp", "b/roads.shp", "a/rivers.shp"})
        m_list.appendFeatureClass(open(name));

    // Returns the row's field names and the index of its current tag (0, since `ID` is first). It
    // also sets `CurrentTagField` to that tag.
    auto choices = m_list.ShowTagChoices(1);
    EXPECT_EQ(choices.fieldNames, (std::vector<std::string>{"ID", "NAME", "KIND"}));
    EXPECT_EQ(choices.selected, 0);
    m_list.StoreTagChoice(1, "KIND");
    EXPECT_EQ(tags(), (std::vector<std::string>{"ID", "KIND", "ID"}));
    m_list.StoreTagChoice(2, "NAME"); // the last row
    EXPECT_EQ(tags(), (std::vector<std::string>{"ID", "KIND", "NAME"}));

    m_list.ShowTagChoices(0);
    EXPECT_EQ(m_list.CurrentTagField, "ID");
    choices = m_list.ShowTagChoices(1);
    // 2 is the index of `KIND` in `ID`, `NAME`, `KIND`.
    EXPECT_EQ(choices.selected, 2);
    EXPECT_EQ(m_list.CurrentTagField, "KIND");

    m_list.StoreTagChoice(-1, "NAME"); // no row selected: ignored
    EXPECT_EQ(tags(), (std::vector<std::string>{"ID", "KIND", "NAME"}));

    // A tag the class lacks is still stored; it only shows as selection -1.
    m_list.StoreTagChoice(0, "GONE"); // a tag the class does not have
    EXPECT_EQ(m_list.ShowTagChoices(0).selected, -1);
    EXPECT_EQ(m_list.row(0).tagField, "GONE");
}

TEST_F(FeatureClassListTest, RemoveAndClearKeepRowsAndTagsAligned)
{
    for (const char* name : {"a/roads.shp", "b/roads.shp", "a/rivers.shp"})
        m_list.appendFeatureClass(open(name));
    m_list.StoreTagChoice(0, "NAME");
    m_list.StoreTagChoice(2, "KIND");
    // Removing row 1 takes its tag with it, so the remaining tags stay `NAME`, `KIND`.
    m_list.RemoveRow(1);
    ASSERT_EQ(m_list.rowCount(), 2);
    EXPECT_EQ(m_list.row(0).text, m_dir.path() + "/a:roads.shp");
    EXPECT_EQ(m_list.row(1).text, m_dir.path() + "/a:rivers.shp");
    EXPECT_EQ(tags(), (std::vector<std::string>{"NAME", "KIND"}));
    // After the removal only indexes 0 and 1 exist; removing index 2 throws rather than being
    // ignored.
    EXPECT_THROW(m_list.RemoveRow(2), std::out_of_range);

    m_list.CurrentTagField = "KIND";
    // Clearing empties the rows but keeps `CurrentTagField`.
    m_list.ClearFeatureClassList();
    EXPECT_EQ(m_list.rowCount(), 0);
    EXPECT_EQ(m_list.CurrentTagField, "KIND");
}

} // namespace
} // namespace fc2gpx

namespace fc2gpx {
namespace {

// What each row asks of its conversion goes into the inputs with it.
TEST_F(FeatureClassListTest, EachRowsChoicesReachItsConversionInput)
{
    for (const char* name : {"a/roads.shp", "b/roads.shp", "a/rivers.shp"})
        m_list.appendFeatureClass(open(name));
    m_list.StoreSymbol(0, "Flag, Blue");
    m_list.StoreRoutes(1, true);
    m_list.StoreMergeTracks(2, true);
    // Unlike `RemoveRow`, these setters silently ignore an index with no row.
    m_list.StoreMergeTracks(3, true); // no such row: ignored
    // Each input carries only the choice stored for its own row; the other flags stay false.
    const ConversionInputs inputs = m_list.conversionInputs();
    ASSERT_EQ(inputs.size(), 3U);
    EXPECT_EQ(inputs[0].symbol, "Flag, Blue");
    EXPECT_FALSE(inputs[0].routes || inputs[0].mergeTracks);
    EXPECT_TRUE(inputs[1].routes && !inputs[1].mergeTracks);
    EXPECT_TRUE(!inputs[2].routes && inputs[2].mergeTracks);
}

} // namespace
} // namespace fc2gpx
