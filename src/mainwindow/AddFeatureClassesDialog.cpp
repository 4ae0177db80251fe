/*
 * Wraps a CatalogBrowser in a modal dialog for picking feature classes only. After each listing,
 * rows of other kinds lose their selectable flag. Rows the browser reports as holding nothing are
 * hidden, and double-clicking a feature class accepts at once. accept() is overridden, so the
 * accept button first follows a typed path or enters the chosen folder, and closes only once a
 * feature class is selected. result() then reads the selection and location back from the browser.
 */
#include "AddFeatureClassesDialog.h"

#include <QTreeWidget>

#include "CatalogBrowser.h"
#include "DatabaseConnections.h"

namespace fc2gpx {

AddFeatureClassesDialog::AddFeatureClassesDialog(const QString& title, const QString& buttonCaption,
                                                 const std::string& startLocation, QWidget* parent)
    : QDialog(parent), m_browser(new CatalogBrowser(this, title, tr("Look in:"), buttonCaption))
{
    setObjectName("catalogBrowseDialog");

    // Ctrl and Shift then select several feature classes at once.
    m_browser->itemList()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_browser->addPlace(QStyle::SP_DriveNetIcon, tr(kDatabaseConnectionsPlace), kDatabaseConnectionsPlace);
    connect(m_browser, &CatalogBrowser::listed, this, &AddFeatureClassesDialog::offerFeatureClassesOnly);
    connect(m_browser, &CatalogBrowser::described, this, &AddFeatureClassesDialog::hideIfHoldingNothing);
    // A feature class double-clicked is picked at once.
    connect(m_browser, &CatalogBrowser::featureClassEntered, this, &AddFeatureClassesDialog::accept);

    // Called only after the connections, so that the signals of the first listing already reach
    // this dialog's slots; called earlier, the first folder would offer every kind of row for
    // picking.
    m_browser->start(startLocation);
}

void AddFeatureClassesDialog::offerFeatureClassesOnly()
{
    // Only feature classes are picked; the others are entered with a
    // double-click.
    QTreeWidget* list = m_browser->itemList();
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = list->topLevelItem(i);
        if (const CatalogItem* ci = m_browser->itemOf(row); ci && ci->kind != CatalogItemKind::FeatureClass)
            row->setFlags(Qt::ItemIsEnabled);
    }
}

void AddFeatureClassesDialog::hideIfHoldingNothing(QTreeWidgetItem* row, bool holdsNothing)
{
    // Tables without geometry, and containers of nothing else, are not
    // offered for adding.
    if (holdsNothing) {
        // Deselected before hiding, because anyFeatureClassPicked() and result() go by selection
        // and would otherwise count a row the user can no longer see.
        row->setSelected(false);
        row->setHidden(true);
    }
}

bool AddFeatureClassesDialog::anyFeatureClassPicked() const
{
    for (QTreeWidgetItem* row : m_browser->itemList()->selectedItems())
        if (const CatalogItem* ci = m_browser->itemOf(row); ci && ci->kind == CatalogItemKind::FeatureClass)
            return true;
    return false;
}

void AddFeatureClassesDialog::accept()
{
    // A path typed into the location box is gone to first.
    if (m_browser->goToTypedLocation())
        return;
    // With nothing picked, Select enters the folder or dataset chosen.
    if (!anyFeatureClassPicked()) {
        QTreeWidgetItem* current = m_browser->itemList()->currentItem();
        // A null current row gives no item. A current feature class that is not selected does
        // nothing, and the dialog stays open.
        if (const CatalogItem* ci = m_browser->itemOf(current); ci && ci->kind != CatalogItemKind::FeatureClass)
            m_browser->enterItem(current);
        return;
    }
    QDialog::accept();
}

AddFeatureClassesDialog::Result AddFeatureClassesDialog::result() const
{
    Result r;
    // Qualified because this class's own result() hides the QDialog one.
    r.accepted = QDialog::result() == QDialog::Accepted;
    r.finalLocation = m_browser->location();
    QTreeWidget* list = m_browser->itemList();
    // Walks the top-level rows rather than selectedItems(), so that picked follows the order the
    // list shows.
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = list->topLevelItem(i);
        const CatalogItem* ci = m_browser->itemOf(row);
        if (row->isSelected() && ci && ci->kind == CatalogItemKind::FeatureClass)
            r.picked.push_back(*ci);
    }
    return r;
}

AddFeatureClassesDialog::Result AddFeatureClassesDialog::run()
{
    exec();
    return result();
}

AddFeatureClassesDialog::Result BrowseFeatureClasses(const QString& title, const QString& buttonCaption,
                                                     const std::string& startLocation, QWidget* parent)
{
    AddFeatureClassesDialog dialog(title, buttonCaption, startLocation, parent);
    return dialog.run();
}

} // namespace fc2gpx
