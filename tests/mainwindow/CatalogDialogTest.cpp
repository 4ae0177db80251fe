#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "CatalogDialog.h"
#include "ModalDriver.h"
#include "support/Fixtures.h"

// Failures show the texts, not their bytes.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace fc2gpx {
namespace {

using test::FieldSpec;

class CatalogDialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_dir = new test::TempDir();
        const std::string d = s_dir->path();
        const std::vector<FieldSpec> fields{{"NAME", OFTString}};
        for (const char* n : {"Beta", "alpha", ".secret"})
            test::createDataset("ESRI Shapefile", d + "/" + n + ".shp",
                                {{"p", wkbPoint, "EPSG:4326", fields, {{"POINT (7 46)", {"x"}}}}});
        for (const char* f : {"Zulu", "apple", ".hidden", "sub/inner"})
            std::filesystem::create_directories(d + "/" + f);

        // Feature classes of several kinds, and tables without geometry.
        std::filesystem::create_directories(d + "/typed");
        const std::string t = d + "/typed/";
        test::createDataset("GeoJSON", t + "lines.geojson",
                            {{"lines", wkbLineString, "EPSG:4326", fields,
                              {{"LINESTRING (7 46, 8 47)", {"a"}}, {"LINESTRING (8 47, 9 46)", {"b"}}}}});
        std::vector<test::FeatureSpec> ten;
        for (int i = 0; i < 10; ++i)
            ten.push_back({"POINT (2600000 " + std::to_string(1200000 + i) + ")", {"p"}});
        test::createDataset("ESRI Shapefile", t + "swiss.shp", {{"swiss", wkbPoint, "EPSG:2056", fields, ten}});
        test::createDataset("FlatGeobuf", t + "one.fgb",
                            {{"one", wkbPolygon, "EPSG:3857", fields,
                              {{"POLYGON ((0 0, 1000 0, 1000 1000, 0 0))", {"x"}}}}});
        test::createDataset("GPKG", t + "table.gpkg", {{"visits", wkbNone, "", fields, {{"", {"x"}}}}});
        test::createDataset("GPKG", t + "mixed.gpkg",
                            {{"roads", wkbLineString, "EPSG:4326", fields, {}},
                             {"owners", wkbNone, "", fields, {{"", {"x"}}}}});
    }
    static void TearDownTestSuite() { delete s_dir; }
    static std::string at(const std::string& name) { return s_dir->path() + "/" + name; }

    // A dialog shown and active, as the user sees it.
    static std::unique_ptr<CatalogDialog> shown(CatalogDialog::Mode mode, const std::string& location)
    {
        auto d = std::make_unique<CatalogDialog>(mode, "Select Featureclass to convert", "Select", location);
        d->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d.get()));
        return d;
    }

    // The rows offered, in the order shown.
    static QStringList names(const CatalogDialog& d)
    {
        QStringList out;
        for (int i = 0; i < d.itemList()->topLevelItemCount(); ++i)
            if (!d.itemList()->topLevelItem(i)->isHidden())
                out << d.itemList()->topLevelItem(i)->text(0);
        return out;
    }

    // Waits until every row of the location is described.
    static void described(const CatalogDialog& d)
    {
        for (int waited = 0; d.describing() && waited < 10000; waited += 5)
            QTest::qWait(5);
        ASSERT_FALSE(d.describing());
    }

    static QTreeWidgetItem* row(const CatalogDialog& d, const QString& name)
    {
        const auto found = d.itemList()->findItems(name, Qt::MatchExactly);
        return found.size() == 1 ? found.front() : nullptr;
    }

    static test::TempDir* s_dir;
};

test::TempDir* CatalogDialogTest::s_dir = nullptr;

TEST_F(CatalogDialogTest, BackspaceAndAltUpGoUpExceptWhereTextIsTyped)
{
    struct Case {
        const char* what;
        CatalogDialog::Mode mode;
        std::function<QWidget*(CatalogDialog&)> target;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool goesUp;
    };
    const auto list = [](CatalogDialog& d) -> QWidget* { return d.itemList(); };
    const auto places = [](CatalogDialog& d) -> QWidget* { return d.places(); };
    const auto locationBox = [](CatalogDialog& d) -> QWidget* { return d.locationBox(); };
    const auto nameBox = [](CatalogDialog& d) -> QWidget* { return d.nameBox(); };
    const auto accept = [](CatalogDialog& d) -> QWidget* { return d.acceptButton(); };
    const std::vector<Case> cases{
        {"Backspace in the list", CatalogDialog::Mode::Browse, list, Qt::Key_Backspace, Qt::NoModifier, true},
        {"Backspace in the places", CatalogDialog::Mode::Browse, places, Qt::Key_Backspace, Qt::NoModifier, true},
        {"Alt+Up in the list", CatalogDialog::Mode::Browse, list, Qt::Key_Up, Qt::AltModifier, true},
        {"Alt+Up in the location box", CatalogDialog::Mode::Browse, locationBox, Qt::Key_Up, Qt::AltModifier, true},
        {"Alt+Up on the button", CatalogDialog::Mode::Save, accept, Qt::Key_Up, Qt::AltModifier, true},
        {"Up alone in the list", CatalogDialog::Mode::Browse, list, Qt::Key_Up, Qt::NoModifier, false},
        {"Backspace in the location box", CatalogDialog::Mode::Browse, locationBox, Qt::Key_Backspace,
         Qt::NoModifier, false},
        {"Backspace in the name box", CatalogDialog::Mode::Save, nameBox, Qt::Key_Backspace, Qt::NoModifier, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto d = shown(c.mode, at("sub"));
        ASSERT_EQ(d->location(), at("sub"));
        if (d->nameBox())
            d->nameBox()->setText("track");
        QWidget* target = c.target(*d);
        target->setFocus();
        QTest::keyClick(target, c.key, c.modifiers);
        EXPECT_EQ(d->location(), c.goesUp ? s_dir->path() : at("sub"));
        if (target == d->locationBox() && !c.goesUp) {
            EXPECT_EQ(d->locationBox()->text().toStdString(), at("su")); // the text was edited
        }
        if (target == d->nameBox()) {
            EXPECT_EQ(d->nameBox()->text(), "trac");
        }
    }
}

TEST_F(CatalogDialogTest, NamesSortRegardlessOfCaseFoldersFirstAndByTheColumnClicked)
{
    auto d = shown(CatalogDialog::Mode::Browse, s_dir->path());
    EXPECT_EQ(names(*d), (QStringList{"apple", "sub", "typed", "Zulu", "alpha.shp", "Beta.shp"}));

    QHeaderView* header = d->itemList()->header();
    auto clickHeader = [&](int column) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    };
    // Name again: descending, the folders still first.
    clickHeader(0);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(names(*d), (QStringList{"Zulu", "typed", "sub", "apple", "Beta.shp", "alpha.shp"}));
    // By type: folders, then the shapefiles by kind, then by name.
    clickHeader(1);
    EXPECT_EQ(d->itemList()->sortColumn(), 1);
    EXPECT_EQ(names(*d), (QStringList{"apple", "sub", "typed", "Zulu", "alpha.shp", "Beta.shp"}));
    // A new location keeps the order the user chose.
    clickHeader(0);
    clickHeader(0);
    ASSERT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    d->goTo(at("sub"));
    d->goUp();
    EXPECT_EQ(names(*d), (QStringList{"Zulu", "typed", "sub", "apple", "Beta.shp", "alpha.shp"}));
}

TEST_F(CatalogDialogTest, HiddenFilesOnlyOnRequest)
{
    auto d = shown(CatalogDialog::Mode::Browse, s_dir->path());
    EXPECT_FALSE(d->hiddenBox()->isChecked());
    EXPECT_FALSE(names(*d).contains(".hidden"));
    d->hiddenBox()->click();
    EXPECT_EQ(names(*d), (QStringList{".hidden", "apple", "sub", "typed", "Zulu", ".secret.shp", "alpha.shp", "Beta.shp"}));
    QTest::keyClick(d->itemList(), Qt::Key_H, Qt::ControlModifier);
    EXPECT_FALSE(d->hiddenBox()->isChecked());
    EXPECT_EQ(names(*d), (QStringList{"apple", "sub", "typed", "Zulu", "alpha.shp", "Beta.shp"}));
}

TEST_F(CatalogDialogTest, PlacesAreOneClickAway)
{
    auto d = shown(CatalogDialog::Mode::Browse, at("sub"));
    QListWidget* places = d->places();
    QStringList texts;
    for (int i = 0; i < places->count(); ++i)
        texts << places->item(i)->text();
    ASSERT_GE(texts.size(), 3);
    EXPECT_EQ(texts.mid(0, 2), (QStringList{"Home", "File System"}));
    EXPECT_EQ(texts.back(), "Database Connections");
    // Every place of the file system (home, root, mounted volumes) is
    // reached with one click on it.
    for (int i = 0; i + 1 < places->count(); ++i) {
        QListWidgetItem* place = places->item(i);
        SCOPED_TRACE(place->text().toStdString());
        d->goTo(at("sub"));
        QTest::mouseClick(places->viewport(), Qt::LeftButton, {}, places->visualItemRect(place).center());
        EXPECT_EQ(d->location(), place->data(Qt::UserRole).toString().toStdString());
        EXPECT_TRUE(QDir(QString::fromStdString(d->location())).exists());
    }
}

TEST_F(CatalogDialogTest, FeatureClassesShowWhatTheyAreAsTheListingDoes)
{
    auto d = shown(CatalogDialog::Mode::Browse, at("typed"));
    described(*d);
    struct Case {
        const char* name;
        int shapeType;
        QStringList columns; // type, geometry, coordinate system, features
    };
    const std::vector<Case> cases{
        {"lines.geojson", kShapePolyline, {"Polyline Feature Class", "polyline", "WGS 84", "2 features"}},
        {"swiss.shp", kShapePoint, {"Point Feature Class", "point", "CH1903+ / LV95", "10 features"}},
        {"one.fgb", kShapePolygon, {"Polygon Feature Class", "polygon", "WGS 84 / Pseudo-Mercator", "1 feature"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTreeWidgetItem* item = row(*d, c.name);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ((QStringList{item->text(1), item->text(2), item->text(3), item->text(4)}), c.columns);
        CatalogItem typed;
        typed.kind = CatalogItemKind::FeatureClass;
        typed.shapeType = c.shapeType;
        EXPECT_EQ(item->icon(0).pixmap(16).toImage(), catalogIcon(typed).pixmap(16).toImage());
    }
    // A picked class carries its type.
    row(*d, "lines.geojson")->setSelected(true);
    d->acceptButton()->click();
    ASSERT_EQ(d->result().picked.size(), 1u);
    EXPECT_EQ(d->result().picked.front().shapeType, kShapePolyline);
}

TEST_F(CatalogDialogTest, FeatureCountsSortByNumber)
{
    auto d = shown(CatalogDialog::Mode::Browse, at("typed"));
    described(*d);
    d->itemList()->sortByColumn(4, Qt::AscendingOrder);
    // The container first: it has no count of its own.
    EXPECT_EQ(names(*d), (QStringList{"mixed.gpkg", "one.fgb", "lines.geojson", "swiss.shp"}));
    d->itemList()->sortByColumn(4, Qt::DescendingOrder);
    EXPECT_EQ(names(*d), (QStringList{"swiss.shp", "lines.geojson", "one.fgb", "mixed.gpkg"}));
}

TEST_F(CatalogDialogTest, TablesWithoutGeometryAreNotOffered)
{
    auto d = shown(CatalogDialog::Mode::Browse, at("typed"));
    described(*d);
    EXPECT_EQ(names(*d), (QStringList{"lines.geojson", "mixed.gpkg", "one.fgb", "swiss.shp"}));
    ASSERT_TRUE(d->goTo(at("typed/mixed.gpkg")));
    described(*d);
    EXPECT_EQ(names(*d), QStringList{"roads"});
    EXPECT_EQ(row(*d, "roads")->text(4), "0 features");
    // Where the user saves, every item is shown, lest a name be taken twice.
    auto save = shown(CatalogDialog::Mode::Save, at("typed"));
    described(*save);
    EXPECT_EQ(names(*save), (QStringList{"lines.geojson", "mixed.gpkg", "one.fgb", "swiss.shp", "table.gpkg"}));
}

// A GeoJSON file is read whole to be opened: a big one is described when
// the user selects it, not while the folder is shown.
TEST_F(CatalogDialogTest, ABigFileReadWholeToOpenIsDescribedOnceSelected)
{
    test::TempDir dir;
    {
        std::ofstream out(dir / "big.geojson");
        out << R"({"type":"FeatureCollection","features":[)" << '\n';
        const std::string feature =
            R"({"type":"Feature","properties":{"name":"a point with a name long enough to fill the file"},)"
            R"("geometry":{"type":"Point","coordinates":[7.5,46.5]}})";
        const int features = 33 * 1024 * 1024 / static_cast<int>(feature.size() + 2) + 1;
        for (int i = 0; i < features; ++i)
            out << (i ? ",\n" : "") << feature;
        out << "]}\n";
    }
    test::createDataset("GeoJSON", dir / "small.geojson",
                        {{"small", wkbPoint, "EPSG:4326", {}, {{"POINT (7 46)", {}}}}});
    auto d = shown(CatalogDialog::Mode::Browse, dir.path());
    described(*d);
    EXPECT_EQ(row(*d, "small.geojson")->text(2), "point");
    QTreeWidgetItem* big = row(*d, "big.geojson");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->text(1), "Feature Class");
    EXPECT_EQ(big->text(2), "");
    d->itemList()->setCurrentItem(big);
    for (int waited = 0; big->text(2).isEmpty() && waited < 20000; waited += 10)
        QTest::qWait(10);
    EXPECT_EQ(big->text(1), "Point Feature Class");
    EXPECT_EQ(big->text(2), "point");
    EXPECT_EQ(big->text(3), "WGS 84");
    EXPECT_NE(big->text(4).toStdString().find(" features"), std::string::npos);
}

// A folder named in the save dialog that is gone by the time Save is
// pressed is reported, and the dialog stays open: it is not taken for an
// existing item, nor is the folder shown taken instead.
TEST_F(CatalogDialogTest, SaveIntoAFolderThatHasGoneKeepsTheDialogOpen)
{
    test::TempDir dir;
    std::filesystem::create_directory(dir / "gone");
    auto d = shown(CatalogDialog::Mode::Save, dir.path());
    ASSERT_NE(row(*d, "gone"), nullptr);
    std::filesystem::remove(dir / "gone");
    QString warned;
    test::ModalDriver driver;
    driver.then([&warned](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        warned = box->text();
        box->accept();
    });
    d->nameBox()->setText("gone");
    d->acceptButton()->click();
    EXPECT_TRUE(driver.done());
    EXPECT_NE(warned.indexOf("gone"), -1) << warned.toStdString();
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->location(), dir.path());
}

} // namespace
} // namespace fc2gpx
