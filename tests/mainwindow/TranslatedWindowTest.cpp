/*
 * Checks that the main window and its add and output dialogs show their texts in the language the
 * environment selects, for German, French and the C locale. Each case sets the environment,
 * installs the translations, then builds the window and both dialogs and compares button texts,
 * the tooltip, labels, a column header and list entries with the case's expected strings. One
 * point shapefile in a temporary directory gives the add dialog's browser an item to describe, so
 * the translated coordinate-system text can be checked too.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "AddFeatureClassesDialog.h"
#include "CatalogBrowser.h"
#include "MainWindow.h"
#include "OutputLocationDialog.h"
#include "UserLanguage.h"
#include "support/Fixtures.h"
#include "support/Locales.h"

namespace fc2gpx {
namespace {

using test::ScopedEnv;

// The window in the language the environment asks for, as the program
// starts it: the translations installed before the window is made.
TEST(TranslatedWindowTest, ButtonsAndCaptionsSpeakTheLanguage)
{
    struct Case {
        const char* lang;
        std::vector<std::pair<const char*, const char*>> buttons; // object name, text
        const char* title;
        const char* addToolTip;
        const char* cancel; // of the add dialog, from Qt's own translations
        const char* nameColumn;
        const char* noCoordinateSystem; // as the browser describes a class without one
        // The add dialog's label of the location box and its database
        // place; the output dialog's labels of the location and name boxes.
        QStringList dialogTexts;
        QStringList receiver; // the label of the receiver model box, its first entry
    };
    const Case cases[] = {
        {"de_DE.UTF-8",
         {{"cmdGetFC", "Hinzufügen"}, {"cmdRemoveFCfromList", "Entfernen"}, {"cmdClearFCList", "Leeren"},
          {"cmdExit", "Beenden"}, {"cmdRE2DOV", "GPX erstellen"}, {"cmdSaveGPX", "..."}},
         "Feature-Klasse in GPX konvertieren", "Eine oder mehrere Feature-Klassen zur Liste hinzufügen", "Abbrechen",
         "Name", "Unbekannt", {"Suchen in:", "Datenbankverbindungen", "Speichern in:", "Name:"},
         {"Empfänger:", "Keiner"}},
        {"fr_FR.UTF-8",
         {{"cmdGetFC", "Ajouter"}, {"cmdRemoveFCfromList", "Retirer"}, {"cmdClearFCList", "Vider"},
          {"cmdExit", "Quitter"}, {"cmdRE2DOV", "Créer le GPX"}, {"cmdSaveGPX", "..."}},
         "Convertir une classe d'entités en GPX", "Ajouter une ou plusieurs classes d'entités à la liste",
         "Annuler", "Nom", "Inconnu",
         {"Regarder dans\u00a0:", "Connexions aux bases de données", "Enregistrer dans\u00a0:", "Nom\u00a0:"},
         {"Récepteur\u00a0:", "Aucun"}},
        {"C.UTF-8",
         {{"cmdGetFC", "Add"}, {"cmdRemoveFCfromList", "Remove"}, {"cmdClearFCList", "Clear"}, {"cmdExit", "Exit"},
          {"cmdRE2DOV", "Create GPX"}, {"cmdSaveGPX", "..."}},
         "Convert Featureclass to GPX", "Add one or more featureclasses to the list", "Cancel", "Name", "Unknown",
         {"Look in:", "Database Connections", "Save in:", "Name:"}, {"Receiver:", "None"}},
    };
    const test::TempDir dir;
    // A single class with one point gives the browser exactly one top-level item, which the count
    // assertion below relies on.
    test::createDataset("ESRI Shapefile", dir.path() + "/plain.shp",
                        {{"plain", wkbPoint, "", {{"id", OFTInteger}}, {{"POINT (1 2)", {"1"}}}}});
    for (const Case& c : cases) {
        // LANGUAGE, LC_ALL and LC_MESSAGES take precedence over LANG in locale lookup, so each is
        // unset to let the case's LANG alone choose the language.
        ScopedEnv language("LANGUAGE", std::nullopt), all("LC_ALL", std::nullopt),
            messages("LC_MESSAGES", std::nullopt), lang("LANG", c.lang);
        UserLanguage user;
        user.install();
        FrmRE2DOV window;
        EXPECT_EQ(window.windowTitle().toStdString(), c.title) << c.lang;
        for (const auto& [name, text] : c.buttons) {
            auto* b = window.findChild<QPushButton*>(name);
            ASSERT_NE(b, nullptr) << name;
            EXPECT_EQ(b->text().toStdString(), text) << c.lang << " " << name;
        }
        EXPECT_EQ(window.findChild<QPushButton*>("cmdGetFC")->toolTip().toStdString(), c.addToolTip) << c.lang;
        EXPECT_EQ((QStringList{window.findChild<QLabel*>("lblReceiver")->text(),
                               window.findChild<QComboBox*>("cboReceiverModel")->itemText(0)}),
                  c.receiver)
            << c.lang;

        // The title and button text are passed through FrmRE2DOV::tr, so they come from the
        // window's translation context rather than the dialog's own.
        AddFeatureClassesDialog dialog(FrmRE2DOV::tr("Select Featureclass to convert"), FrmRE2DOV::tr("Select"),
                                       dir.path(), &window);
        EXPECT_EQ(dialog.findChild<QPushButton*>("cancelButton")->text().toStdString(), c.cancel) << c.lang;
        EXPECT_EQ(dialog.findChild<QTreeWidget*>("itemList")->headerItem()->text(0).toStdString(), c.nameColumn)
            << c.lang;
        const CatalogBrowser& browser = *dialog.browser();
        // The browser describes classes while the event loop runs, so this waits in 5 ms steps
        // until it finishes or 10000 ms have passed; if it never finishes, the count assertion
        // below reports the failure.
        for (int waited = 0; browser.describing() && waited < 10000; waited += 5)
            QTest::qWait(5);
        ASSERT_EQ(browser.itemList()->topLevelItemCount(), 1) << c.lang;
        // Column 3 of the item list holds the coordinate system description.
        EXPECT_EQ(browser.itemList()->topLevelItem(0)->text(3).toStdString(), c.noCoordinateSystem) << c.lang;

        OutputLocationDialog output(FrmRE2DOV::tr("Select a location for the output GPX file"), FrmRE2DOV::tr("Save"),
                                    dir.path(), &window);
        // Finds a label by the object name of its buddy box, returning an empty string when none
        // matches, so a missing label shows up as a mismatch rather than a crash.
        const auto label = [](const QDialog& d, const char* boxName) {
            for (const QLabel* l : d.findChildren<QLabel*>())
                if (l->buddy() && l->buddy()->objectName() == boxName)
                    return l->text();
            return QString();
        };
        const QListWidget* places = browser.places();
        // The database place is taken as the last entry of the browser's places list.
        EXPECT_EQ((QStringList{label(dialog, "locationBox"), places->item(places->count() - 1)->text(),
                               label(output, "locationBox"), label(output, "nameBox")}),
                  c.dialogTexts)
            << c.lang;
    }
}

} // namespace
} // namespace fc2gpx
