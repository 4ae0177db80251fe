/*
 * Drives the add and output-location dialogs and the CatalogBrowser they share through simulated
 * keys and mouse clicks, and checks what the user would see and get back. SetUpTestSuite builds
 * one temporary tree of shapefiles, folders, hidden entries, typed feature classes and tables
 * without geometry, and the tests read it as it was left. Every test opens its dialog with
 * `shown`, which waits for the window to become active before any key or focus event is sent.
 * Small helpers list the visible row names in display order, wait until the browser stops
 * describing rows, and find one row by its exact name. Tests that need files of their own make a
 * separate TempDir, so the shared tree is never changed.
 */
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

#include "AddFeatureClassesDialog.h"
#include "CatalogBrowser.h"
#include "OutputLocationDialog.h"
#include "ModalDriver.h"
#include "support/Fixtures.h"

// Failures show the texts, not their bytes.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace fc2gpx {
namespace {

using test::FieldSpec;

class CatalogDialogTest : public ::testing::Test {
protected:
    // Runs once for the whole suite. The sorting, hiding and filtering tests all rely on exactly
    // these entries, so an entry added here changes their expected lists.
    static void SetUpTestSuite()
    {
        s_dir = new test::TempDir();
        const std::string d = s_dir->path();
        const std::vector<FieldSpec> fields{{"NAME", OFTString}};
        // "Beta" and "alpha" differ in case, so a case-sensitive sort would show up. ".secret"
        // starts with a dot, so it is hidden until the user asks for hidden files.
        for (const char* n : {"Beta", "alpha", ".secret"})
            test::createDataset("ESRI Shapefile", d + "/" + n + ".shp",
                                {{"p", wkbPoint, "EPSG:4326", fields, {{"POINT (7 46)", {"x"}}}}});
        // "sub/inner" makes sub a folder with a child, which gives the go-up tests somewhere to
        // start. create_directories makes both levels in one call.
        for (const char* f : {"Zulu", "apple", ".hidden", "sub/inner"})
            std::filesystem::create_directories(d + "/" + f);

        // Feature classes of several kinds, and tables without geometry.
        std::filesystem::create_directories(d + "/typed");
        const std::string t = d + "/typed/";
        test::createDataset("GeoJSON", t + "lines.geojson",
                            {{"lines", wkbLineString, "EPSG:4326", fields,
                              {{"LINESTRING (7 46, 8 47)", {"a"}}, {"LINESTRING (8 47, 9 46)", {"b"}}}}});
        // Ten points whose y values differ by one, so swiss.shp reports "10 features" and sorts
        // above the two-line GeoJSON when counts are compared as numbers.
        std::vector<test::FeatureSpec> ten;
        for (int i = 0; i < 10; ++i)
            ten.push_back({"POINT (2600000 " + std::to_string(1200000 + i) + ")", {"p"}});
        test::createDataset("ESRI Shapefile", t + "swiss.shp", {{"swiss", wkbPoint, "EPSG:2056", fields, ten}});
        test::createDataset("FlatGeobuf", t + "one.fgb",
                            {{"one", wkbPolygon, "EPSG:3857", fields,
                              {{"POLYGON ((0 0, 1000 0, 1000 1000, 0 0))", {"x"}}}}});
        // wkbNone with an empty geometry is a table without geometry: the add dialog must leave it
        // out, while the save dialog must still show it.
        test::createDataset("GPKG", t + "table.gpkg", {{"visits", wkbNone, "", fields, {{"", {"x"}}}}});
        // An empty line layer beside a table, so browsing into mixed.gpkg lists only "roads", and
        // the count column reads "0 features".
        test::createDataset("GPKG", t + "mixed.gpkg",
                            {{"roads", wkbLineString, "EPSG:4326", fields, {}},
                             {"owners", wkbNone, "", fields, {{"", {"x"}}}}});
    }
    static void TearDownTestSuite() { delete s_dir; }
    // Builds plain strings, so the comparisons with location() are exact: no trailing slash and no
    // normalization.
    static std::string at(const std::string& name) { return s_dir->path() + "/" + name; }

    // A dialog shown and active, as the user sees it.
    template <typename Dialog>
    static std::unique_ptr<Dialog> shown(const std::string& location)
    {
        // Both dialog types take the same three arguments (title, button text, start location),
        // which is what lets this template serve both.
        auto d = std::make_unique<Dialog>("Select Featureclass to convert", "Select", location);
        d->show();
        // EXPECT rather than ASSERT, because gtest's ASSERT macros cannot be used in a function
        // that returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowActive(d.get()));
        return d;
    }

    // The rows offered, in the order shown.
    static QStringList names(const CatalogBrowser& b)
    {
        QStringList out;
        // Hidden rows stay in the tree but are skipped here, so the list matches what is on
        // screen.
        for (int i = 0; i < b.itemList()->topLevelItemCount(); ++i)
            if (!b.itemList()->topLevelItem(i)->isHidden())
                out << b.itemList()->topLevelItem(i)->text(0);
        return out;
    }

    // Waits until every row of the location is described.
    static void described(const CatalogBrowser& b)
    {
        // Gives the event loop 5 ms at a time, up to 10000 ms of waiting, so that descriptions can
        // arrive. The ASSERT ends only this helper, not the calling test.
        for (int waited = 0; b.describing() && waited < 10000; waited += 5)
            QTest::qWait(5);
        ASSERT_FALSE(b.describing());
    }

    static QTreeWidgetItem* row(const CatalogBrowser& b, const QString& name)
    {
        const auto found = b.itemList()->findItems(name, Qt::MatchExactly);
        // Returns null both for no match and for more than one match, so the callers' ASSERT_NE
        // catches both cases.
        return found.size() == 1 ? found.front() : nullptr;
    }

    static test::TempDir* s_dir;
};

// Stays null until SetUpTestSuite runs, and at() dereferences it.
test::TempDir* CatalogDialogTest::s_dir = nullptr;

TEST_F(CatalogDialogTest, BackspaceAndAltUpGoUpExceptWhereTextIsTyped)
{
    enum class Dialog { Add, Output };
    struct Case {
        const char* what;
        Dialog dialog;
        const char* target; // the control's object name
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool goesUp;
    };
    // goesUp is false where the focused control is a text box that takes the key for editing
    // instead of for navigation.
    const std::vector<Case> cases{
        {"Backspace in the list", Dialog::Add, "itemList", Qt::Key_Backspace, Qt::NoModifier, true},
        {"Backspace in the places", Dialog::Add, "places", Qt::Key_Backspace, Qt::NoModifier, true},
        {"Alt+Up in the list", Dialog::Add, "itemList", Qt::Key_Up, Qt::AltModifier, true},
        {"Alt+Up in the location box", Dialog::Add, "locationBox", Qt::Key_Up, Qt::AltModifier, true},
        {"Alt+Up on the button", Dialog::Output, "acceptButton", Qt::Key_Up, Qt::AltModifier, true},
        {"Up alone in the list", Dialog::Add, "itemList", Qt::Key_Up, Qt::NoModifier, false},
        {"Backspace in the location box", Dialog::Add, "locationBox", Qt::Key_Backspace, Qt::NoModifier, false},
        {"Backspace in the name box", Dialog::Output, "nameBox", Qt::Key_Backspace, Qt::NoModifier, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<QDialog> d;
        // Each case gets a fresh dialog at sub, so going up always means moving to the tree root,
        // for example /tmp/x/sub to /tmp/x.
        if (c.dialog == Dialog::Add)
            d = shown<AddFeatureClassesDialog>(at("sub"));
        else
            d = shown<OutputLocationDialog>(at("sub"));
        const CatalogBrowser* b = d->findChild<CatalogBrowser*>();
        ASSERT_NE(b, nullptr);
        ASSERT_EQ(b->location(), at("sub"));
        // Only the output dialog has a name box. It is given text so that Backspace in it has a
        // character to delete.
        auto* nameBox = d->findChild<QLineEdit*>("nameBox");
        if (nameBox)
            nameBox->setText("track");
        auto* target = d->findChild<QWidget*>(c.target);
        ASSERT_NE(target, nullptr);
        // The key is judged by the widget that has focus, so focus has to be set before the click.
        target->setFocus();
        QTest::keyClick(target, c.key, c.modifiers);
        EXPECT_EQ(b->location(), c.goesUp ? s_dir->path() : at("sub"));
        if (target == b->locationBox() && !c.goesUp) {
            // Backspace in the location box removes the last character of the path ("…/sub"
            // becomes "…/su") and the dialog stays at sub.
            EXPECT_EQ(b->locationBox()->text().toStdString(), at("su")); // the text was edited
        }
        if (target == nameBox) {
            // The name box loses one character, "track" to "trac", and the location does not
            // change.
            EXPECT_EQ(nameBox->text(), "trac");
        }
    }
}

// Each dialog lays its own controls out around the browser: Tab goes
// through all of them in the order they are shown. The database
// connections are a place where feature classes are added, not where the
// file is saved.
TEST_F(CatalogDialogTest, TabGoesThroughTheControlsInTheOrderShown)
{
    struct Case {
        const char* what;
        // A factory, because the two cases build different dialog types that share only QDialog.
        std::function<std::unique_ptr<QDialog>()> shownDialog;
        QStringList tabOrder; // object names
        bool offersDatabases;
    };
    const std::vector<Case> cases{
        {"add",
         [] { return shown<AddFeatureClassesDialog>(at("sub")); },
         {"locationBox", "upButton", "places", "itemList", "hiddenBox", "acceptButton", "cancelButton"},
         true},
        {"output",
         [] { return shown<OutputLocationDialog>(at("sub")); },
         {"locationBox", "upButton", "places", "itemList", "nameBox", "hiddenBox", "acceptButton", "cancelButton"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<QDialog> d = c.shownDialog();
        d->findChild<QWidget*>("locationBox")->setFocus();
        QStringList seen{QApplication::focusWidget()->objectName()};
        // Starts at locationBox and presses Tab size−1 times, recording the focused widget each
        // time. For the add order that is 7 names and 6 presses.
        for (qsizetype i = 1; i < c.tabOrder.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            seen << QApplication::focusWidget()->objectName();
        }
        EXPECT_EQ(seen.join(", "), c.tabOrder.join(", "));
        // One more Tab after the last control must wrap back to the first.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), "locationBox"); // and round again
        const QListWidget* places = d->findChild<CatalogBrowser*>()->places();
        EXPECT_EQ(places->findItems("Database Connections", Qt::MatchExactly).size(), c.offersDatabases ? 1 : 0);
    }
}

TEST_F(CatalogDialogTest, NamesSortRegardlessOfCaseFoldersFirstAndByTheColumnClicked)
{
    auto d = shown<AddFeatureClassesDialog>(s_dir->path());
    CatalogBrowser& b = *d->browser();
    // Folders come first, then files, each group sorted without regard to case ("apple" before
    // "Zulu"). Dot entries are left out.
    EXPECT_EQ(names(b), (QStringList{"apple", "sub", "typed", "Zulu", "alpha.shp", "Beta.shp"}));

    QHeaderView* header = b.itemList()->header();
    auto clickHeader = [&](int column) {
        // Clicks 5 px inside the left edge of the section, at half the header height, so the click
        // lands on that section and not on a boundary.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    };
    // Name again: descending, the folders still first.
    clickHeader(0);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    // Descending reverses the order within each group, and the folders still come first.
    EXPECT_EQ(names(b), (QStringList{"Zulu", "typed", "sub", "apple", "Beta.shp", "alpha.shp"}));
    // By type: folders, then the shapefiles by kind, then by name.
    clickHeader(1);
    EXPECT_EQ(b.itemList()->sortColumn(), 1);
    EXPECT_EQ(names(b), (QStringList{"apple", "sub", "typed", "Zulu", "alpha.shp", "Beta.shp"}));
    // A new location keeps the order the user chose.
    clickHeader(0);
    clickHeader(0);
    // Makes sure the two clicks left the name column descending before the test checks whether the
    // order survives a change of location.
    ASSERT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    b.goTo(at("sub"));
    b.goUp();
    // Going into sub and back up reloads the root listing, which still comes out descending.
    EXPECT_EQ(names(b), (QStringList{"Zulu", "typed", "sub", "apple", "Beta.shp", "alpha.shp"}));
}

TEST_F(CatalogDialogTest, HiddenFilesOnlyOnRequest)
{
    auto d = shown<AddFeatureClassesDialog>(s_dir->path());
    CatalogBrowser& b = *d->browser();
    EXPECT_FALSE(b.hiddenBox()->isChecked());
    EXPECT_FALSE(names(b).contains(".hidden"));
    b.hiddenBox()->click();
    // With hidden entries shown, the dot names are placed among the others, and the leading dot
    // sorts before letters.
    EXPECT_EQ(names(b), (QStringList{".hidden", "apple", "sub", "typed", "Zulu", ".secret.shp", "alpha.shp", "Beta.shp"}));
    // Ctrl+H in the list turns the same check box off again.
    QTest::keyClick(b.itemList(), Qt::Key_H, Qt::ControlModifier);
    EXPECT_FALSE(b.hiddenBox()->isChecked());
    EXPECT_EQ(names(b), (QStringList{"apple", "sub", "typed", "Zulu", "alpha.shp", "Beta.shp"}));
}

TEST_F(CatalogDialogTest, PlacesAreOneClickAway)
{
    auto d = shown<AddFeatureClassesDialog>(at("sub"));
    CatalogBrowser& b = *d->browser();
    QListWidget* places = b.places();
    QStringList texts;
    for (int i = 0; i < places->count(); ++i)
        texts << places->item(i)->text();
    // Mounted volumes differ from machine to machine, so only the first two places and the last
    // one are checked by name.
    ASSERT_GE(texts.size(), 3);
    EXPECT_EQ(texts.mid(0, 2), (QStringList{"Home", "File System"}));
    EXPECT_EQ(texts.back(), "Database Connections");
    // Every place of the file system (home, root, mounted volumes) is
    // reached with one click on it.
    for (int i = 0; i + 1 < places->count(); ++i) {
        QListWidgetItem* place = places->item(i);
        SCOPED_TRACE(place->text().toStdString());
        // Starts each click from sub, so the click has to move the browser to the place.
        b.goTo(at("sub"));
        QTest::mouseClick(places->viewport(), Qt::LeftButton, {}, places->visualItemRect(place).center());
        EXPECT_EQ(b.location(), place->data(Qt::UserRole).toString().toStdString());
        EXPECT_TRUE(QDir(QString::fromStdString(b.location())).exists());
    }
}

TEST_F(CatalogDialogTest, FeatureClassesShowWhatTheyAreAsTheListingDoes)
{
    auto d = shown<AddFeatureClassesDialog>(at("typed"));
    CatalogBrowser& b = *d->browser();
    // Type, geometry, coordinate system and count are filled in after the listing appears, so the
    // test waits for them first.
    described(b);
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
        QTreeWidgetItem* item = row(b, c.name);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ((QStringList{item->text(1), item->text(2), item->text(3), item->text(4)}), c.columns);
        // A CatalogItem with the same kind and shape type gives the icon the row should show. The
        // two are compared as 16-pixel images.
        CatalogItem typed;
        typed.kind = CatalogItemKind::FeatureClass;
        typed.shapeType = c.shapeType;
        EXPECT_EQ(item->icon(0).pixmap(16).toImage(), catalogIcon(typed).pixmap(16).toImage());
    }
    // A picked class carries its type.
    row(b, "lines.geojson")->setSelected(true);
    // Accepting with one row selected fills result().picked, and the picked entry keeps the shape
    // type.
    d->browser()->acceptButton()->click();
    ASSERT_EQ(d->result().picked.size(), 1u);
    EXPECT_EQ(d->result().picked.front().shapeType, kShapePolyline);
}

TEST_F(CatalogDialogTest, FeatureCountsSortByNumber)
{
    auto d = shown<AddFeatureClassesDialog>(at("typed"));
    CatalogBrowser& b = *d->browser();
    described(b);
    // Numeric order puts 1, 2, 10 as one.fgb, lines.geojson, swiss.shp. A text sort would have put
    // "10 features" before "2 features".
    b.itemList()->sortByColumn(4, Qt::AscendingOrder);
    // The container first: it has no count of its own.
    EXPECT_EQ(names(b), (QStringList{"mixed.gpkg", "one.fgb", "lines.geojson", "swiss.shp"}));
    b.itemList()->sortByColumn(4, Qt::DescendingOrder);
    EXPECT_EQ(names(b), (QStringList{"swiss.shp", "lines.geojson", "one.fgb", "mixed.gpkg"}));
}

TEST_F(CatalogDialogTest, TablesWithoutGeometryAreNotOffered)
{
    auto d = shown<AddFeatureClassesDialog>(at("typed"));
    CatalogBrowser& b = *d->browser();
    described(b);
    // table.gpkg holds only a table, so it is not listed. mixed.gpkg stays because it holds roads.
    EXPECT_EQ(names(b), (QStringList{"lines.geojson", "mixed.gpkg", "one.fgb", "swiss.shp"}));
    // goTo returns whether the move succeeded. Inside the container, its layers become the rows
    // and the owners table is left out.
    ASSERT_TRUE(b.goTo(at("typed/mixed.gpkg")));
    described(b);
    EXPECT_EQ(names(b), QStringList{"roads"});
    EXPECT_EQ(row(b, "roads")->text(4), "0 features");
    // Where the user saves, every item is shown, lest a name be taken twice.
    auto save = shown<OutputLocationDialog>(at("typed"));
    CatalogBrowser& saveBrowser = *save->browser();
    described(saveBrowser);
    EXPECT_EQ(names(saveBrowser), (QStringList{"lines.geojson", "mixed.gpkg", "one.fgb", "swiss.shp", "table.gpkg"}));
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
        // Enough features of size feature.size()+2, counting the ",\n" separator, to pass 33 MiB.
        // The +1 covers the remainder lost by integer division.
        const int features = 33 * 1024 * 1024 / static_cast<int>(feature.size() + 2) + 1;
        for (int i = 0; i < features; ++i)
            out << (i ? ",\n" : "") << feature;
        out << "]}\n";
    }
    // A small GeoJSON in the same folder, which must be described while the folder is shown.
    test::createDataset("GeoJSON", dir / "small.geojson",
                        {{"small", wkbPoint, "EPSG:4326", {}, {{"POINT (7 46)", {}}}}});
    auto d = shown<AddFeatureClassesDialog>(dir.path());
    CatalogBrowser& b = *d->browser();
    described(b);
    EXPECT_EQ(row(b, "small.geojson")->text(2), "point");
    QTreeWidgetItem* big = row(b, "big.geojson");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->text(1), "Feature Class");
    // Before selection the big file shows only a generic type and no geometry.
    EXPECT_EQ(big->text(2), "");
    b.itemList()->setCurrentItem(big);
    // Making the row current starts its description. The loop polls every 10 ms, up to 20000 ms of
    // waiting.
    for (int waited = 0; big->text(2).isEmpty() && waited < 20000; waited += 10)
        QTest::qWait(10);
    EXPECT_EQ(big->text(1), "Point Feature Class");
    EXPECT_EQ(big->text(2), "point");
    EXPECT_EQ(big->text(3), "WGS 84");
    // Only the " features" suffix is checked, not the exact number's text.
    EXPECT_NE(big->text(4).toStdString().find(" features"), std::string::npos);
}

// A folder named in the save dialog that is gone by the time Save is
// pressed is reported, and the dialog stays open: it is not taken for an
// existing item, nor is the folder shown taken instead.
TEST_F(CatalogDialogTest, SaveIntoAFolderThatHasGoneKeepsTheDialogOpen)
{
    test::TempDir dir;
    std::filesystem::create_directory(dir / "gone");
    auto d = shown<OutputLocationDialog>(dir.path());
    CatalogBrowser& b = *d->browser();
    // The row exists before the folder is removed, so the listing shown afterwards is out of date.
    ASSERT_NE(row(b, "gone"), nullptr);
    std::filesystem::remove(dir / "gone");
    QString warned;
    test::ModalDriver driver;
    // Handles the next modal window: it must be a message box, its text is kept, and accepting it
    // lets click() return.
    driver.then([&warned](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        warned = box->text();
        box->accept();
    });
    d->nameBox()->setText("gone");
    d->browser()->acceptButton()->click();
    // Confirms the handler ran, meaning a warning was actually shown.
    EXPECT_TRUE(driver.done());
    EXPECT_NE(warned.indexOf("gone"), -1) << warned.toStdString();
    EXPECT_TRUE(d->isVisible());
    // The browser is still at the folder that was shown and has not moved into the name typed.
    EXPECT_EQ(b.location(), dir.path());
}

} // namespace
} // namespace fc2gpx
