#pragma once
// The add dialog: browses folders, containers and feature datasets, and
// the database connections, for feature classes to add to the list.
// Several can be picked at once.

#include <QDialog>
#include <string>
#include <vector>

#include "gislayer/Catalog.h"

class QTreeWidgetItem;

namespace fc2gpx {

class CatalogBrowser;

class AddFeatureClassesDialog : public QDialog {
    Q_OBJECT
public:
    struct Result {
        bool accepted = false;
        std::vector<CatalogItem> picked; // in the order the list shows them
        std::string finalLocation;       // the location shown when the dialog closed
    };

    // An empty or vanished start location starts at the nearest existing
    // folder above it, or at the home folder.
    AddFeatureClassesDialog(const QString& title, const QString& buttonCaption, const std::string& startLocation,
                            QWidget* parent = nullptr);

    Result result() const;
    // Shows the dialog modally and gives what the user did. A dialog can
    // be shown again; it keeps its location.
    Result run();

    CatalogBrowser* browser() const noexcept { return m_browser; }

    void accept() override;

private:
    void offerFeatureClassesOnly();
    void hideIfHoldingNothing(QTreeWidgetItem* row, bool holdsNothing);
    bool anyFeatureClassPicked() const;

    CatalogBrowser* m_browser;
};

// Shows the add dialog and gives what the user picked.
AddFeatureClassesDialog::Result BrowseFeatureClasses(const QString& title, const QString& buttonCaption,
                                                     const std::string& startLocation, QWidget* parent = nullptr);

} // namespace fc2gpx
