// The add dialog's "Database Connections" place, without a server:
// what it offers and what it remembers.
#include <gtest/gtest.h>

#include <cstdlib>

#include <QListWidget>
#include <QSettings>
#include <QToolButton>
#include <QTreeWidget>

#include "AddFeatureClassesDialog.h"
#include "CatalogBrowser.h"
#include "DatabaseConnections.h"
#include "support/Fixtures.h"

namespace fc2gpx {
namespace {

TEST(DatabaseConnectionsTest, PlaceOffersServicesAndRemembersConnectionsWithoutPassword)
{
    test::TempDir dir;
    // Sends QSettings user files into dir, which is why the stored list is read from
    // fc2gpx/fc2gpx.conf there.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(dir.path()));
    // beta is listed before alpha, and a commented header sits between them, so the test checks
    // both the alphabetical sort and that comment lines are not taken for services.
    test::writeFile(dir / "services.conf", "[beta]\nhost=/run/postgresql\n# [commented]\n[alpha]\ndbname=gis\n");
    setenv("PGSERVICEFILE", (dir / "services.conf").c_str(), 1);
    // Points the system service directory at a folder with no service file, so only the two
    // services above appear.
    setenv("PGSYSCONFDIR", dir.path().c_str(), 1); // no system service file

    // The password is removed before storing, so the second call adds a duplicate that is kept
    // only once, and the invalid string is not stored at all.
    rememberConnection("host='/run/pg sock' dbname=gis user=ann password=secret");
    rememberConnection("host='/run/pg sock' dbname=gis user=ann"); // the same once
    rememberConnection("not a connection");
    EXPECT_EQ(rememberedConnections(), std::vector<std::string>{"host='/run/pg sock' dbname=gis user=ann"});
    const std::string stored = test::readFile(dir / "fc2gpx/fc2gpx.conf");
    EXPECT_NE(stored.find("user=ann"), std::string::npos) << stored;
    EXPECT_EQ(stored.find("secret"), std::string::npos) << stored;

    AddFeatureClassesDialog dialog("Select Featureclass to convert", "Select", kDatabaseConnectionsPlace);
    const CatalogBrowser& browser = *dialog.browser();
    EXPECT_EQ(browser.location(), kDatabaseConnectionsPlace);
    QStringList rows;
    for (int i = 0; i < browser.itemList()->topLevelItemCount(); ++i)
        rows << browser.itemList()->topLevelItem(i)->text(0) + " | " + browser.itemList()->topLevelItem(i)->text(1);
    // Services sort by name, a connection is shown as user@host/dbname, and the add entry comes
    // last with an empty type.
    EXPECT_EQ(rows, (QStringList{"alpha | PostgreSQL Service", "beta | PostgreSQL Service",
                                 "ann@/run/pg sock/gis | PostgreSQL Connection", "Add Database Connection... | "}));
    const auto items = databaseConnectionItems();
    ASSERT_EQ(items.size(), 4u);
    // Services are opened as "PG:service=name" and connections as "PG:" followed by their stored
    // string.
    EXPECT_EQ(items[0].path, "PG:service=alpha");
    EXPECT_EQ(items[2].path, "PG:host='/run/pg sock' dbname=gis user=ann");
    EXPECT_TRUE(isAddConnectionItem(items[3]));
    // There is no parent above this place, so the up button is disabled.
    EXPECT_FALSE(dialog.findChild<QToolButton*>("upButton")->isEnabled());
    // Home, the file system, any mounted volumes, then the connections.
    ASSERT_GE(browser.places()->count(), 3);
    EXPECT_EQ(browser.places()->item(browser.places()->count() - 1)->text(), kDatabaseConnectionsPlace);
    unsetenv("PGSERVICEFILE");
    unsetenv("PGSYSCONFDIR");
}

} // namespace
} // namespace fc2gpx
