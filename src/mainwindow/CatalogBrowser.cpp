#include "CatalogBrowser.h"

#include <algorithm>
#include <filesystem>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QStorageInfo>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "OverrideCursor.h"
#include "DatabaseConnections.h"
#include "gislayer/DatabaseCatalog.h"
#include "gislayer/DatabaseConnection.h"
#include "gislayer/FeatureClassSummary.h"
#include "gislayer/GisError.h"
#include "receivers/MountTable.h"

namespace fc2gpx {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// The columns of the item list.
enum Column : int { kNameColumn, kTypeColumn, kGeometryColumn, kCoordinateSystemColumn, kFeaturesColumn };

// Rows described only once the user selects them: files that take long
// to open.
constexpr int kDescribedOnSelectionRole = Qt::UserRole + 2;

// A file of this size or more of a format that is read whole to be opened
// takes more than a moment (about half a second for GeoJSON).
constexpr qint64 kSlowToOpenSize = 32 * 1024 * 1024;

bool slowToOpen(const CatalogItem& item)
{
    const QFileInfo file(qs(item.path));
    return file.isFile() && file.size() >= kSlowToOpenSize && readsWholeFileToOpen(item.path);
}

QIcon drawnIcon(int shapeType)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(0x1f, 0x5f, 0x8b);
    switch (shapeType) {
    case kShapePoint:
    case kShapeMultipoint:
        p.setBrush(ink);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(5, 10), 2.5, 2.5);
        p.drawEllipse(QPointF(11, 5), 2.5, 2.5);
        break;
    case kShapePolyline:
        p.setPen(QPen(ink, 2));
        p.drawPolyline(QPolygonF({QPointF(1, 13), QPointF(6, 6), QPointF(10, 10), QPointF(15, 2)}));
        break;
    case kShapePolygon:
        p.setPen(QPen(ink, 1));
        p.setBrush(QColor(0x3f, 0xa6, 0x6b));
        p.drawPolygon(QPolygonF({QPointF(2, 13), QPointF(4, 3), QPointF(13, 2), QPointF(14, 12)}));
        break;
    default:
        p.setPen(QPen(ink, 1));
        p.setBrush(QColor(0xdd, 0xdd, 0xdd));
        p.drawRect(2, 2, 12, 12);
        p.drawText(QRect(2, 2, 12, 12), Qt::AlignCenter, "?");
        break;
    }
    return QIcon(pm);
}

QString kindText(const CatalogItem& item)
{
    switch (item.kind) {
    case CatalogItemKind::Folder:
        return item.path.empty() ? QString() : CatalogBrowser::tr("Folder");
    case CatalogItemKind::Container:
        return qs(item.typeName);
    case CatalogItemKind::FeatureDataset:
        return item.typeName.empty() ? CatalogBrowser::tr("Feature Dataset") : qs(item.typeName);
    case CatalogItemKind::FeatureClass:
        break;
    }
    if (item.shapeType < 0)
        return CatalogBrowser::tr("Feature Class");
    switch (item.shapeType) {
    case kShapeMixed:
        return CatalogBrowser::tr("Mixed Feature Class");
    case kShapePoint:
        return CatalogBrowser::tr("Point Feature Class");
    case kShapeMultipoint:
        return CatalogBrowser::tr("Multipoint Feature Class");
    case kShapePolyline:
        return CatalogBrowser::tr("Polyline Feature Class");
    case kShapePolygon:
        return CatalogBrowser::tr("Polygon Feature Class");
    case 100:
        return CatalogBrowser::tr("No geometry Feature Class");
    default:
        return CatalogBrowser::tr("Other Feature Class");
    }
}

// Where a row sorts: folders and feature datasets first, then the rest,
// whichever way the column is sorted.
int sortGroup(const CatalogItem& item)
{
    return item.kind == CatalogItemKind::Folder || item.kind == CatalogItemKind::FeatureDataset ? 0 : 1;
}

// A row of the item list: sorts by its group, then by the column's text
// regardless of letter case, or by the column's sort key where it has one
// (feature counts sort by number).
class CatalogRow : public QTreeWidgetItem {
public:
    static constexpr int kSortKeyRole = Qt::UserRole + 1;

    CatalogRow(QTreeWidget* list, const QStringList& texts, int group)
        : QTreeWidgetItem(list, texts), m_group(group) {}

    bool operator<(const QTreeWidgetItem& other) const override
    {
        const auto& o = static_cast<const CatalogRow&>(other);
        const QTreeWidget* list = treeWidget();
        const int column = list ? list->sortColumn() : 0;
        if (m_group != o.m_group) {
            // Qt reverses the order for a descending sort; the groups stay.
            const bool descending = list && list->header()->sortIndicatorOrder() == Qt::DescendingOrder;
            return (m_group < o.m_group) != descending;
        }
        const QVariant key = data(column, kSortKeyRole), otherKey = o.data(column, kSortKeyRole);
        if (key.isValid() && otherKey.isValid() && key != otherKey)
            return key.toLongLong() < otherKey.toLongLong();
        if (const int byText = text(column).compare(o.text(column), Qt::CaseInsensitive); byText != 0)
            return byText < 0;
        if (const int byName = text(0).compare(o.text(0), Qt::CaseInsensitive); byName != 0)
            return byName < 0;
        return text(0) < o.text(0);
    }

private:
    int m_group;
};

// File systems of the system's own memory and control, which hold none of
// the user's data. Receivers.cpp keeps a list of its own of the file
// systems it does not look into.
// Mounted volumes a user keeps data on: disks, partitions, USB sticks and
// network shares, not the system's own memory and control file systems.
std::vector<QStorageInfo> userVolumes()
{
    static const QStringList systemFolders = {"/proc", "/sys", "/dev", "/run", "/boot", "/snap", "/var", "/tmp"};
    std::vector<QStorageInfo> out;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        const QString root = v.rootPath();
        if (!v.isValid() || !v.isReady() || root == "/" || !isUserVolume(v.fileSystemType().toStdString()))
            continue;
        const bool removable = root.startsWith("/media/") || root.startsWith("/run/media/");
        const bool system = std::any_of(systemFolders.begin(), systemFolders.end(), [&](const QString& f) {
            return root == f || root.startsWith(f + "/");
        });
        if (removable || !system)
            out.push_back(v);
    }
    return out;
}

} // namespace

QString expandedPath(const QString& typed)
{
    const QString t = typed.trimmed();
    if (t == "~" || t.startsWith("~/"))
        return QDir::homePath() + t.mid(1);
    return t;
}

QIcon catalogIcon(const CatalogItem& item)
{
    static const QIcon point = drawnIcon(kShapePoint), line = drawnIcon(kShapePolyline),
                       polygon = drawnIcon(kShapePolygon), other = drawnIcon(-1);
    QStyle* style = QApplication::style();
    switch (item.kind) {
    case CatalogItemKind::Folder:
        return style->standardIcon(item.path.empty() ? QStyle::SP_FileDialogNewFolder : QStyle::SP_DirIcon);
    case CatalogItemKind::Container:
        return style->standardIcon(isDatabasePath(item.path) ? QStyle::SP_DriveNetIcon : QStyle::SP_DriveHDIcon);
    case CatalogItemKind::FeatureDataset:
        return style->standardIcon(QStyle::SP_DirOpenIcon);
    case CatalogItemKind::FeatureClass:
        break;
    }
    switch (item.shapeType) {
    case kShapePoint:
    case kShapeMultipoint:
        return point;
    case kShapePolyline:
        return line;
    case kShapePolygon:
        return polygon;
    default:
        return other;
    }
}

CatalogBrowser::CatalogBrowser(QDialog* dialog, const QString& title, const QString& locationLabel,
                               const QString& acceptCaption)
    : QWidget(dialog)
{
    setObjectName("catalogBrowser");
    dialog->setWindowTitle(title);
    dialog->setModal(true);
    dialog->resize(860, 420);

    auto* top = new QHBoxLayout;
    auto* lookIn = new QLabel(locationLabel);
    m_locationBox = new QLineEdit;
    m_locationBox->setObjectName("locationBox");
    lookIn->setBuddy(m_locationBox);
    m_up = new QToolButton;
    m_up->setObjectName("upButton");
    m_up->setIcon(style()->standardIcon(QStyle::SP_FileDialogToParent));
    m_up->setToolTip(tr("Up one level"));
    top->addWidget(lookIn);
    top->addWidget(m_locationBox, 1);
    top->addWidget(m_up);

    m_list = new QTreeWidget;
    m_list->setObjectName("itemList");
    m_list->setColumnCount(5);
    m_list->setHeaderLabels({tr("Name"), tr("Type"), tr("Geometry"), tr("Coordinate System"), tr("Features")});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->header()->setSectionResizeMode(kNameColumn, QHeaderView::Stretch);
    m_list->header()->setStretchLastSection(false);
    m_list->setColumnWidth(kTypeColumn, 150);
    m_list->setColumnWidth(kGeometryColumn, 75);
    m_list->setColumnWidth(kCoordinateSystemColumn, 170);
    m_list->setColumnWidth(kFeaturesColumn, 150);
    m_list->setSortingEnabled(true);
    m_list->sortByColumn(0, Qt::AscendingOrder);

    // Places beside the folders: where browsing starts over.
    m_places = new QListWidget;
    m_places->setObjectName("places");
    m_places->setMaximumWidth(170);
    m_places->setIconSize(QSize(16, 16));
    addPlace(QStyle::SP_DirHomeIcon, tr("Home"), QDir::homePath());
    addPlace(QStyle::SP_ComputerIcon, tr("File System"), "/");
    for (const QStorageInfo& volume : userVolumes()) {
        const QString name = volume.displayName() == volume.rootPath() ? QDir(volume.rootPath()).dirName()
                                                                        : volume.displayName();
        addPlace(QStyle::SP_DriveHDIcon, name.isEmpty() ? volume.rootPath() : name, volume.rootPath(),
                 volume.rootPath());
    }
    connect(m_places, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* place) { goTo(place->data(Qt::UserRole).toString().toStdString()); });
    auto* middle = new QHBoxLayout;
    middle->addWidget(m_places);
    middle->addWidget(m_list, 1);

    m_hidden = new QCheckBox(tr("Show hidden files"));
    m_hidden->setObjectName("hiddenBox");
    m_hidden->setToolTip(tr("Also show files and folders whose names start with a dot (Ctrl+H)"));
    connect(m_hidden, &QCheckBox::toggled, this, [this] { goTo(m_location); });
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_H), this), &QShortcut::activated, m_hidden,
            &QCheckBox::toggle);

    auto* buttons = new QDialogButtonBox;
    m_accept = buttons->addButton(acceptCaption, QDialogButtonBox::AcceptRole);
    m_accept->setObjectName("acceptButton");
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setObjectName("cancelButton");
    connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_hidden);
    bottom->addWidget(buttons, 1);

    // The dialog's own margins frame the browser.
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addLayout(top);
    m_layout->addLayout(middle, 1);
    m_layout->addLayout(bottom);
    (new QVBoxLayout(dialog))->addWidget(this);

    // Enter in the location box goes there; it does not press the
    // dialog's default button.
    m_locationBox->installEventFilter(this);
    // Backspace among the items and places goes up a level, as in file
    // managers; in the text boxes it edits the text. Alt+Up goes up anywhere
    // in the window.
    m_list->installEventFilter(this);
    m_places->installEventFilter(this);
    connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Up), this), &QShortcut::activated, this,
            &CatalogBrowser::goUp);
    connect(m_up, &QToolButton::clicked, this, &CatalogBrowser::goUp);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* row) { enterItem(row); });
    connect(m_list, &QTreeWidget::currentItemChanged, this, &CatalogBrowser::describeCurrent, Qt::QueuedConnection);
    // The columns of feature classes and containers are filled after the
    // listing, a few rows at a time, while the dialog is in use.
    m_describer = new QTimer(this);
    m_describer->setSingleShot(true);
    m_describer->setInterval(0);
    connect(m_describer, &QTimer::timeout, this, &CatalogBrowser::describeSome);
}

void CatalogBrowser::addRow(QLayout* row) { m_layout->insertLayout(m_layout->count() - 1, row); }

void CatalogBrowser::addPlace(QStyle::StandardPixmap icon, const QString& text, const QString& location,
                              const QString& toolTip)
{
    auto* place = new QListWidgetItem(style()->standardIcon(icon), text, m_places);
    place->setData(Qt::UserRole, location);
    if (!toolTip.isEmpty())
        place->setToolTip(toolTip);
}

void CatalogBrowser::start(const std::string& location)
{
    // A location that has gone starts at the nearest one above it that
    // still exists; with none, at the home folder.
    bool found = false;
    if (isDatabasePath(location) || location == kDatabaseConnectionsPlace)
        found = goTo(location) || goTo(kDatabaseConnectionsPlace);
    for (std::filesystem::path p(location); !found && !p.empty(); p = p.parent_path()) {
        found = goTo(p.string());
        if (p == p.parent_path())
            break;
    }
    if (!found)
        goTo(QDir::homePath().toStdString());
}

bool CatalogBrowser::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* press = static_cast<QKeyEvent*>(event);
    const int key = press->key();
    if (watched == m_locationBox && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        goTo(absoluteCatalogPath(expandedPath(m_locationBox->text()).toStdString()));
        return true;
    }
    if ((watched == m_list || watched == m_places) && key == Qt::Key_Backspace &&
        press->modifiers() == Qt::NoModifier) {
        goUp();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool CatalogBrowser::goTo(const std::string& location)
{
    std::vector<CatalogItem> items;
    for (bool listed = false; !listed;) {
        try {
            OverrideCursor hourglass(Qt::WaitCursor);
            items = location == kDatabaseConnectionsPlace
                        ? databaseConnectionItems()
                        : listCatalogLocation(location, {.hidden = m_hidden->isChecked()});
            listed = true;
        } catch (const GisError& e) {
            // A database that wants a password asks for it, then is tried again.
            if (isVisible() && isDatabasePath(location) && isDatabasePasswordFailure(e.reason()) &&
                askForDatabasePassword(window(), location, e.reason()))
                continue;
            // A mistyped path stays in the box to be mended.
            if (isVisible())
                QMessageBox::warning(window(), window()->windowTitle(), QString::fromStdString(e.what()));
            return false;
        }
    }
    m_location = location;
    m_items = std::move(items);
    m_locationBox->setText(qs(m_location));
    m_up->setEnabled(m_location != "/" && !m_location.empty() && m_location != kDatabaseConnectionsPlace);
    // Filled unsorted, then sorted once by the column the user chose.
    m_list->setSortingEnabled(false);
    m_list->clear();
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const CatalogItem& ci = m_items[i];
        // The connections keep their own order: services, then the user's
        // connections, then the entry that adds one.
        const int group = m_location == kDatabaseConnectionsPlace ? static_cast<int>(i) : sortGroup(ci);
        auto* row = new CatalogRow(m_list, {qs(ci.name), kindText(ci)}, group);
        row->setIcon(0, catalogIcon(ci));
        row->setData(0, Qt::UserRole, static_cast<qulonglong>(i));
        row->setData(kFeaturesColumn, CatalogRow::kSortKeyRole, qlonglong{-1});
        row->setTextAlignment(kFeaturesColumn, Qt::AlignRight | Qt::AlignVCenter);
    }
    m_list->setSortingEnabled(true);
    emit listed();
    startDescribing();
    return true;
}

bool CatalogBrowser::goToTypedLocation()
{
    const QString typed = expandedPath(m_locationBox->text());
    if (typed.isEmpty() || absoluteCatalogPath(typed.toStdString()) == m_location)
        return false;
    goTo(absoluteCatalogPath(typed.toStdString()));
    return true;
}

void CatalogBrowser::startDescribing()
{
    m_undescribed.clear();
    m_lastDescribed.reset();
    m_summaries.clear();
    // Servers in the connections place are not called on to be described.
    if (m_location == kDatabaseConnectionsPlace)
        return;
    try {
        m_summaries = summarizeContainedFeatureClasses(m_location);
    } catch (const GisError&) {
        // Each row then says for itself what is wrong.
    }
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = m_list->topLevelItem(i);
        const CatalogItem* ci = itemOf(row);
        if (!ci || (ci->kind != CatalogItemKind::FeatureClass && ci->kind != CatalogItemKind::Container))
            continue;
        if (slowToOpen(*ci)) {
            row->setData(kNameColumn, kDescribedOnSelectionRole, true);
            row->setToolTip(kNameColumn, tr("A big file: its geometry, coordinate system and feature count are "
                                            "read when it is selected"));
        } else {
            m_undescribed.push_back(row);
        }
    }
    if (!m_undescribed.empty())
        m_describer->start();
}

void CatalogBrowser::describeSome()
{
    // A few rows at a time, from the top, so that the dialog answers
    // between them however many a folder holds.
    QElapsedTimer slice;
    slice.start();
    while (!m_undescribed.empty() && slice.elapsed() < 25) {
        QTreeWidgetItem* row = m_undescribed.front();
        m_undescribed.pop_front();
        describe(row);
    }
    if (m_undescribed.empty())
        m_lastDescribed.reset();
    else
        m_describer->start();
}

void CatalogBrowser::describeCurrent()
{
    QTreeWidgetItem* row = m_list->currentItem();
    if (!row || !row->data(kNameColumn, kDescribedOnSelectionRole).toBool())
        return;
    row->setData(kNameColumn, kDescribedOnSelectionRole, false);
    row->setToolTip(kNameColumn, QString());
    OverrideCursor hourglass(Qt::WaitCursor);
    describe(row);
}

void CatalogBrowser::describe(QTreeWidgetItem* row)
{
    CatalogItem& ci = m_items[row->data(0, Qt::UserRole).toULongLong()];
    bool holdsNothing = false;
    try {
        if (ci.kind == CatalogItemKind::FeatureClass) {
            FeatureClassSummary summary;
            if (const auto known = m_summaries.find(ci.path); known != m_summaries.end()) {
                summary = known->second;
            } else {
                // Kept open until the next is described: the feature
                // classes of one container share its one open dataset.
                m_lastDescribed = OpenFeatureClassItem(ci.path);
                summary = summarizeFeatureClass(*m_lastDescribed);
            }
            ci.shapeType = summary.shapeType;
            row->setText(kTypeColumn, kindText(ci));
            row->setIcon(kNameColumn, catalogIcon(ci));
            row->setText(kGeometryColumn, qs(summary.geometry));
            row->setText(kCoordinateSystemColumn, qs(summary.coordinateSystem));
            row->setToolTip(kCoordinateSystemColumn, qs(summary.coordinateSystem));
            row->setText(kFeaturesColumn, qs(featureCountText(summary)));
            row->setData(kFeaturesColumn, CatalogRow::kSortKeyRole, qlonglong{summary.featureCount});
        } else {
            holdsNothing = listCatalogLocation(ci.path).empty();
        }
    } catch (const GisError& e) {
        // A table without geometry lists nothing; anything else unreadable
        // stays, with the reason beside it.
        try {
            holdsNothing = listCatalogLocation(ci.path).empty();
        } catch (const GisError&) {
        }
        if (!holdsNothing)
            row->setToolTip(kNameColumn, qs(e.what()));
    }
    emit described(row, holdsNothing);
}

void CatalogBrowser::goUp()
{
    if (isDatabasePath(m_location)) {
        const std::string parent = parentDatabaseLocation(m_location);
        goTo(parent.empty() ? std::string(kDatabaseConnectionsPlace) : parent);
        return;
    }
    const std::string parent = std::filesystem::path(m_location).parent_path().string();
    if (!parent.empty() && parent != m_location)
        goTo(parent);
}

const CatalogItem* CatalogBrowser::itemOf(QTreeWidgetItem* row) const
{
    if (!row)
        return nullptr;
    const auto i = row->data(0, Qt::UserRole).toULongLong();
    return i < m_items.size() ? &m_items[i] : nullptr;
}

void CatalogBrowser::enterItem(QTreeWidgetItem* row)
{
    const CatalogItem* ci = itemOf(row);
    if (!ci)
        return;
    if (isAddConnectionItem(*ci)) {
        if (const std::string added = addDatabaseConnection(window()); !added.empty() && goTo(kDatabaseConnectionsPlace))
            goTo(added);
        return;
    }
    if (ci->kind == CatalogItemKind::FeatureClass) {
        emit featureClassEntered(row);
        return;
    }
    goTo(ci->path);
}

} // namespace fc2gpx
