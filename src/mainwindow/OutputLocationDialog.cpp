#include "OutputLocationDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include "CatalogBrowser.h"
#include "receivers/Receivers.h"

namespace fc2gpx {

OutputLocationDialog::OutputLocationDialog(const QString& title, const QString& buttonCaption,
                                           const std::string& startLocation, QWidget* parent)
    : QDialog(parent), m_browser(new CatalogBrowser(this, title, tr("Save in:"), buttonCaption))
{
    setObjectName("catalogSaveDialog");

    m_browser->itemList()->setSelectionMode(QAbstractItemView::SingleSelection);
    // A GPS receiver mounted as USB storage takes the file in its
    // GPX folder (Receivers.h).
    for (const Receiver& receiver : findReceivers()) {
        const QString folder = QString::fromStdString(receiver.folder);
        m_browser->addPlace(QStyle::SP_DriveFDIcon, tr("GPS receiver %1").arg(QString::fromStdString(receiver.name)),
                            folder, folder);
    }

    auto* nameRow = new QHBoxLayout;
    auto* nameLabel = new QLabel(tr("Name:"));
    m_nameBox = new QLineEdit;
    m_nameBox->setObjectName("nameBox");
    nameLabel->setBuddy(m_nameBox);
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(m_nameBox, 1);
    m_browser->addRow(nameRow);
    // The name box comes after the list in the tab order, as it is shown.
    setTabOrder(m_browser->itemList(), m_nameBox);

    connect(m_browser->itemList(), &QTreeWidget::itemSelectionChanged, this, &OutputLocationDialog::nameSelectedItem);

    m_browser->start(startLocation);
}

void OutputLocationDialog::nameSelectedItem()
{
    const auto selected = m_browser->itemList()->selectedItems();
    if (!selected.isEmpty())
        if (const CatalogItem* ci = m_browser->itemOf(selected.front()))
            m_nameBox->setText(QString::fromStdString(ci->name));
}

void OutputLocationDialog::accept()
{
    // A path typed into the location box is gone to first.
    if (m_browser->goToTypedLocation())
        return;
    // A folder picked or named is where the file goes.
    const std::string name = m_nameBox->text().toStdString();
    for (const CatalogItem& ci : m_browser->items())
        if (!name.empty() && ci.name == name && ci.kind == CatalogItemKind::Folder) {
            // A folder that cannot be read has been reported; the dialog
            // stays open. (The path is copied: going there replaces the
            // items.)
            if (!m_browser->goTo(std::string(ci.path)))
                return;
            m_nameBox->clear();
            break;
        }
    QDialog::accept();
}

OutputLocationDialog::Result OutputLocationDialog::result() const
{
    Result r;
    r.accepted = QDialog::result() == QDialog::Accepted;
    r.finalLocation = m_browser->location();
    const std::string name = m_nameBox->text().toStdString();
    for (const CatalogItem& ci : m_browser->items())
        if (!name.empty() && ci.name == name)
            r.replacesExisting = true;
    return r;
}

OutputLocationDialog::Result OutputLocationDialog::run()
{
    exec();
    return result();
}

} // namespace fc2gpx
