/*
 * Drives the converter's main window FrmRE2DOV through its own controls in a Qt test application
 * and checks layout, catalog adding, per-row choices, the output location, GPX writing, receiver
 * limits, progress, cancelling and maps. The suite fixture builds shapefiles, a GeoPackage, a
 * FileGDB and a huge GeoPackage once in a temporary folder, and each test gets a fresh window
 * after its settings are cleared. Modal dialogs are answered by steps queued on a ModalDriver
 * before the click that opens them. goTo types a location into a catalog dialog, and readBox
 * copies a message box into a SeenBox. Free helpers at the end measure whether every text of the
 * window fits its room.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QSettings>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include "AddFeatureClassesDialog.h"
#include "CatalogBrowser.h"
#include "MainWindow.h"
#include "MapWidget.h"
#include "MapWindow.h"
#include "ModalDriver.h"
#include "OutputLocationDialog.h"
#include "support/Fixtures.h"

namespace fc2gpx {
namespace {

using test::FieldSpec;
using test::ModalDriver;

// Steps on the catalog dialogs (AddFeatureClassesDialog,
// OutputLocationDialog) and message boxes.
template <typename Dialog>
ModalDriver::Step goTo(const std::string& location, std::function<void(Dialog*)> then)
{
    // The lambda captures the location and the follow-up by value, so the step stays valid after
    // the caller's strings are gone. The cast gives null for any other widget type, and the
    // assertion then ends the step before `then` could run.
    return [location, then](QWidget* w) {
        auto* d = qobject_cast<Dialog*>(w);
        // ASSERT_* may only be used in a function returning void, which is why every step here is
        // a void lambda taking the widget.
        ASSERT_NE(d, nullptr) << "expected " << Dialog::staticMetaObject.className() << ", got "
                              << w->metaObject()->className();
        // Typing the path and pressing Return moves the browser there before `then` runs, so the
        // names `then` picks must be listed at that location.
        d->browser()->locationBox()->setText(QString::fromStdString(location));
        QTest::keyClick(d->browser()->locationBox(), Qt::Key_Return);
        then(d);
    };
}

// Each name must match exactly one item of the browser's list, or the assertion ends the helper
// with the names before it already selected. setSelected(true) adds to the selection without
// clearing items picked earlier, so several feature classes can be picked.
void pick(const CatalogBrowser* b, const QStringList& names)
{
    for (const QString& name : names) {
        const auto found = b->itemList()->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        found.front()->setSelected(true);
    }
}

// Emits the list's double-click signal directly, as a user's double click would, to open an entry
// such as the feature dataset "Transport" inside city.gdb.
void enter(const CatalogBrowser* b, const QString& name)
{
    const auto found = b->itemList()->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    emit b->itemList()->itemDoubleClicked(found.front(), 0);
}

// reject() closes any QDialog, which includes message boxes, with the Rejected result.
void cancel(QWidget* w) { qobject_cast<QDialog*>(w)->reject(); }

// A copy of what one message box showed, filled by readBox. A SeenBox that no step filled keeps
// empty strings, which is how the tests prove that no further box appeared (`unexpected.text ==
// ""`).
struct SeenBox {
    QString title, text, informative;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QString details;
};

// Takes the URLs the program asks the desktop to open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Registering this object for the "file" scheme makes QDesktopServices::openUrl call the
    // `open` slot instead of starting a file manager.
    UrlCatcher() { QDesktopServices::setUrlHandler("file", this, "open"); }
    // Unregistering on destruction keeps later tests from reaching a destroyed catcher.
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler("file"); }
    // Every file URL the window asked to open, in the order asked.
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

// The step captures `seen` by reference, so the SeenBox must outlive the click that shows the box.
ModalDriver::Step readBox(SeenBox& seen)
{
    return [&seen](QWidget* w) {
        // Any widget that is not a QMessageBox fails the step, naming the class actually met.
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr) << "expected a message box, got " << w->metaObject()->className();
        // Aggregate assignment in SeenBox field order: title, text, informative text, icon, an
        // empty button list filled just below, then the detailed text.
        seen = {box->windowTitle(), box->text(), box->informativeText(), box->icon(), {}, box->detailedText()};
        for (QAbstractButton* b : box->buttons())
            seen.buttons << b->text();
        // Accepting closes the box so the code that opened it can go on.
        box->accept();
    };
}

// "Show on Map" in the box that closes a run; the box's informative text
// into `informative`, if given.
ModalDriver::Step showOnMapFromBox(QString* informative = nullptr)
{
    // Clicks each button labelled "Show on Map"; clicking a message box button also closes the
    // box.
    return [informative](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        if (informative)
            *informative = box->informativeText();
        for (QAbstractButton* b : box->buttons())
            if (b->text() == "Show on Map")
                b->click();
    };
}

// Runs `step` once the window's run has begun.
void duringTheRun(FrmRE2DOV* window, std::function<void()> step)
{
    // A zero-delay single shot runs only when the event loop next turns, so the step lands while
    // the window converts and processes events. The window as context object drops the call if the
    // window is gone, and the assertion proves the step really ran inside the run.
    QTimer::singleShot(0, window, [window, step] {
        ASSERT_TRUE(window->isConverting());
        step();
    });
}

class MainWindowTest : public ::testing::Test {
protected:
    // Runs once for all tests of the fixture, so every dataset and folder here, and any file a
    // test writes such as out/gpx.gpx, is shared by later tests.
    static void SetUpTestSuite()
    {
        s_dir = new test::TempDir();
        const std::string d = s_dir->path();
        // Every dataset but trail and pieces has these three fields with ID first, which is why a
        // new row's tag field is "ID".
        const std::vector<FieldSpec> fields{{"ID", OFTInteger}, {"NAME", OFTString}, {"KIND", OFTString}};
        // Three point shapefiles a, b and c, each with one point at (7 46) whose ID is "1" and
        // whose NAME is "name a", "name b" or "name c".
        for (const char* n : {"a", "b", "c"})
            test::createDataset("ESRI Shapefile", d + "/" + n + ".shp",
                                {{n, wkbPoint, "EPSG:4326", fields, {{"POINT (7 46)", {"1", std::string("name ") + n, "k"}}}}});
        // A GeoPackage of two layers: poi with one point, ID "2", in EPSG:3857, and parks,
        // polygons with no features. Opening the whole container through Add makes the dialog ask
        // which layer to take.
        test::createDataset("GPKG", d + "/city.gpkg",
                            {{"poi", wkbPoint, "EPSG:3857", fields, {{"POINT (1000000 6000000)", {"2", "Fountain", "f"}}}},
                             {"parks", wkbPolygon, "EPSG:3857", fields, {}}});
        // The line layer rail, ID "3", sits in the feature dataset Transport, so tests reach it
        // through the path city.gdb/Transport.
        test::createDataset("OpenFileGDB", d + "/city.gdb",
                            {{"rail", wkbLineString, "EPSG:2056", fields,
                              {{"LINESTRING (2600000 1200000, 2600500 1200000)", {"3", "S1", "r"}}},
                              {"FEATURE_DATASET=Transport"}}});
        // A track of five points, none of which generalising drops, named by
        // its only field.
        test::createDataset("ESRI Shapefile", d + "/trail.shp",
                            {{"trail", wkbLineString, "EPSG:4326", {{"NAME", OFTString}},
                              {{"LINESTRING (7 46,7.01 46.01,7.02 46,7.03 46.01,7.04 46)", {"Ridge"}}}}});
        // A trail in two pieces of one name, and another trail.
        test::createDataset("ESRI Shapefile", d + "/pieces.shp",
                            {{"pieces", wkbLineString, "EPSG:4326", {{"NAME", OFTString}},
                              {{"LINESTRING (7 46,7.01 46.01)", {"Ridge"}},
                               {"LINESTRING (8 47,8.01 47.01)", {"Valley"}},
                               {"LINESTRING (7.01 46.01,7.02 46)", {"Ridge"}}}}});
        // Enough features that a run takes a good while even on a fast machine,
        // so a test can cancel it after its first progress.
        test::makeHugeLines(d + "/huge.gpkg", 64, 250000);
        // A plain subfolder the output location tests can pick.
        std::filesystem::create_directory(d + "/sub");
        // The output folder most runs write gpx.gpx into.
        std::filesystem::create_directory(d + "/out");
    }
    // Frees the TempDir created in SetUpTestSuite.
    static void TearDownTestSuite() { delete s_dir; }
    // Joins a name under the test folder, e.g. at("city.gdb/Transport") is
    // "<folder>/city.gdb/Transport".
    static std::string at(const std::string& name) { return s_dir->path() + "/" + name; }

    void SetUp() override
    {
        // Every test starts as a first session. The settings file is the
        // test program's own (see QtTestMain.cpp), never the user's, and not
        // shared with the tests that run beside it.
        QSettings("fc2gpx", "fc2gpx").clear();
        // Every test gets a new fixture object, so this window is fresh and reads the settings
        // just cleared.
        m_window = std::make_unique<FrmRE2DOV>();
        m_window->show();
        // Geometry, focus and visibility checks need a shown window; the test stops here if it
        // never appears.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    }

    // Looks a control up by object name among the window's descendants.
    template <typename W>
    W* find(const char* name)
    {
        auto* w = m_window->findChild<W*>(name);
        // EXPECT rather than ASSERT: a missing control records a failure naming it and null is
        // returned to the caller.
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // These accessors use the object names of the designed layout, which the tests also check.
    QListWidget* lstFC() { return find<QListWidget>("lstFC"); }
    QComboBox* cboTagName() { return find<QComboBox>("cboTagName"); }
    QLineEdit* txtGPXFile() { return find<QLineEdit>("txtGPXFile"); }
    void click(const char* name) { find<QPushButton>(name)->click(); }

    // The list's visible texts, each of the form "<location>:<feature class>".
    QStringList rows()
    {
        QStringList out;
        for (int i = 0; i < lstFC()->count(); ++i)
            out << lstFC()->item(i)->text();
        return out;
    }
    // The tag field stored in the window's feature class list for each row, not what the combo box
    // shows, so choices are checked where the run reads them.
    std::vector<std::string> tags()
    {
        std::vector<std::string> out;
        for (const auto& r : m_window->featureClassList().rows())
            out.push_back(r.tagField);
        return out;
    }
    // Adds feature classes of the test folder through the add dialog.
    void add(const QStringList& names, const std::string& location = s_dir->path())
    {
        ModalDriver driver;
        driver.then(goTo<AddFeatureClassesDialog>(location, [names](AddFeatureClassesDialog* d) {
            pick(d->browser(), names);
            d->browser()->acceptButton()->click();
        }));
        click("cmdGetFC");
        EXPECT_TRUE(driver.done());
    }
    // A font small enough that the designed layout holds all texts.
    void fontWithRoomInTheDesign()
    {
        // A pixel size does not scale with DPI, so the fixed geometries the tests compare hold on
        // any screen.
        QFont small = m_window->font();
        small.setPixelSize(10);
        m_window->setFont(small);
        // Shrinking to the minimum size brings the window back to its designed size before the
        // geometry checks.
        m_window->resize(m_window->minimumSize());
        // Lets the font change and resize reach the layout before geometries are read.
        QApplication::processEvents();
    }
    // The window of a new session, with the user's receiver model table
    // `table` beside the one installed (ReceiverModels.h).
    void reopenWithModels(const std::string& table)
    {
        // XDG_CONFIG_HOME must be set in the test environment; the user's receiver model table
        // goes in fc2gpx under it.
        const std::string folder = std::string(std::getenv("XDG_CONFIG_HOME")) + "/fc2gpx";
        std::filesystem::create_directories(folder);
        // The table is written before the window is built and removed right after, so only the
        // window constructed here reads it.
        test::writeFile(folder + "/receiver-models.conf", table);
        // The new window is built before the old one is destroyed, and it starts with whatever
        // receiver model the settings hold from the last session.
        m_window = std::make_unique<FrmRE2DOV>();
        std::filesystem::remove(folder + "/receiver-models.conf");
        // No progress among the boxes a test reads, however slow the run.
        m_window->setProgressDelay(3600 * 1000);
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    }
    // "Create GPX", and the one box the run shows, read.
    SeenBox createGpx()
    {
        // Expects exactly one modal widget, the box the run ends with, and returns what it showed.
        SeenBox seen;
        ModalDriver driver;
        driver.then(readBox(seen));
        click("cmdRE2DOV");
        EXPECT_TRUE(driver.done());
        return seen;
    }
    // Sets the receiver model combo box to an entry by its exact text.
    void pickModel(const QString& name)
    {
        auto* models = find<QComboBox>("cboReceiverModel");
        // findText matches exactly and case-sensitively by default, giving -1 when no entry has
        // that name.
        const int index = models->findText(name);
        ASSERT_NE(index, -1) << name.toStdString();
        models->setCurrentIndex(index);
    }
    // setCurrentIndex alone does not emit activated; emitting it imitates a user's pick, which is
    // what makes the window store the tag (typing a name does not, as
    // TagChoicesFollowTheSelectedRow shows).
    void chooseTag(int index)
    {
        cboTagName()->setCurrentIndex(index);
        emit cboTagName()->activated(index);
    }

    // Created by SetUpTestSuite and shared by all tests of the fixture.
    static test::TempDir* s_dir;
    std::unique_ptr<FrmRE2DOV> m_window;
};

// Null until SetUpTestSuite runs.
test::TempDir* MainWindowTest::s_dir = nullptr;

TEST_F(MainWindowTest, StartsWithTheLayoutCaptionsAndDefaults)
{
    // The designed layout, at a font whose texts it has room for.
    fontWithRoomInTheDesign();
    // The caption also serves as the title of the window's message and progress boxes, as later
    // tests check.
    EXPECT_EQ(m_window->windowTitle(), "Convert Featureclass to GPX");
    // 559 by 324 is the designed size, also checked as the minimum size in
    // GrowsWithTheWindowFromItsDesignedSize.
    EXPECT_EQ(m_window->size(), QSize(559, 324));
    // One control of the designed layout: object name, geometry relative to its parent, caption
    // (null where none is checked) and tooltip ("" where none is expected).
    struct Control {
        const char* name;
        QRect geometry; // pixels: twips / 15
        const char* text;
        const char* toolTip;
    };
    // lstFC's geometry is relative to the frame frmFeatClassList, not the window; every other
    // control lies directly on the window.
    const Control controls[] = {
        {"frmFeatClassList", {16, 8, 425, 177}, "Feature Class List", "List of featureclasses to calculate extent"},
        {"lstFC", {8, 16, 401, 147}, nullptr, "List of featureclasses to convert"},
        {"cmdGetFC", {456, 16, 89, 33}, "Add", "Add one or more featureclasses to the list"},
        {"cmdRemoveFCfromList", {456, 56, 89, 33}, "Remove", "Remove the selected featureclass from the list"},
        {"cmdClearFCList", {456, 96, 89, 33}, "Clear", "Clears featureclass list."},
        {"cmdExit", {456, 136, 89, 33}, "Exit", "Exit from this application"},
        {"cmdRE2DOV", {456, 176, 89, 33}, "Create GPX", "Create GPX file"},
        {"lblName", {16, 192, 169, 17}, "Name tag from:", ""},
        {"cboTagName", {144, 192, 297, 21}, nullptr, ""},
        {"Label1", {16, 232, 169, 17}, "GPX file output location", ""},
        {"txtGPXFile", {144, 224, 265, 25}, nullptr, ""},
        {"cmdSaveGPX", {416, 224, 25, 25}, "...", ""},
        {"Image1", {448, 224, 107, 31}, nullptr, ""},
        {"lblSymbol", {16, 260, 121, 17}, "Waypoint symbol:", ""},
        {"cboSymbol", {144, 256, 145, 21}, nullptr,
         "Symbol of the waypoints of the selected featureclass; pick one or type the name your receiver uses"},
        {"chkRoutes", {296, 256, 145, 21}, "Lines as routes",
         "Write the lines of the selected featureclass as routes instead of tracks"},
        {"lblReceiver", {16, 292, 121, 17}, "Receiver:", ""},
        {"cboReceiverModel", {144, 288, 145, 22}, nullptr,
         "The GPS receiver the file is for: tracks longer than it keeps are split, routes and names are held to its "
         "limits. A receiver chosen as the output location brings its own."},
        {"chkMergeTracks", {296, 288, 145, 22}, "Merge tracks by name",
         "Write the tracks of the selected featureclass that share a name as one track, their lines its segments"},
    };
    for (const auto& c : controls) {
        auto* w = find<QWidget>(c.name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->geometry(), c.geometry) << c.name;
        // Tooltips are compared in full, so any change of wording must be made here too.
        EXPECT_EQ(w->toolTip().toStdString(), c.toolTip) << c.name;
        if (!c.text)
            continue;
        QString text;
        // The caption comes from the button's, label's or group box's own text property; other
        // widget types leave it empty.
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            text = b->text();
        else if (auto* l = qobject_cast<QLabel*>(w))
            text = l->text();
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            text = g->title();
        EXPECT_EQ(text.toStdString(), c.text) << c.name;
    }
    // Image1 shows a picture rather than a text.
    EXPECT_FALSE(find<QLabel>("Image1")->pixmap().isNull());
    EXPECT_EQ(lstFC()->parentWidget()->objectName(), "frmFeatClassList");
    EXPECT_EQ(lstFC()->count(), 0);
    EXPECT_EQ(cboTagName()->count(), 0);
    // With no remembered output folder, the application's own folder is offered, in native
    // separators.
    EXPECT_EQ(txtGPXFile()->text(), QDir::toNativeSeparators(QCoreApplication::applicationDirPath()));
    // A first session has no catalog location yet, so the add dialog has nothing to return to.
    EXPECT_TRUE(m_window->lastCatalogLocation().empty());
    // No receiver model, and the models of the table to pick from.
    auto* models = find<QComboBox>("cboReceiverModel");
    // The first entry, "None", is the default receiver model.
    EXPECT_EQ(models->currentText(), "None");
    EXPECT_EQ(models->currentIndex(), 0);
    EXPECT_NE(models->findText("eTrex Touch"), -1);
    EXPECT_NE(models->findText("eTrex 20x/30x"), -1);
}

TEST_F(MainWindowTest, TabWalksTheControlsInTabIndexOrder)
{
    // The window must be active before keyboard focus and Tab keys reach it.
    m_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    // Focus starts on the Add button.
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "cmdGetFC");
    QStringList order;
    // Ten Tab presses pass the nine other controls and come back to cmdGetFC, closing the cycle.
    // Controls hidden while no row is selected, such as cboSymbol and chkRoutes, take no focus and
    // so are not in it.
    for (int i = 0; i < 10; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(order, (QStringList{"cmdRE2DOV", "cmdRemoveFCfromList", "cmdExit", "lstFC", "cmdClearFCList",
                                  "txtGPXFile", "cmdSaveGPX", "cboTagName", "cboReceiverModel", "cmdGetFC"}));
}

TEST_F(MainWindowTest, AddsPickedFeatureClassesOnceEach)
{
    add({"a.shp", "b.shp"});
    // Both rows show the folder the dialog was closed in, a colon and the picked name.
    EXPECT_EQ(rows(), (QStringList{QString::fromStdString(s_dir->path()) + ":a.shp",
                                   QString::fromStdString(s_dir->path()) + ":b.shp"}));
    EXPECT_EQ(m_window->lastCatalogLocation(), s_dir->path());
    // A new row's tag is its first field, ID here.
    EXPECT_EQ(tags(), (std::vector<std::string>{"ID", "ID"}));

    // The next dialog starts where the last one closed; a listed feature
    // class picked again is skipped without a word.
    lstFC()->setCurrentRow(0);
    ModalDriver driver;
    driver.then([](QWidget* w) {
        auto* d = qobject_cast<AddFeatureClassesDialog*>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), "Select Featureclass to convert");
        EXPECT_EQ(d->browser()->acceptButton()->text(), "Select");
        // The dialog reopens at the location stored when the previous one closed.
        EXPECT_EQ(d->browser()->location(), s_dir->path());
        pick(d->browser(), {"b.shp", "c.shp"});
        d->browser()->acceptButton()->click();
    });
    click("cmdGetFC");
    EXPECT_TRUE(driver.done());
    // b.shp is listed already, so only c.shp is added: 2 + 1 = 3 rows.
    EXPECT_EQ(rows().size(), 3);
    EXPECT_TRUE(rows()[2].endsWith(":c.shp"));
    EXPECT_EQ(lstFC()->currentRow(), 0); // the selection stays
    // No busy cursor is left behind once the add ends.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(MainWindowTest, AddsFromContainersAndFeatureDatasets)
{
    // A container given as the location lists its layers, so poi can be picked from city.gpkg.
    add({"poi"}, at("city.gpkg"));
    ModalDriver driver;
    driver.then(goTo<AddFeatureClassesDialog>(at("city.gdb"), [](AddFeatureClassesDialog* d) {
        // Entering the feature dataset changes the location, so the row text carries
        // city.gdb/Transport.
        enter(d->browser(), "Transport");
        pick(d->browser(), {"rail"});
        d->browser()->acceptButton()->click();
    }));
    click("cmdGetFC");
    EXPECT_EQ(rows(), (QStringList{QString::fromStdString(at("city.gpkg")) + ":poi",
                                   QString::fromStdString(at("city.gdb/Transport")) + ":rail"}));
    // The remembered location is where the dialog was closed, here inside the feature dataset.
    EXPECT_EQ(m_window->lastCatalogLocation(), at("city.gdb/Transport"));
}

TEST_F(MainWindowTest, CancelAddsNothingButKeepsTheLocation)
{
    ModalDriver driver;
    // The first dialog travels to sub and is cancelled; the second only checks where it opens and
    // is cancelled too.
    driver.then(goTo<AddFeatureClassesDialog>(at("sub"), [](AddFeatureClassesDialog* d) { d->reject(); }))
        .then([](QWidget* w) {
            auto* d = qobject_cast<AddFeatureClassesDialog*>(w);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->browser()->location(), at("sub"));
            d->reject();
        });
    // Cancelling still stores the location the dialog had reached.
    click("cmdGetFC");
    EXPECT_EQ(m_window->lastCatalogLocation(), at("sub"));
    click("cmdGetFC");
    EXPECT_TRUE(driver.done());
    // Neither dialog added anything.
    EXPECT_EQ(lstFC()->count(), 0);
}

TEST_F(MainWindowTest, TagChoicesFollowTheSelectedRow)
{
    // Three rows, all with the fields ID, NAME and KIND and the default tag ID.
    add({"a.shp", "b.shp", "c.shp"});
    lstFC()->setCurrentRow(1);
    QStringList entries;
    // The combo box lists the selected row's fields in their dataset order.
    for (int i = 0; i < cboTagName()->count(); ++i)
        entries << cboTagName()->itemText(i);
    EXPECT_EQ(entries, (QStringList{"ID", "NAME", "KIND"}));
    EXPECT_EQ(cboTagName()->currentIndex(), 0);
    // Index 2 is KIND, stored for row 1 only: tags become ID, KIND, ID.
    chooseTag(2);
    EXPECT_EQ(tags(), (std::vector<std::string>{"ID", "KIND", "ID"}));
    lstFC()->setCurrentRow(2);
    chooseTag(1); // the last row
    EXPECT_EQ(tags(), (std::vector<std::string>{"ID", "KIND", "NAME"}));

    lstFC()->setCurrentRow(0);
    // Selecting a row shows that row's own stored tag: row 0 still has ID at index 0.
    EXPECT_EQ(cboTagName()->currentIndex(), 0);
    lstFC()->setCurrentRow(1);
    EXPECT_EQ(cboTagName()->currentText(), "KIND");
    // The list's current tag field follows the selected row as well as the combo box.
    EXPECT_EQ(m_window->featureClassList().CurrentTagField, "KIND");

    // Typing a field's name and leaving the box is not choosing.
    m_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    lstFC()->setCurrentRow(0);
    cboTagName()->setFocus();
    cboTagName()->lineEdit()->selectAll();
    QTest::keyClicks(cboTagName()->lineEdit(), "NAME");
    // The typed "NAME" was not a choice, so row 0 keeps ID when another row is clicked.
    QTest::mouseClick(lstFC()->viewport(), Qt::LeftButton, {}, lstFC()->visualItemRect(lstFC()->item(2)).center());
    EXPECT_EQ(lstFC()->currentRow(), 2);
    EXPECT_EQ(tags(), (std::vector<std::string>{"ID", "KIND", "NAME"}));
    // A pick from the list with the keyboard is a choice.
    lstFC()->setCurrentRow(0);
    // On a closed combo box the Down key steps from ID to NAME and emits activated, so row 0's tag
    // becomes NAME.
    QTest::keyClick(cboTagName(), Qt::Key_Down);
    EXPECT_EQ(tags(), (std::vector<std::string>{"NAME", "KIND", "NAME"}));
    lstFC()->setCurrentRow(2);
    cboTagName()->setFocus();
    cboTagName()->lineEdit()->selectAll();
    // Row 2 already has NAME; the two Return presses below must leave every stored tag as it was,
    // the typed text after the first included.
    QTest::keyClicks(cboTagName()->lineEdit(), "NAME");
    QTest::keyClick(cboTagName()->lineEdit(), Qt::Key_Return);
    QTest::keyClicks(cboTagName()->lineEdit(), "whatever");
    QTest::keyClick(cboTagName()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(tags(), (std::vector<std::string>{"NAME", "KIND", "NAME"}));
}

TEST_F(MainWindowTest, RemoveTakesTheSelectedRowOnly)
{
    add({"a.shp", "b.shp", "c.shp"});
    lstFC()->setCurrentRow(2);
    // Row 2's tag becomes KIND before the removals.
    chooseTag(2);
    SeenBox seen;
    ModalDriver driver;
    driver.then(readBox(seen));
    // With no row selected, Remove only shows a message box.
    lstFC()->clearSelection();
    click("cmdRemoveFCfromList");
    EXPECT_EQ(seen.text, "Please select a featureclass to remove from the list");
    EXPECT_EQ(seen.title, "Convert Featureclass to GPX");
    // The message box carries no icon, only the window's caption as title.
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    EXPECT_EQ(lstFC()->count(), 3);

    lstFC()->setCurrentRow(1);
    // Row 1, b.shp, goes; a and c remain with their own tags, so the tags that were ID, ID, KIND
    // become ID, KIND.
    click("cmdRemoveFCfromList");
    EXPECT_TRUE(rows()[0].endsWith(":a.shp"));
    EXPECT_TRUE(rows()[1].endsWith(":c.shp"));
    // The model's rows stay in step with the list's texts after a removal.
    EXPECT_EQ(m_window->featureClassList().row(1).text, rows()[1].toStdString());
    EXPECT_EQ(tags(), (std::vector<std::string>{"ID", "KIND"}));
    // Removing leaves no row selected.
    EXPECT_TRUE(lstFC()->selectedItems().isEmpty());
    EXPECT_EQ(cboTagName()->count(), 3); // keeps the removed row's fields
    chooseTag(1);                        // with no row selected: ignored
    EXPECT_EQ(tags(), (std::vector<std::string>{"ID", "KIND"}));
}

TEST_F(MainWindowTest, ClearEmptiesListAndChoices)
{
    add({"a.shp", "b.shp"});
    lstFC()->setCurrentRow(0);
    // Clear empties the list, the tag choices and the model together, whatever row is selected.
    click("cmdClearFCList");
    EXPECT_EQ(lstFC()->count(), 0);
    EXPECT_EQ(cboTagName()->count(), 0);
    EXPECT_EQ(m_window->featureClassList().rowCount(), 0);
    // A second Clear on the empty list shows no box, or the test would stall on a modal widget.
    click("cmdClearFCList"); // on an empty list: nothing happens
    EXPECT_EQ(lstFC()->count(), 0);
}

TEST_F(MainWindowTest, SaveDialogSetsTheOutputFolder)
{
    const QString before = txtGPXFile()->text();
    // One driver serves every click below; steps are queued before each click that opens the
    // dialog.
    ModalDriver driver;
    // Cancel at once: nothing changes.
    driver.then([](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "Select a location for the output GPX file");
        EXPECT_EQ(qobject_cast<OutputLocationDialog*>(w)->browser()->acceptButton()->text(), "Save");
        cancel(w);
    });
    click("cmdSaveGPX");
    EXPECT_EQ(txtGPXFile()->text(), before);

    // An existing item: the stop message, the same dialog again, cancel.
    SeenBox seen;
    // Saving under the name of an existing item, a.shp in the test folder, stops with a message
    // and reopens the dialog at the same location.
    driver.then(goTo<OutputLocationDialog>(s_dir->path(), [](OutputLocationDialog* d) {
              d->nameBox()->setText("a.shp");
              d->browser()->acceptButton()->click();
          }))
        .then(readBox(seen))
        .then([](QWidget* w) {
            EXPECT_EQ(qobject_cast<OutputLocationDialog*>(w)->browser()->location(), s_dir->path());
            cancel(w);
        });
    click("cmdSaveGPX");
    EXPECT_EQ(seen.text, "Feature class already exists.");
    // This stop message is a critical box with an empty title, unlike the window's other boxes.
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_EQ(seen.title, "");
    EXPECT_EQ(txtGPXFile()->text(), before);

    // A folder: its path, whatever name was typed.
    driver.then(goTo<OutputLocationDialog>(at("out"), [](OutputLocationDialog* d) {
        d->nameBox()->setText("my track");
        d->browser()->acceptButton()->click();
    }));
    click("cmdSaveGPX");
    EXPECT_EQ(txtGPXFile()->text().toStdString(), at("out"));

    // The dialog opens at the output folder; a folder selected there and
    // saved is taken as the folder, not as an existing item.
    driver.then([](QWidget* w) {
        auto* d = qobject_cast<OutputLocationDialog*>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->parentWidget(), w->parentWidget());
        // The dialog opens at the current output folder.
        EXPECT_EQ(d->browser()->location(), at("out"));
        d->browser()->locationBox()->setText(QString::fromStdString(s_dir->path()));
        d->browser()->acceptButton()->click(); // goes to the typed path first
        EXPECT_EQ(d->browser()->location(), s_dir->path());
        // A folder selected in the list and saved becomes the output folder, not an existing item,
        // so no stop message appears.
        pick(d->browser(), {"sub"});
        d->browser()->acceptButton()->click();
    });
    click("cmdSaveGPX");
    EXPECT_EQ(txtGPXFile()->text().toStdString(), at("sub"));

    // Inside a GeoPackage, which is no folder: the user hears why, and the
    // output folder stays.
    driver.then(goTo<OutputLocationDialog>(at("city.gpkg"), [](OutputLocationDialog* d) { d->browser()->acceptButton()->click(); }))
        .then(readBox(seen))
        .then(cancel);
    click("cmdSaveGPX");
    EXPECT_EQ(seen.text.toStdString(), at("city.gpkg") + " is not a folder. The GPX file can only be written into a folder.");
    EXPECT_EQ(txtGPXFile()->text().toStdString(), at("sub"));
    // Every queued step was used.
    EXPECT_TRUE(driver.done());

    // Remembered for the next session, as is where Add last closed.
    add({"a.shp"});
    // A second window built while the first exists reads the output folder and catalog location
    // back from the settings.
    FrmRE2DOV next;
    EXPECT_EQ(next.findChild<QLineEdit*>("txtGPXFile")->text().toStdString(), at("sub"));
    EXPECT_EQ(next.lastCatalogLocation(), s_dir->path());
}

TEST_F(MainWindowTest, CreatesTheGpxFileOfTheList)
{
    // Rows: a.shp, then poi of city.gpkg.
    add({"a.shp"});
    add({"poi"}, at("city.gpkg"));
    lstFC()->setCurrentRow(0);
    // Row 0 (a.shp) takes NAME as its tag; poi keeps ID.
    chooseTag(1);
    txtGPXFile()->setText(QString::fromStdString(at("out")));
    SeenBox seen;
    ModalDriver driver;
    driver.then(readBox(seen));
    click("cmdRE2DOV");
    EXPECT_EQ(seen.text, "Conversion completed");
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen.title, "Convert Featureclass to GPX");
    // The informative text is the written file's path, a newline and the counts: a's point and
    // poi's point make 2 waypoints.
    EXPECT_EQ(seen.informative.toStdString(), at("out/gpx.gpx") + "\n2 waypoints, 0 tracks, 0 track points");
    // The completion box offers Open Folder among its buttons.
    EXPECT_TRUE(seen.buttons.contains("Open Folder")) << seen.buttons.join(",").toStdString();
    const std::string gpx = test::readFile(at("out/gpx.gpx"));
    // An empty string means the file passes the GPX schema.
    EXPECT_EQ(test::gpxSchemaErrors(at("out/gpx.gpx")), "");
    // a's waypoint is named from its NAME field, "name a"; poi's from its ID, "2".
    EXPECT_NE(gpx.find("<name>name a</name>"), std::string::npos);
    EXPECT_NE(gpx.find("<name>2</name>"), std::string::npos);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // With no output location the run does not start and says so.
    txtGPXFile()->setText("");
    driver.then(readBox(seen));
    click("cmdRE2DOV");
    EXPECT_EQ(seen.text, "Please select an output location");
}

// "Merge tracks by name" is a choice of each line or polygon row: its
// pieces of one name go as one track.
TEST_F(MainWindowTest, MergingTracksByNameIsKeptWithEachRowAndWritten)
{
    // Rows: 0 a.shp (points), 1 pieces.shp (three lines), 2 trail.shp (one line).
    add({"a.shp"});
    add({"pieces.shp"});
    add({"trail.shp"});
    auto* merge = find<QCheckBox>("chkMergeTracks");
    ASSERT_NE(merge, nullptr);
    lstFC()->setCurrentRow(0);
    EXPECT_TRUE(merge->isHidden()); // a point class has no tracks
    lstFC()->setCurrentRow(1);
    EXPECT_FALSE(merge->isHidden());
    EXPECT_FALSE(merge->isChecked());
    // The click checks merging for row 1 only; row 2 still shows unchecked and row 1 shows checked
    // again when reselected.
    merge->click();
    lstFC()->setCurrentRow(2);
    EXPECT_FALSE(merge->isChecked());
    lstFC()->setCurrentRow(1);
    EXPECT_TRUE(merge->isChecked());
    const auto& kept = m_window->featureClassList().rows();
    // Only the row the box was checked for keeps mergeTracks in the model.
    EXPECT_FALSE(kept[0].mergeTracks || kept[2].mergeTracks);
    EXPECT_TRUE(kept[1].mergeTracks);

    txtGPXFile()->setText(QString::fromStdString(at("out")));
    SeenBox seen;
    ModalDriver driver;
    driver.then(readBox(seen));
    click("cmdRE2DOV");
    EXPECT_TRUE(driver.done());
    // The details name the class and the counts: three pieces, two of them Ridge, become two
    // tracks.
    EXPECT_NE(seen.details.indexOf("3 tracks of pieces merged by their names into 2 tracks"), -1)
        << seen.details.toStdString();
    EXPECT_EQ(test::gpxSchemaErrors(at("out/gpx.gpx")), "");
    const std::string gpx = test::readFile(at("out/gpx.gpx"));
    std::size_t tracks = 0;
    for (auto p = gpx.find("<trk>"); p != std::string::npos; p = gpx.find("<trk>", p + 1))
        ++tracks;
    EXPECT_EQ(tracks, 3U); // Ridge and Valley of the pieces, Ridge of the trail
    // The merged Ridge holds the first and third pieces as two segments in feature order, though
    // Valley lies between them in the file. The writer ends lines with CRLF and quotes attributes
    // with single quotes.
    EXPECT_NE(gpx.find("<name>Ridge</name>\r\n<trkseg>\r\n<trkpt lat='46' lon='7' ></trkpt>\r\n"
                       "<trkpt lat='46.01' lon='7.01' ></trkpt>\r\n</trkseg>\r\n<trkseg>\r\n"
                       "<trkpt lat='46.01' lon='7.01' ></trkpt>"),
              std::string::npos)
        << gpx;
}

TEST_F(MainWindowTest, SymbolAndRoutesAreKeptWithEachRowAndWritten)
{
    // Rows: 0 a.shp (point), 1 rail (line), 2 poi (point).
    add({"a.shp"});
    add({"rail"}, at("city.gdb/Transport"));
    add({"poi"}, at("city.gpkg"));
    auto* symbol = find<QComboBox>("cboSymbol");
    auto* routes = find<QCheckBox>("chkRoutes");
    ASSERT_TRUE(symbol && routes);
    // The symbol box is editable, so a name not in its list can be typed.
    EXPECT_TRUE(symbol->isEditable());
    EXPECT_NE(symbol->findText("Flag, Blue"), -1);
    EXPECT_NE(symbol->findText("Campground"), -1);
    // Nothing selected: neither applies.
    lstFC()->clearSelection();
    // With no row selected both choices are hidden.
    EXPECT_TRUE(symbol->isHidden());
    EXPECT_TRUE(routes->isHidden());

    // A point class: a symbol, typed; no routes.
    lstFC()->setCurrentRow(0);
    EXPECT_FALSE(symbol->isHidden());
    EXPECT_FALSE(find<QLabel>("lblSymbol")->isHidden());
    EXPECT_TRUE(routes->isHidden());
    // A new row starts with an empty symbol.
    EXPECT_EQ(symbol->currentText(), "");
    symbol->lineEdit()->selectAll();
    QTest::keyClicks(symbol->lineEdit(), "Caf");
    symbol->lineEdit()->insert(QString::fromUtf8("\xC3\xA9")); // no key of the test's keyboard
    QTest::keyClicks(symbol->lineEdit(), " & Bar <1>");
    // A line class: routes, no symbol.
    lstFC()->setCurrentRow(1);
    EXPECT_TRUE(symbol->isHidden());
    EXPECT_FALSE(routes->isHidden());
    EXPECT_FALSE(routes->isChecked());
    routes->click();
    // Another point class, its symbol picked from the list.
    lstFC()->setCurrentRow(2);
    EXPECT_EQ(symbol->currentText(), "");
    // Unlike the tag box, a programmatic index change is enough to store a symbol, as the stored
    // value below shows.
    symbol->setCurrentIndex(symbol->findText("Flag, Blue"));
    // Each row shows its own again.
    lstFC()->setCurrentRow(0);
    // Row 0 shows back the typed symbol, special characters included.
    EXPECT_EQ(symbol->currentText(), QString::fromUtf8("Caf\xC3\xA9 & Bar <1>"));
    lstFC()->setCurrentRow(1);
    EXPECT_TRUE(routes->isChecked());
    const auto& kept = m_window->featureClassList().rows();
    // The model keeps the symbol as UTF-8.
    EXPECT_EQ(kept[0].symbol, "Caf\xC3\xA9 & Bar <1>");
    EXPECT_TRUE(kept[1].routes);
    EXPECT_EQ(kept[2].symbol, "Flag, Blue");
    EXPECT_FALSE(kept[0].routes);

    txtGPXFile()->setText(QString::fromStdString(at("out")));
    QString informative;
    ModalDriver driver;
    driver.then(showOnMapFromBox(&informative));
    click("cmdRE2DOV");
    EXPECT_TRUE(driver.done());
    // Two waypoints from a and poi, and the rail's single line as 1 route with its 2 points; no
    // tracks.
    EXPECT_EQ(informative.toStdString(),
              at("out/gpx.gpx") + "\n2 waypoints, 0 tracks, 0 track points, 1 route, 2 route points");
    // On a map the routes are the lines of their feature class: read back
    // from the file written, and converted from the list.
    const auto mapWindows = [this] { return m_window->findChildren<MapWindow*>(); };
    ASSERT_EQ(mapWindows().size(), 1);
    {
        // One layer per row, in list order.
        const auto& layers = mapWindows().front()->mapWidget()->scene().layers();
        ASSERT_EQ(layers.size(), 3U);
        EXPECT_EQ(QString::fromStdString(layers[1].name), rows()[1]);
        // The rail, written as a route, appears on the map under its ID "3" as a track name.
        EXPECT_EQ(layers[1].trackNames, (std::vector<std::string>{"3"}));
        EXPECT_EQ(layers[2].waypointNames, (std::vector<std::string>{"2"}));
    }
    delete mapWindows().front();
    // The list menu of row 1: its first action shows that row's feature class alone on a map,
    // converting from the list rather than the file.
    m_window->listMenu(1)->actions()[0]->trigger();
    ASSERT_EQ(mapWindows().size(), 1);
    ASSERT_EQ(mapWindows().front()->mapWidget()->scene().layers().size(), 1U);
    EXPECT_EQ(mapWindows().front()->mapWidget()->scene().layers()[0].trackNames, (std::vector<std::string>{"3"}));
    delete mapWindows().front();
    EXPECT_EQ(test::gpxSchemaErrors(at("out/gpx.gpx")), "");
    const std::string gpx = test::readFile(at("out/gpx.gpx"));
    // XML special characters of the symbol are written as entities: &amp;, &lt; and &gt;.
    EXPECT_NE(gpx.find("<name>1</name>\r\n<sym>Caf\xE9 &amp; Bar &lt;1&gt;</sym>\r\n</wpt>"), std::string::npos) << gpx;
    EXPECT_NE(gpx.find("<name>2</name>\r\n<sym>Flag, Blue</sym>\r\n</wpt>\r\n<rte>\r\n<name>3</name>\r\n<rtept"),
              std::string::npos)
        << gpx;
    // With routes chosen, the rail yields no track element at all.
    EXPECT_EQ(gpx.find("<trk>"), std::string::npos);

    // Removing a row takes its choices with it.
    lstFC()->setCurrentRow(0);
    click("cmdRemoveFCfromList");
    // After a's row goes, rail is row 0 and still has routes set.
    EXPECT_EQ(m_window->featureClassList().rows()[0].routes, true);
    // Removing leaves no row selected, so the symbol box hides.
    EXPECT_TRUE(symbol->isHidden());
}

// Runs in a mount namespace of its own where receivers.sh has mounted a
// receiver, named by FC2GPX_TEST_RECEIVER; skipped elsewhere.
TEST_F(MainWindowTest, AReceiverIsAnOutputPlaceAndTheCompletionBoxSaysSo)
{
    const char* mounted = std::getenv("FC2GPX_TEST_RECEIVER");
    // GTEST_SKIP ends the test as skipped when no receiver was mounted.
    if (!mounted)
        GTEST_SKIP() << "needs a receiver mounted by tests/receivers/receivers.sh";
    // The receiver's GPX folder under its mount point.
    const std::string folder = std::string(mounted) + "/GARMIN/gpx";
    ModalDriver driver;
    driver.then([&folder](QWidget* w) {
        auto* d = qobject_cast<OutputLocationDialog*>(w);
        ASSERT_NE(d, nullptr);
        // The output dialog lists the mounted receiver among its places by name, with its GPX
        // folder as tooltip.
        const auto places = d->browser()->places()->findItems("GPS receiver eTrex 30", Qt::MatchExactly);
        ASSERT_EQ(places.size(), 1);
        EXPECT_EQ(places.front()->toolTip().toStdString(), folder);
        // Emitting itemClicked stands for a click on the place, moving the browser into the
        // receiver's folder.
        emit d->browser()->places()->itemClicked(places.front());
        EXPECT_EQ(d->browser()->location(), folder);
        d->browser()->acceptButton()->click();
    });
    click("cmdSaveGPX");
    EXPECT_TRUE(driver.done());
    EXPECT_EQ(txtGPXFile()->text().toStdString(), folder);

    add({"a.shp"});
    SeenBox seen;
    driver.then(readBox(seen));
    click("cmdRE2DOV");
    EXPECT_EQ(seen.text, "Conversion completed");
    // A file written into a receiver's folder gets an extra first line naming the receiver.
    EXPECT_EQ(seen.informative.toStdString(), "Written to the GPS receiver eTrex 30:\n" + folder +
                                                  "/gpx.gpx\n1 waypoint, 0 tracks, 0 track points");
    EXPECT_EQ(test::gpxSchemaErrors(folder + "/gpx.gpx"), "");

    // Another folder: no word of a receiver. Nor among the add dialog's
    // places, where nothing is written.
    txtGPXFile()->setText(QString::fromStdString(at("out")));
    driver.then(readBox(seen));
    click("cmdRE2DOV");
    // A plain folder gets no such line.
    EXPECT_EQ(seen.informative.toStdString(), at("out/gpx.gpx") + "\n1 waypoint, 0 tracks, 0 track points");
    driver.then([](QWidget* w) {
        auto* d = qobject_cast<AddFeatureClassesDialog*>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->browser()->places()->findItems("GPS receiver eTrex 30", Qt::MatchExactly).isEmpty());
        cancel(w);
    });
    click("cmdGetFC");
    EXPECT_TRUE(driver.done());
}

// The user's receiver models of the tests below.
const char* const kSmallModels = "[Test Short Tracks]\ntrack-points = 3\n\n[Test One Waypoint]\nwaypoints = 1\n";

TEST_F(MainWindowTest, APickedReceiverModelFitsTheFileToItsLimits)
{
    // One run under a receiver model: the counts and details expected in the completion box, and
    // the track names expected in the file.
    struct Case {
        const char* model;
        const char* counts;  // of the completion box, after the file's path
        const char* details; // of the same box: the classes' notes
        std::vector<std::string> tracks;
    };
    // Five points, three a track at most: two tracks, sharing the point
    // where they meet. "None": the track whole, nothing fitted.
    const Case cases[] = {
        {"Test Short Tracks", "0 waypoints, 2 tracks, 6 track points\n1 track split into 2 tracks",
         "1 track of trail held more than 3 points and was split into 2 tracks", {"Ridge (1/2)", "Ridge (2/2)"}},
        {"None", "0 waypoints, 1 track, 5 track points", "", {"Ridge"}},
    };
    // A folder of its own, so this test's file does not mix with out/gpx.gpx of other tests.
    const std::string out = at("fitted");
    std::filesystem::create_directory(out);
    // SetUp cleared the settings, so the first session starts with "None".
    QString remembered = "None";
    for (const Case& c : cases) {
        // Each in a session of its own, which starts with the model of the
        // last.
        reopenWithModels(kSmallModels);
        // The model picked in the last session is shown when the new one starts.
        EXPECT_EQ(find<QComboBox>("cboReceiverModel")->currentText(), remembered);
        pickModel(c.model);
        remembered = c.model;
        add({"trail.shp"});
        txtGPXFile()->setText(QString::fromStdString(out));
        const SeenBox seen = createGpx();
        EXPECT_EQ(seen.text, "Conversion completed");
        // Worked case for Test Short Tracks: points 1 to 3 and 3 to 5 form two tracks sharing
        // point 3, so 3 + 3 = 6 track points.
        EXPECT_EQ(seen.informative.toStdString(), out + "/gpx.gpx\n" + c.counts);
        EXPECT_EQ(seen.details.toStdString(), c.details);
        EXPECT_EQ(test::gpxSchemaErrors(out + "/gpx.gpx"), "");
        const std::string gpx = test::readFile(out + "/gpx.gpx");
        std::vector<std::string> tracks;
        // Within this loop `at` is a position in the file text and hides the fixture's at()
        // helper. Each pass finds the next track element and reads the name that directly follows
        // it.
        for (auto at = gpx.find("<trk>\r\n<name>"); at != std::string::npos; at = gpx.find("<trk>\r\n<name>", at + 1)) {
            const auto name = at + std::strlen("<trk>\r\n<name>");
            // The name runs from just after "<name>" to the next "</name>".
            tracks.push_back(gpx.substr(name, gpx.find("</name>", name) - name));
        }
        EXPECT_EQ(tracks, c.tracks) << gpx;
    }
    // A last session checks that "None", the model of the final case, was remembered.
    reopenWithModels(kSmallModels);
    EXPECT_EQ(find<QComboBox>("cboReceiverModel")->currentText(), remembered);
}

// One question, in a modal box, before anything is written: "Cancel" (here
// Escape) writes nothing and says nothing more, "Write anyway" writes the
// file and the box that closes the run carries the warning. Also run on an
// X server with a window manager (window-beyond-limits).
TEST_F(MainWindowTest, AFileBeyondTheReceiversLimitsIsWrittenOnlyWhenTheUserSaysSo)
{
    // A first run with a.shp alone writes a one-waypoint file under no model; its content is kept
    // to prove that Cancel leaves it alone.
    reopenWithModels(kSmallModels);
    add({"a.shp"});
    const std::string out = at("beyond");
    std::filesystem::create_directory(out);
    txtGPXFile()->setText(QString::fromStdString(out));
    EXPECT_EQ(createGpx().text, "Conversion completed");
    EXPECT_EQ(test::gpxSchemaErrors(out + "/gpx.gpx"), "");
    const std::string earlier = test::readFile(out + "/gpx.gpx");

    // b.shp makes two waypoints while the model picked keeps one, which must bring the question.
    add({"b.shp"});
    pickModel("Test One Waypoint");
    struct Answer {
        const char* name;
        std::function<void(QMessageBox*)> give;
    };
    // Two ways to answer the question: the Escape key, and the "Write anyway" button.
    const Answer answers[] = {
        {"Escape", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }},
        {"Write anyway",
         [](QMessageBox* box) {
             for (QAbstractButton* b : box->buttons())
                 if (b->text() == "Write anyway")
                     b->click();
         }},
    };
    // Each answer gets its own driver; the second step reads the completion box, if one appears.
    for (const Answer& answer : answers) {
        SeenBox question, after;
        bool modal = false;
        ModalDriver driver;
        driver
            .then([&](QWidget* w) {
                auto* box = qobject_cast<QMessageBox*>(w);
                ASSERT_NE(box, nullptr) << w->metaObject()->className();
                // The box must be modal and be the application's active modal widget while the
                // step runs.
                modal = box->isModal() && QApplication::activeModalWidget() == box;
                // The question's details are not compared, so they are left empty.
                question = {box->windowTitle(), box->text(), box->informativeText(), box->icon(), {}};
                for (QAbstractButton* b : box->buttons())
                    question.buttons << b->text();
                answer.give(box);
            })
            .then(readBox(after));
        click("cmdRE2DOV");
        EXPECT_TRUE(modal) << answer.name;
        EXPECT_EQ(question.title, "Convert Featureclass to GPX");
        EXPECT_EQ(question.icon, QMessageBox::Warning);
        EXPECT_EQ(question.text, "The GPX file holds more than the receiver keeps:\n2 waypoints: the receiver keeps 1");
        EXPECT_EQ(question.informative, "Cancel writes nothing and leaves an earlier file as it was.");
        question.buttons.sort();
        // Sorting makes the check independent of the order the style lays the buttons out in.
        EXPECT_EQ(question.buttons, (QStringList{"Cancel", "Write anyway"}));
        if (std::string(answer.name) == "Escape") {
            // No second box: the user knows nothing was written.
            EXPECT_FALSE(driver.done());
            EXPECT_EQ(test::readFile(out + "/gpx.gpx"), earlier);
            // Only gpx.gpx is in the folder: Cancel leaves no partial or side file behind.
            EXPECT_EQ(test::folderEntries(out), std::vector<std::string>{"gpx.gpx"});
        } else {
            EXPECT_TRUE(driver.done());
            EXPECT_EQ(after.text, "Conversion completed");
            // The completion box repeats the warning after the counts, separated by a blank line.
            EXPECT_EQ(after.informative.toStdString(),
                      out + "/gpx.gpx\n2 waypoints, 0 tracks, 0 track points\n\nThe GPX file holds more than the "
                            "receiver keeps and was written anyway:\n2 waypoints: the receiver keeps 1");
            EXPECT_EQ(test::gpxSchemaErrors(out + "/gpx.gpx"), "");
            const std::string gpx = test::readFile(out + "/gpx.gpx");
            std::size_t waypoints = 0;
            for (auto at = gpx.find("<wpt "); at != std::string::npos; at = gpx.find("<wpt ", at + 1))
                ++waypoints;
            // Both waypoints are written although the model keeps one.
            EXPECT_EQ(waypoints, 2U) << gpx;
        }
    }
}

// Runs in a mount namespace of its own where receivers.sh has mounted a
// receiver, named by FC2GPX_TEST_RECEIVER; skipped elsewhere.
TEST_F(MainWindowTest, AMountedReceiversOwnLimitsComeBeforeThePickedModel)
{
    const char* mounted = std::getenv("FC2GPX_TEST_RECEIVER");
    if (!mounted)
        GTEST_SKIP() << "needs a receiver mounted by tests/receivers/receivers.sh";
    // The eTrex 30 keeps 2,000 waypoints (the installed table's eTrex
    // 20x/30x); the model picked, one.
    reopenWithModels(kSmallModels);
    pickModel("Test One Waypoint");
    add({"a.shp", "b.shp"});
    const std::string folder = std::string(mounted) + "/GARMIN/gpx";
    txtGPXFile()->setText(QString::fromStdString(folder));
    const SeenBox seen = createGpx();
    EXPECT_EQ(seen.text, "Conversion completed");
    EXPECT_EQ(seen.informative.toStdString(), "Written to the GPS receiver eTrex 30:\n" + folder +
                                                  "/gpx.gpx\n2 waypoints, 0 tracks, 0 track points");
    EXPECT_EQ(test::gpxSchemaErrors(folder + "/gpx.gpx"), "");
}

TEST_F(MainWindowTest, OpenFolderOpensTheFolderOfTheFile)
{
    add({"rail"}, at("city.gdb/Transport"));
    txtGPXFile()->setText(QString::fromStdString(at("out")));
    // The catcher must exist before the click, so the folder's URL is caught rather than opened.
    UrlCatcher desktop;
    QString informative;
    ModalDriver driver;
    driver.then([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        informative = box->informativeText();
        for (QAbstractButton* b : box->buttons())
            if (b->text() == "Open Folder")
                b->click();
    });
    click("cmdRE2DOV");
    EXPECT_TRUE(driver.done());
    // The rail alone gives one track of its two points.
    EXPECT_TRUE(informative.endsWith("\n0 waypoints, 1 track, 2 track points")) << informative.toStdString();
    // Exactly one URL is asked for: the output folder, not the file.
    EXPECT_EQ(desktop.opened, QList<QUrl>{QUrl::fromLocalFile(QString::fromStdString(at("out")))});
    EXPECT_EQ(test::gpxSchemaErrors(at("out/gpx.gpx")), "");
}

TEST_F(MainWindowTest, ShowOnMapReadsTheWrittenFileBackInItsFeatureClasses)
{
    add({"rail"}, at("city.gdb/Transport"));
    // Rows: 0 rail, 1 a.shp, 2 b.shp.
    add({"a.shp", "b.shp"});
    txtGPXFile()->setText(QString::fromStdString(at("out")));
    ModalDriver driver;
    driver.then(showOnMapFromBox());
    click("cmdRE2DOV");
    EXPECT_TRUE(driver.done());
    EXPECT_EQ(test::gpxSchemaErrors(at("out/gpx.gpx")), "");
    const auto maps = m_window->findChildren<MapWindow*>();
    ASSERT_EQ(maps.size(), 1);
    // The map window is titled after the file written.
    EXPECT_EQ(maps.front()->windowTitle(), "gpx.gpx - Map");
    // The rail's track comes after the points in the file, yet stays with
    // its own feature class.
    const auto& layers = maps.front()->mapWidget()->scene().layers();
    ASSERT_EQ(layers.size(), 3U);
    EXPECT_EQ(QString::fromStdString(layers[0].name), rows()[0]);
    EXPECT_EQ(layers[0].trackNames, (std::vector<std::string>{"3"}));
    // The rail's layer holds its track and no waypoints.
    EXPECT_TRUE(layers[0].waypoints.empty());
    EXPECT_EQ(QString::fromStdString(layers[2].name), rows()[2]);
    // b's waypoint is named by its ID, "1".
    EXPECT_EQ(layers[2].waypointNames, (std::vector<std::string>{"1"}));
}

TEST_F(MainWindowTest, GrowsWithTheWindowFromItsDesignedSize)
{
    fontWithRoomInTheDesign();
    // The designed size is also the least the window can be made.
    EXPECT_EQ(m_window->minimumSize(), QSize(559, 324));
    // 200 pixels wider and 100 taller: the frame and list grow by both, buttons move right by 200
    // (456 to 656), the lower controls move down by 100 and the name and path fields widen by 200
    // (297 to 497, 265 to 465).
    m_window->resize(559 + 200, 324 + 100);
    QApplication::processEvents();
    const std::pair<const char*, QRect> grown[] = {
        {"frmFeatClassList", {16, 8, 625, 277}}, {"lstFC", {8, 16, 601, 247}},
        {"cmdGetFC", {656, 16, 89, 33}},         {"cmdRE2DOV", {656, 176, 89, 33}},
        {"lblName", {16, 292, 169, 17}},         {"cboTagName", {144, 292, 497, 21}},
        {"Label1", {16, 332, 169, 17}},          {"txtGPXFile", {144, 324, 465, 25}},
        {"cmdSaveGPX", {616, 324, 25, 25}},      {"Image1", {648, 324, 107, 31}},
        {"cboSymbol", {144, 356, 145, 21}},      {"chkRoutes", {296, 356, 145, 21}},
        {"lblReceiver", {16, 392, 121, 17}},     {"cboReceiverModel", {144, 388, 145, 22}},
        {"chkMergeTracks", {296, 388, 145, 22}},
    };
    for (const auto& [name, geometry] : grown)
        EXPECT_EQ(find<QWidget>(name)->geometry(), geometry) << name;

    add({"a.shp"});
    // A row's tooltip is the full path of its feature class.
    EXPECT_EQ(lstFC()->item(0)->toolTip().toStdString(), at("a.shp"));
}

TEST_F(MainWindowTest, PathsFromOutsideAreAddedAsAddWouldAddThem)
{
    // As from the command line: a feature class, a container of one, a
    // container of several (the dialog asks), a path that names nothing.
    SeenBox seen;
    ModalDriver driver;
    // Only city.gpkg, with two layers, opens the dialog; its step picks parks, and the following
    // box reports the path that names nothing.
    driver.then([this](QWidget* w) {
              auto* d = qobject_cast<AddFeatureClassesDialog*>(w);
              ASSERT_NE(d, nullptr) << w->metaObject()->className();
              // The dialog opens over the main window as its parent.
              EXPECT_EQ(d->parentWidget(), m_window.get()); // opens over the window
              pick(d->browser(), {"parks"});
              d->browser()->acceptButton()->click();
          })
        .then(readBox(seen));
    // The four paths: a shapefile, a feature dataset holding one class (rail, added without
    // asking), a container of two, and a path that names nothing.
    m_window->addCatalogPaths({QString::fromStdString(at("a.shp")), QString::fromStdString(at("city.gdb/Transport")),
                               QString::fromStdString(at("city.gpkg")), QString::fromStdString(at("nothing.shp"))});
    EXPECT_TRUE(driver.done());
    const QString d = QString::fromStdString(s_dir->path());
    // Rows keep the order of the paths; nothing.shp adds none.
    EXPECT_EQ(rows(), (QStringList{d + ":a.shp", d + "/city.gdb/Transport:rail", d + "/city.gpkg:parks"}));
    EXPECT_NE(seen.text.toStdString().find(at("nothing.shp")), std::string::npos) << seen.text.toStdString();

    // Dropped from a file manager.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(at("b.shp")))});
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_window.get(), &enter);
    // The window must accept the drag's enter event, or no drop would follow.
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_window.get(), &drop);
    // The dropped file's row may appear only once events are processed, so the test waits for it.
    EXPECT_TRUE(QTest::qWaitFor([this] { return rows().size() == 4; }));
    EXPECT_EQ(rows().back(), d + ":b.shp");

    // Delete removes the selected row.
    m_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    lstFC()->setFocus();
    // Row 1 is the rail; the Delete key with the list focused removes it from the list and the
    // model alike.
    lstFC()->setCurrentRow(1);
    QTest::keyClick(lstFC(), Qt::Key_Delete);
    EXPECT_EQ(rows(), (QStringList{d + ":a.shp", d + "/city.gpkg:parks", d + ":b.shp"}));
    EXPECT_EQ(m_window->featureClassList().rowCount(), 3);
}

TEST_F(MainWindowTest, AFewHugeFeaturesShowTheirProgressAndCanBeCancelled)
{
    add({"huge"}, at("huge.gpkg"));
    test::writeFile(at("out/gpx.gpx"), "earlier");
    txtGPXFile()->setText(QString::fromStdString(at("out")));
    // A delay of zero shows the progress dialog at once.
    m_window->setProgressDelay(0);
    SeenBox seen;
    QString label;
    int value = -1, maximum = -1;
    ModalDriver driver;
    driver.then([&](QWidget* w) {
              auto* p = qobject_cast<QProgressDialog*>(w);
              ASSERT_NE(p, nullptr) << w->metaObject()->className();
              EXPECT_EQ(p->windowTitle(), "Convert Featureclass to GPX");
              // Wide enough for its title beside the title bar's buttons.
              EXPECT_GE(p->width(), p->fontMetrics().horizontalAdvance(p->windowTitle()) + 100);
              // A busy cursor shows while the run is going.
              EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
              // Inside the one feature class the bar moves with its features.
              EXPECT_TRUE(QTest::qWaitFor([p] { return p->value() > p->minimum(); }));
              label = p->labelText();
              value = p->value();
              maximum = p->maximum();
              // Cancelling after the first progress ends the run with a box instead of a file.
              p->cancel();
          })
        .then(readBox(seen));
    click("cmdRE2DOV");
    EXPECT_TRUE(driver.done());
    EXPECT_GT(value, 0);
    EXPECT_LT(value, maximum);
    // The label starts with the class count, here 1 of 1, and later counts features.
    EXPECT_TRUE(label.startsWith("Feature class 1 of 1\n")) << label.toStdString();
    EXPECT_TRUE(label.contains("of 64 features")) << label.toStdString();
    // The cancel box names the file left untouched.
    EXPECT_EQ(seen.text.toStdString(), "Conversion cancelled. " + at("out") + "/gpx.gpx was not changed.");
    EXPECT_EQ(test::readFile(at("out/gpx.gpx")), "earlier");
    // No partial file is left beside gpx.gpx.
    EXPECT_EQ(test::folderEntries(at("out")), std::vector<std::string>{"gpx.gpx"});
    // The busy cursor is gone once the run ends.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(MainWindowTest, InputDuringARunIsNotDelivered)
{
    // Rows: a.shp, b.shp and the huge class; row 1 is selected before the run.
    add({"a.shp", "b.shp"});
    add({"huge"}, at("huge.gpkg"));
    lstFC()->setCurrentRow(1);
    txtGPXFile()->setText(QString::fromStdString(at("out")));
    // No progress dialog shows, so the input below goes straight at the window's controls.
    m_window->setProgressDelay(3600 * 1000);
    // Clear, Remove, Add, the Delete key and Create GPX again, all before
    // the progress dialog shows.
    duringTheRun(m_window.get(), [this] {
        // Each of these clicks, if delivered, would change the list, open a dialog or a box, or
        // start a second run.
        for (const char* name : {"cmdClearFCList", "cmdRemoveFCfromList", "cmdGetFC", "cmdRE2DOV"})
            QTest::mouseClick(find<QPushButton>(name), Qt::LeftButton);
        QTest::keyClick(lstFC(), Qt::Key_Delete);
        // A click on row 0 would change the current row if delivered.
        QTest::mouseClick(lstFC()->viewport(), Qt::LeftButton, {}, lstFC()->visualItemRect(lstFC()->item(0)).center());
        EXPECT_TRUE(m_window->isConverting());
    });
    SeenBox seen, unexpected;
    ModalDriver driver;
    // The second step catches any box beyond the completion box; it must stay unread.
    driver.then(readBox(seen)).then(readBox(unexpected));
    QTest::mouseClick(find<QPushButton>("cmdRE2DOV"), Qt::LeftButton);
    EXPECT_EQ(seen.text, "Conversion completed");
    EXPECT_EQ(unexpected.text, "");
    EXPECT_EQ(rows().size(), 3);
    // The row selected before the run is still current: the click on row 0 was not delivered.
    EXPECT_EQ(lstFC()->currentRow(), 1);
    const std::string gpx = test::readFile(at("out/gpx.gpx"));
    EXPECT_EQ(test::gpxSchemaErrors(at("out/gpx.gpx")), "");
    // Names from the huge class and from a's waypoint show the whole list was written.
    EXPECT_NE(gpx.find("<name>h63</name>"), std::string::npos);
    EXPECT_NE(gpx.find("<name>1</name>"), std::string::npos);

    // Once the run is over, the window listens again.
    QTest::mouseClick(find<QPushButton>("cmdClearFCList"), Qt::LeftButton);
    EXPECT_EQ(rows().size(), 0);
}

TEST_F(MainWindowTest, ExitAndTheCloseBoxCloseAtOnce)
{
    // Exit hides the window at once, with no question.
    click("cmdExit");
    EXPECT_FALSE(m_window->isVisible());
    m_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    // close() returns true: the close was accepted.
    EXPECT_TRUE(m_window->close());
    EXPECT_FALSE(m_window->isVisible());
}

TEST_F(MainWindowTest, ExitDuringARunCancelsAndCloses)
{
    add({"huge"}, at("huge.gpkg"));
    txtGPXFile()->setText(QString::fromStdString(at("out")));
    m_window->setProgressDelay(3600 * 1000);
    // Two ways out during a run: the Exit button, and close() as the close box would call it,
    // which returns false while the run is going.
    const std::function<void()> leave[] = {
        [this] { QTest::mouseClick(find<QPushButton>("cmdExit"), Qt::LeftButton); },
        [this] { EXPECT_FALSE(m_window->close()); }, // the close box
    };
    for (const auto& how : leave) {
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        // Rewritten each round, so each round proves again that cancelling leaves an earlier file
        // as it was.
        test::writeFile(at("out/gpx.gpx"), "earlier");
        duringTheRun(m_window.get(), how);
        SeenBox unexpected;
        ModalDriver driver;
        driver.then(readBox(unexpected));
        click("cmdRE2DOV");
        // Leaving during a run shows no box.
        EXPECT_EQ(unexpected.text, "");
        // The window ends hidden and no longer converting, either way.
        EXPECT_FALSE(m_window->isVisible());
        EXPECT_FALSE(m_window->isConverting());
        EXPECT_EQ(test::readFile(at("out/gpx.gpx")), "earlier");
        EXPECT_EQ(test::folderEntries(at("out")), std::vector<std::string>{"gpx.gpx"});
    }
}

TEST_F(MainWindowTest, UnreadablePickIsReportedAndTheListStaysInStep)
{
    const std::string broken = at("broken.shp");
    // Only the .shp part is copied, overwriting one left by an earlier run; the file then lists as
    // broken.shp in the folder.
    std::filesystem::copy_file(at("a.shp"), broken, std::filesystem::copy_options::overwrite_existing);
    ModalDriver driver;
    SeenBox seen;
    driver.then(goTo<AddFeatureClassesDialog>(s_dir->path(), [broken](AddFeatureClassesDialog* d) {
              pick(d->browser(), {"broken.shp", "b.shp"});
              // The file goes bad between listing and picking.
              test::writeFile(broken, "not a shapefile");
              d->browser()->acceptButton()->click();
          }))
        .then(readBox(seen));
    click("cmdGetFC");
    EXPECT_TRUE(driver.done());
    // The error names the unreadable file.
    EXPECT_NE(seen.text.toStdString().find(broken), std::string::npos) << seen.text.toStdString();
    EXPECT_EQ(rows().size(), 1);
    EXPECT_TRUE(rows()[0].endsWith(":b.shp"));
    // The model holds only b.shp, as the list does: the failed pick added no row to either.
    EXPECT_EQ(m_window->featureClassList().rowCount(), 1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Removed so later tests do not list it in the shared folder.
    std::filesystem::remove(broken);
}

TEST_F(MainWindowTest, ListMenuShowsFeatureClassesOnAMapWithoutWritingTheFile)
{
    add({"a.shp"});
    add({"rail"}, at("city.gdb/Transport"));
    const std::string output = at("out/gpx.gpx");
    // Removed first, so its absence later proves that showing a map writes nothing.
    std::filesystem::remove(output);
    txtGPXFile()->setText(QString::fromStdString(at("out")));

    // Off the rows only "Show All on Map" is offered.
    auto off = m_window->listMenu(-1);
    ASSERT_EQ(off->actions().size(), 2);
    EXPECT_EQ(off->actions()[0]->text(), "Show on Map");
    EXPECT_FALSE(off->actions()[0]->isEnabled());
    EXPECT_EQ(off->actions()[1]->text(), "Show All on Map");
    EXPECT_TRUE(off->actions()[1]->isEnabled());

    const auto mapWindows = [this] { return m_window->findChildren<MapWindow*>(); };
    // Row 1's menu, first action: that row's feature class alone.
    m_window->listMenu(1)->actions()[0]->trigger();
    ASSERT_EQ(mapWindows().size(), 1);
    MapWindow* one = mapWindows().front();
    EXPECT_TRUE(one->isVisible());
    // The map is a separate top-level window although it is a child of the main window, which is
    // why findChildren finds it.
    EXPECT_TRUE(one->isWindow());
    ASSERT_EQ(one->mapWidget()->scene().layers().size(), 1U);
    const MapLayer& rail = one->mapWidget()->scene().layers()[0];
    EXPECT_EQ(QString::fromStdString(rail.name), rows()[1]);
    EXPECT_EQ(rail.trackNames, (std::vector<std::string>{"3"}));
    delete one;

    // Row 0's menu, second action: Show All on Map, one layer per row.
    m_window->listMenu(0)->actions()[1]->trigger();
    ASSERT_EQ(mapWindows().size(), 1);
    const auto& layers = mapWindows().front()->mapWidget()->scene().layers();
    ASSERT_EQ(layers.size(), 2U);
    EXPECT_EQ(QString::fromStdString(layers[0].name), rows()[0]);
    EXPECT_EQ(layers[0].waypointNames, (std::vector<std::string>{"1"}));
    EXPECT_EQ(QString::fromStdString(layers[1].name), rows()[1]);
    // Each layer gets its own colour.
    EXPECT_NE(layers[0].colour, layers[1].colour);
    // Nothing went to the output location, and the window takes input again.
    EXPECT_FALSE(test::fileExists(output));
    EXPECT_FALSE(m_window->isConverting());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(MainWindowTest, AMapOfABigFeatureClassShowsProgressAndCanBeCancelled)
{
    // Cancelled in the first feature class: the second is not converted.
    add({"huge"}, at("huge.gpkg"));
    add({"a.shp"});
    // The progress dialog shows at once.
    m_window->setProgressDelay(0);
    ModalDriver driver;
    QString title;
    driver.then([&](QWidget* w) {
        auto* p = qobject_cast<QProgressDialog*>(w);
        ASSERT_NE(p, nullptr) << w->metaObject()->className();
        // Cancelled as soon as it shows: on a fast machine the first class
        // could otherwise be done before the click.
        title = p->windowTitle();
        p->cancel();
    });
    // Show All on Map from off the rows converts both classes, the huge one first.
    m_window->listMenu(-1)->actions()[1]->trigger();
    EXPECT_TRUE(driver.done());
    EXPECT_EQ(title, "Convert Featureclass to GPX");
    // No map, no message about a file the user never asked for.
    EXPECT_TRUE(m_window->findChildren<MapWindow*>().isEmpty());
    EXPECT_FALSE(m_window->isConverting());
}

// The part of `r` (in `w`'s coordinates) that a control stacked above `w`
// covers: the name of the first such control, empty when none does.
QString coveredBy(const QWidget* w, const QRect& r)
{
    // Moves the rectangle from w's coordinates into its parent's, where the siblings' geometries
    // are given.
    const QRect inParent = r.translated(w->pos());
    bool above = false;
    // Qt keeps sibling widgets in the children list in stacking order, later ones drawn over
    // earlier ones, so only siblings after w can cover it.
    for (QObject* o : w->parentWidget()->children()) {
        if (o == w) {
            above = true;
            continue;
        }
        auto* sibling = qobject_cast<QWidget*>(o);
        // Separate windows and hidden widgets cover nothing on this surface.
        if (above && sibling && !sibling->isWindow() && sibling->isVisible() && sibling->geometry().intersects(inParent))
            return sibling->objectName();
    }
    return {};
}

// Where a text of `w` would be drawn in `room`, and whether all of it
// shows there: inside the room and under no other control.
QString textShows(const QWidget* w, const QString& text, const QRect& room, Qt::Alignment alignment)
{
    // Width from horizontalAdvance and one line's height give the size the text takes.
    const QFontMetrics fm = w->fontMetrics();
    // alignedRect places that size in the room as the alignment says; e.g. a text 120 pixels wide,
    // left aligned in a 169 by 17 room at x 0, takes x 0 to 119.
    const QRect needed =
        QStyle::alignedRect(w->layoutDirection(), alignment, QSize(fm.horizontalAdvance(text), fm.height()), room);
    // Text larger than its room fails here with both sizes in the message.
    if (!room.contains(needed))
        return QString("'%1' needs %2x%3 pixels, has %4x%5")
            .arg(text)
            .arg(needed.width())
            .arg(needed.height())
            .arg(room.width())
            .arg(room.height());
    // Fails when a sibling stacked above w overlaps the text.
    if (const QString over = coveredBy(w, needed); !over.isEmpty())
        return QString("'%1' is covered by %2").arg(text, over);
    // w's own visible children, such as the list inside the group box, could also overlap its
    // text; both rectangles are in w's coordinates.
    for (const QObject* o : w->children())
        if (auto* child = qobject_cast<const QWidget*>(o); child && child->isVisible() && child->geometry().intersects(needed))
            return QString("'%1' is covered by %2").arg(text, child->objectName());
    return {};
}

// The texts of `window` that do not show whole.
QStringList cutTexts(const FrmRE2DOV& window)
{
    // `texts` counts every text checked, so a control that stops being found fails the count
    // below.
    QStringList cut;
    int texts = 0;
    for (const QLabel* l : window.findChildren<QLabel*>()) {
        // Labels without text, such as Image1 with its picture, are not counted.
        if (l->text().isEmpty())
            continue;
        ++texts;
        // A label's text is placed by its own alignment within its contents rectangle.
        if (const QString why = textShows(l, l->text(), l->contentsRect(), l->alignment()); !why.isEmpty())
            cut << l->objectName() + ": " + why;
    }
    for (const QPushButton* b : window.findChildren<QPushButton*>()) {
        ++texts;
        QStyleOptionButton option;
        // initFrom copies the button's rectangle, state, font and direction, so the style computes
        // the contents area the button actually draws in.
        option.initFrom(b);
        option.text = b->text();
        const QRect contents = b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b);
        if (const QString why = textShows(b, b->text(), contents, Qt::AlignCenter); !why.isEmpty())
            cut << b->objectName() + ": " + why;
    }
    for (const QCheckBox* c : window.findChildren<QCheckBox*>()) {
        ++texts;
        QStyleOptionButton option;
        option.initFrom(c);
        option.text = c->text();
        // The check box's contents area lies beside its indicator; the text sits at its left,
        // centred vertically.
        const QRect contents = c->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, c);
        if (const QString why = textShows(c, c->text(), contents, Qt::AlignLeft | Qt::AlignVCenter); !why.isEmpty())
            cut << c->objectName() + ": " + why;
    }
    for (const QGroupBox* g : window.findChildren<QGroupBox*>()) {
        ++texts;
        QStyleOptionGroupBox option;
        option.initFrom(g);
        option.text = g->title();
        option.textAlignment = g->alignment();
        // Asking for the frame and the label, with a one-pixel line, makes the style return the
        // title's rectangle as a framed group box draws it.
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        option.lineWidth = 1;
        const QRect title = g->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, g);
        if (const QString why = textShows(g, g->title(), title, Qt::AlignCenter); !why.isEmpty())
            cut << g->objectName() + ": " + why;
    }
    // The receiver model box shows each of its names whole when picked.
    const auto* models = window.findChild<QComboBox*>("cboReceiverModel");
    QStyleOptionComboBox option;
    option.initFrom(models);
    option.editable = models->isEditable();
    option.frame = models->hasFrame();
    option.subControls = QStyle::SC_All;
    // The style draws the name a pixel inside the edit field on either side.
    const QRect field = models->style()
                            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, models)
                            .adjusted(1, 0, -1, 0);
    for (int i = 0; i < models->count(); ++i) {
        ++texts;
        if (const QString why = textShows(models, models->itemText(i), field, Qt::AlignLeft | Qt::AlignVCenter);
            !why.isEmpty())
            cut << models->objectName() + ": " + why;
    }
    // 4 labels, 6 buttons, two check boxes, the frame's title, the names
    // of the receiver models
    EXPECT_EQ(texts, 13 + models->count());
    // More than one entry: the table's models besides "None" are measured too.
    EXPECT_GT(models->count(), 1);
    return cut;
}

// Every text of the window shows whole at the font in use: the desktop's,
// at the scale QT_FONT_DPI (120, 144) gives, and a larger one the user
// chooses. The window grows where the designed layout is too small for them.
TEST(MainWindowTexts, EveryTextShowsWhole)
{
    // No fixture here, so the settings are cleared directly to start from a first session.
    QSettings("fc2gpx", "fc2gpx").clear();
    FrmRE2DOV window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QFont larger = window.font();
    // 1.6 times the desktop's point size: a font larger than the design was laid out for.
    larger.setPointSizeF(larger.pointSizeF() * 1.6);
    for (const QFont& font : {window.font(), larger}) {
        // Setting the font lets the window grow; processing events applies the new layout before
        // measuring.
        window.setFont(font);
        QApplication::processEvents();
        // The window never shrinks below its designed 559 by 324.
        EXPECT_GE(window.width(), 559);
        EXPECT_GE(window.height(), 324);
        const QStringList cut = cutTexts(window);
        // The message gives the font, DPI and device pixel ratio, so a failure on another screen
        // can be told apart.
        EXPECT_TRUE(cut.isEmpty()) << "font " << window.font().toString().toStdString() << ", "
                                   << window.logicalDpiY() << " dpi, " << window.devicePixelRatioF()
                                   << " device pixels a pixel:\n"
                                   << cut.join("\n").toStdString();
    }
}

} // namespace
} // namespace fc2gpx

#include "MainWindowTest.moc"
