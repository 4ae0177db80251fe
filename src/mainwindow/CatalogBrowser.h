#pragma once
// The catalog browser both catalog dialogs are built on. It fills the
// dialog: the location box with its button up a level, the places beside
// the list, the list of a location's folders, containers, feature datasets
// and feature classes, whose geometry, coordinate system and feature count
// are filled in while it is shown, and at the bottom the box that shows
// hidden files beside the accept and cancel buttons. What is picked and
// what accepting means is the dialog's.

#include <QStyle>
#include <QWidget>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gislayer/Catalog.h"

class QCheckBox;
class QDialog;
class QLayout;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

namespace fc2gpx {

class CatalogBrowser : public QWidget {
    Q_OBJECT
public:
    // Fills `dialog`, which it makes modal and gives its title and size;
    // the dialog's accept() and reject() answer its buttons.
    // `locationLabel` names the location box ("Look in:"), `acceptCaption`
    // the accept button. The places are those of the file system: home,
    // the root and the mounted volumes.
    CatalogBrowser(QDialog* dialog, const QString& title, const QString& locationLabel,
                   const QString& acceptCaption);

    // A row of the dialog's own, above the bottom row.
    void addRow(QLayout* row);

    // A place below the others, gone to with one click.
    void addPlace(QStyle::StandardPixmap icon, const QString& text, const QString& location,
                  const QString& toolTip = QString());

    // Shows the first location: an empty or vanished one starts at the
    // nearest existing folder above it, or at the home folder.
    void start(const std::string& location);
    // Goes to a catalog location; reports and stays when it cannot be read.
    bool goTo(const std::string& location);
    void goUp();
    // Goes to the path typed into the location box when it is not the
    // location shown; false when nothing new was typed.
    bool goToTypedLocation();
    // Enters a folder, container or feature dataset, or adds a database
    // connection; a feature class is announced by featureClassEntered.
    void enterItem(QTreeWidgetItem* row);

    const std::string& location() const noexcept { return m_location; }
    // The location's items, and the one a row of the list shows.
    const std::vector<CatalogItem>& items() const noexcept { return m_items; }
    const CatalogItem* itemOf(QTreeWidgetItem* row) const;
    // Whether rows of the location shown still wait for their geometry,
    // coordinate system and feature count.
    bool describing() const noexcept { return !m_undescribed.empty(); }

    // For the dialogs, tests and accessibility: the widgets by role.
    QTreeWidget* itemList() const noexcept { return m_list; }
    QListWidget* places() const noexcept { return m_places; }
    QLineEdit* locationBox() const noexcept { return m_locationBox; }
    QCheckBox* hiddenBox() const noexcept { return m_hidden; }
    QPushButton* acceptButton() const noexcept { return m_accept; }

signals:
    // The list shows the items of a new location, not yet described.
    void listed();
    // A row has been described; `holdsNothing` when it is a container or
    // table that offers no feature class.
    void described(QTreeWidgetItem* row, bool holdsNothing);
    // A feature class was double-clicked.
    void featureClassEntered(QTreeWidgetItem* row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void startDescribing();
    void describeSome();
    void describe(QTreeWidgetItem* row);
    void describeCurrent();

    QVBoxLayout* m_layout;
    std::string m_location;
    std::vector<CatalogItem> m_items;
    QLineEdit* m_locationBox;
    QToolButton* m_up;
    QTreeWidget* m_list;
    QListWidget* m_places;
    QCheckBox* m_hidden;
    QPushButton* m_accept;
    QTimer* m_describer;
    std::deque<QTreeWidgetItem*> m_undescribed;
    std::shared_ptr<FeatureClass> m_lastDescribed;
    // Those of the location's feature classes read in one go, by path.
    std::map<std::string, FeatureClassSummary> m_summaries;
};

// A typed path as the shell would take it: ~ is the home folder.
QString expandedPath(const QString& typed);

// Icons by kind of catalog item, drawn once.
QIcon catalogIcon(const CatalogItem& item);

} // namespace fc2gpx
