#pragma once
// The catalog dialogs: browsing folders, containers and feature datasets
// for feature classes to add, or for a folder to save into.

#include <QDialog>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gislayer/Catalog.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace fc2gpx {

struct CatalogDialogResult {
    bool accepted = false;
    std::vector<CatalogItem> picked; // browse mode: the feature classes picked
    std::string finalLocation;       // the location shown when the dialog closed
    bool replacesExisting = false;   // save mode: the name of an existing item was given
};

class CatalogDialog : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Browse, Save };

    // An empty or vanished start location starts at the nearest existing
    // folder above it, or at the home folder.
    CatalogDialog(Mode mode, const QString& title, const QString& buttonCaption, const std::string& startLocation,
                  QWidget* parent = nullptr);

    // Goes to a catalog location; reports and stays when it cannot be read.
    bool goTo(const std::string& location);
    void goUp();
    const std::string& location() const noexcept { return m_location; }
    CatalogDialogResult result() const;
    // Shows the dialog modally and gives what the user did. A dialog can
    // be shown again; it keeps its location.
    CatalogDialogResult run();

    // For tests and accessibility: the widgets by role.
    QTreeWidget* itemList() const noexcept { return m_list; }
    QListWidget* places() const noexcept { return m_places; }
    QLineEdit* locationBox() const noexcept { return m_locationBox; }
    QLineEdit* nameBox() const noexcept { return m_nameBox; }
    QPushButton* acceptButton() const noexcept { return m_accept; }
    QCheckBox* hiddenBox() const noexcept { return m_hidden; }
    // Whether rows of the location shown still wait for their geometry,
    // coordinate system and feature count.
    bool describing() const noexcept { return !m_undescribed.empty(); }

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void enterItem(QTreeWidgetItem* item);
    void selectionChanged();
    const CatalogItem* itemOf(QTreeWidgetItem* item) const;
    void startDescribing();
    void describeSome();
    void describe(QTreeWidgetItem* item);
    void describeCurrent();

    Mode m_mode;
    std::string m_location;
    std::vector<CatalogItem> m_items;
    QLineEdit* m_locationBox;
    QToolButton* m_up;
    QTreeWidget* m_list;
    QListWidget* m_places;
    QLineEdit* m_nameBox = nullptr;
    QCheckBox* m_hidden;
    QPushButton* m_accept;
    QTimer* m_describer;
    std::deque<QTreeWidgetItem*> m_undescribed;
    std::shared_ptr<FeatureClass> m_lastDescribed;
    // Those of the location's feature classes read in one go, by path.
    std::map<std::string, FeatureClassSummary> m_summaries;
};

// The add dialog: several feature classes can be picked.
CatalogDialogResult BrowseFeatureClasses(const QString& title, const QString& buttonCaption,
                                         const std::string& startLocation, QWidget* parent = nullptr);

// A typed path as the shell would take it: ~ is the home folder.
QString expandedPath(const QString& typed);

// Icons by kind of catalog item, drawn once.
QIcon catalogIcon(const CatalogItem& item);

} // namespace fc2gpx
