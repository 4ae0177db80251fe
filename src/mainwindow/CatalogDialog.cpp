/*
 * Implements the catalog dialog in two modes: Browse, which picks one or more feature classes, and
 * Save, which picks a folder and a name. The constructor builds the location box, the places, the
 * item list and the bottom row, wires their signals, and only then goes to the start location.
 * goTo lists a location into CatalogRow rows, each keeping its index into m_items under
 * Qt::UserRole. startDescribing queues the feature classes and containers, and a zero-interval
 * single-shot timer drives describeSome, which fills their columns in slices of about 25 ms; big
 * files wait until they are selected. accept and result read the list and the name box to decide
 * what the caller gets.
 */
#include "CatalogDialog.h"

#include <algorithm>
#include <filesystem>

#include <QApplication>
#include <QCheckBox>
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
#include "receivers/Receivers.h"

namespace fc2gpx {

namespace {

// Every std::string shown in the dialog passes through here, and fromStdString reads it as UTF-8.
QString qs(const std::string& s) { return QString::fromStdString(s); }

// The columns of the item list.
enum Column : int { kNameColumn, kTypeColumn, kGeometryColumn, kCoordinateSystemColumn, kFeaturesColumn };

// Rows described only once the user selects them: files that take long
// to open.
constexpr int kDescribedOnSelectionRole = Qt::UserRole + 2;

// A file of this size or more of a format that is read whole to be opened
// takes more than a moment (about half a second for GeoJSON).
constexpr qint64 kSlowToOpenSize = 32 * 1024 * 1024;

// True only for a regular file of at least 32 MiB whose format readsWholeFileToOpen reports.
// Anything that is not a regular file is described in the background as usual.
bool slowToOpen(const CatalogItem& item)
{
    const QFileInfo file(qs(item.path));
    return file.isFile() && file.size() >= kSlowToOpenSize && readsWholeFileToOpen(item.path);
}

// Paints a transparent 16×16 pixmap for each shape type: two dots for points and multipoints, a
// zigzag for polylines and a filled quadrilateral for polygons. Any other value, including the -1
// that catalogIcon passes, gets a grey box with a question mark.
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

// Text for the Type column. A folder with an empty path gets no text. A feature class's text
// depends on its shapeType, which describe writes back before it calls this again for the row.
QString kindText(const CatalogItem& item)
{
    switch (item.kind) {
    case CatalogItemKind::Folder:
        return item.path.empty() ? QString() : CatalogDialog::tr("Folder");
    case CatalogItemKind::Container:
        return qs(item.typeName);
    case CatalogItemKind::FeatureDataset:
        return item.typeName.empty() ? CatalogDialog::tr("Feature Dataset") : qs(item.typeName);
    case CatalogItemKind::FeatureClass:
        break;
    }
    // A negative shape type gets the generic label until describe supplies a real one.
    if (item.shapeType < 0)
        return CatalogDialog::tr("Feature Class");
    switch (item.shapeType) {
    case kShapeMixed:
        return CatalogDialog::tr("Mixed Feature Class");
    case kShapePoint:
        return CatalogDialog::tr("Point Feature Class");
    case kShapeMultipoint:
        return CatalogDialog::tr("Multipoint Feature Class");
    case kShapePolyline:
        return CatalogDialog::tr("Polyline Feature Class");
    case kShapePolygon:
        return CatalogDialog::tr("Polygon Feature Class");
    case 100:
        return CatalogDialog::tr("No geometry Feature Class");
    default:
        return CatalogDialog::tr("Other Feature Class");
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
    // Role that holds an integer sort key for a column. goTo puts -1 in the Features column and
    // describe replaces it with the count, so an undescribed row sorts before any non-negative
    // count in ascending order.
    static constexpr int kSortKeyRole = Qt::UserRole + 1;

    // The group is fixed when the row is made: 0 or 1 from sortGroup in most locations, or the
    // row's index in the connections place.
    CatalogRow(QTreeWidget* list, const QStringList& texts, int group)
        : QTreeWidgetItem(list, texts), m_group(group) {}

    bool operator<(const QTreeWidgetItem& other) const override
    {
        // Every row in the list is created as a CatalogRow by goTo, and this cast relies on that.
        const auto& o = static_cast<const CatalogRow&>(other);
        const QTreeWidget* list = treeWidget();
        // A row not yet in a list compares by the name column.
        const int column = list ? list->sortColumn() : 0;
        if (m_group != o.m_group) {
            // Qt reverses the order for a descending sort; the groups stay.
            const bool descending = list && list->header()->sortIndicatorOrder() == Qt::DescendingOrder;
            // Example of a descending sort, where Qt asks whether the file is less than the
            // folder: (1 < 0) != true gives true, so the folder still comes first.
            return (m_group < o.m_group) != descending;
        }
        // A key decides only when both rows have one and the two differ. Equal or missing keys
        // fall through to the text comparison.
        const QVariant key = data(column, kSortKeyRole), otherKey = o.data(column, kSortKeyRole);
        if (key.isValid() && otherKey.isValid() && key != otherKey)
            return key.toLongLong() < otherKey.toLongLong();
        // Case-insensitive text of the sorted column, then of the name, then the name's exact
        // case, so "Roads" and "roads" come out in the same order every time.
        if (const int byText = text(column).compare(o.text(column), Qt::CaseInsensitive); byText != 0)
            return byText < 0;
        if (const int byName = text(0).compare(o.text(0), Qt::CaseInsensitive); byName != 0)
            return byName < 0;
        return text(0) < o.text(0);
    }

private:
    // Compared before any column: group 0 always sorts before group 1.
    int m_group;
};

// Mounted volumes a user keeps data on: disks, partitions, USB sticks and
// network shares, not the system's own memory and control file systems.
std::vector<QStorageInfo> userVolumes()
{
    // A volume with any of these file system types is skipped outright.
    static const QStringList systemTypes = {"proc", "sysfs", "devtmpfs", "devpts", "tmpfs", "cgroup", "cgroup2",
                                            "securityfs", "debugfs", "tracefs", "pstore", "bpf", "configfs",
                                            "mqueue", "hugetlbfs", "fusectl", "autofs", "binfmt_misc", "overlay",
                                            "squashfs", "efivarfs", "ramfs", "nsfs", "rpc_pipefs", "fuse.portal",
                                            "fuse.gvfsd-fuse"};
    // A mount at or below one of these folders is skipped unless it is removable. For example,
    // /run/media/usb lies under /run but is kept, because the removable check wins.
    static const QStringList systemFolders = {"/proc", "/sys", "/dev", "/run", "/boot", "/snap", "/var", "/tmp"};
    std::vector<QStorageInfo> out;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        const QString root = v.rootPath();
        // Invalid and not-ready volumes are dropped, and so is the root, which the File System
        // place already offers.
        if (!v.isValid() || !v.isReady() || root == "/" || systemTypes.contains(QString(v.fileSystemType())))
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

// Only a lone ~ or a leading ~/ is replaced, so ~user and a ~ later in the path stay as typed.
// Example: "  ~/maps " is trimmed, and mid(1) keeps "/maps" after the home path.
QString expandedPath(const QString& typed)
{
    const QString t = typed.trimmed();
    if (t == "~" || t.startsWith("~/"))
        return QDir::homePath() + t.mid(1);
    return t;
}

// The feature-class icons are painted once into statics on the first call. Multipoints share the
// point icon, and every other shape shares the question-mark icon.
QIcon catalogIcon(const CatalogItem& item)
{
    static const QIcon point = drawnIcon(kShapePoint), line = drawnIcon(kShapePolyline),
                       polygon = drawnIcon(kShapePolygon), other = drawnIcon(-1);
    QStyle* style = QApplication::style();
    switch (item.kind) {
    case CatalogItemKind::Folder:
        // A folder with an empty path gets the new-folder icon, and a container at a database path
        // gets the network drive icon.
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

// The widgets are built and wired before any goTo, because goTo reads m_hidden and fills m_list,
// m_up and m_locationBox.
CatalogDialog::CatalogDialog(Mode mode, const QString& title, const QString& buttonCaption,
                             const std::string& startLocation, QWidget* parent)
    : QDialog(parent), m_mode(mode)
{
    setObjectName(mode == Mode::Browse ? "catalogBrowseDialog" : "catalogSaveDialog");
    setWindowTitle(title);
    setModal(true);
    resize(860, 420);

    auto* top = new QHBoxLayout;
    auto* lookIn = new QLabel(mode == Mode::Browse ? tr("Look in:") : tr("Save in:"));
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
    // The five headers follow the order of the Column enum, whose values index them.
    m_list->setColumnCount(5);
    m_list->setHeaderLabels({tr("Name"), tr("Type"), tr("Geometry"), tr("Coordinate System"), tr("Features")});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    // Only the name column stretches; the other columns keep the widths set below.
    m_list->header()->setSectionResizeMode(kNameColumn, QHeaderView::Stretch);
    m_list->header()->setStretchLastSection(false);
    m_list->setColumnWidth(kTypeColumn, 150);
    m_list->setColumnWidth(kGeometryColumn, 75);
    m_list->setColumnWidth(kCoordinateSystemColumn, 170);
    m_list->setColumnWidth(kFeaturesColumn, 150);
    // Browse can select several feature classes; Save selects a single row whose name goes to the
    // name box.
    m_list->setSelectionMode(mode == Mode::Browse ? QAbstractItemView::ExtendedSelection
                                                  : QAbstractItemView::SingleSelection);
    m_list->setSortingEnabled(true);
    // Starts sorted by name, ascending; CatalogRow keeps folders and datasets on top either way.
    m_list->sortByColumn(0, Qt::AscendingOrder);

    m_hidden = new QCheckBox(tr("Show hidden files"));
    m_hidden->setObjectName("hiddenBox");
    m_hidden->setToolTip(tr("Also show files and folders whose names start with a dot (Ctrl+H)"));
    // Toggling relists the current location with or without dot files. If the relisting fails, the
    // old list stays.
    connect(m_hidden, &QCheckBox::toggled, this, [this] { goTo(m_location); });
    // Ctrl+H toggles the box, which relists through its toggled signal.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_H), this), &QShortcut::activated, m_hidden,
            &QCheckBox::toggle);

    auto* buttons = new QDialogButtonBox;
    m_accept = buttons->addButton(buttonCaption, QDialogButtonBox::AcceptRole);
    m_accept->setObjectName("acceptButton");
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setObjectName("cancelButton");

    // Places beside the folders: where browsing starts over.
    m_places = new QListWidget;
    m_places->setObjectName("places");
    m_places->setMaximumWidth(170);
    m_places->setIconSize(QSize(16, 16));
    const QString home = QDir::homePath();
    // Each place keeps its location under Qt::UserRole, which the itemClicked handler reads.
    auto addPlace = [this](QStyle::StandardPixmap icon, const QString& text, const QString& location) {
        auto* place = new QListWidgetItem(style()->standardIcon(icon), text, m_places);
        place->setData(Qt::UserRole, location);
    };
    addPlace(QStyle::SP_DirHomeIcon, tr("Home"), home);
    addPlace(QStyle::SP_ComputerIcon, tr("File System"), "/");
    for (const QStorageInfo& volume : userVolumes()) {
        // A volume whose display name is just its root path is named after the path's last folder,
        // so /mnt/data shows as "data". An empty name falls back to the whole root path.
        const QString name = volume.displayName() == volume.rootPath() ? QDir(volume.rootPath()).dirName()
                                                                        : volume.displayName();
        addPlace(QStyle::SP_DriveHDIcon, name.isEmpty() ? volume.rootPath() : name, volume.rootPath());
        m_places->item(m_places->count() - 1)->setToolTip(volume.rootPath());
    }
    // Only the Browse dialog offers database connections. The one constant serves both as the
    // translated label and as the location goTo recognises.
    if (mode == Mode::Browse)
        addPlace(QStyle::SP_DriveNetIcon, tr(kDatabaseConnectionsPlace), kDatabaseConnectionsPlace);
    // A GPS receiver mounted as USB storage takes the file in its GPX
    // folder (Receivers.h).
    if (mode == Mode::Save) {
        // Each receiver found gets a place that leads to its folder, with the folder as tooltip.
        for (const Receiver& receiver : findReceivers()) {
            addPlace(QStyle::SP_DriveFDIcon, tr("GPS receiver %1").arg(QString::fromStdString(receiver.name)),
                     QString::fromStdString(receiver.folder));
            m_places->item(m_places->count() - 1)->setToolTip(QString::fromStdString(receiver.folder));
        }
    }
    // Clicking a place goes to its location even when that location is already shown, which
    // relists it.
    connect(m_places, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* place) { goTo(place->data(Qt::UserRole).toString().toStdString()); });
    auto* middle = new QHBoxLayout;
    middle->addWidget(m_places);
    middle->addWidget(m_list, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    // m_nameBox exists only in Save mode; selectionChanged, accept and result use it only in that
    // mode.
    if (mode == Mode::Save) {
        auto* nameRow = new QHBoxLayout;
        auto* nameLabel = new QLabel(tr("Name:"));
        m_nameBox = new QLineEdit;
        m_nameBox->setObjectName("nameBox");
        nameLabel->setBuddy(m_nameBox);
        nameRow->addWidget(nameLabel);
        nameRow->addWidget(m_nameBox, 1);
        layout->addLayout(nameRow);
    }
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_hidden);
    bottom->addWidget(buttons, 1);
    layout->addLayout(bottom);

    // Enter in the location box goes there; it does not press the
    // dialog's default button.
    m_locationBox->installEventFilter(this);
    // Backspace among the items and places goes up a level, as in file
    // managers; in the text boxes it edits the text. Alt+Up goes up anywhere.
    m_list->installEventFilter(this);
    // The filters on the list and the places handle Backspace, and the filter on the location box
    // handles Enter.
    m_places->installEventFilter(this);
    // Alt+Up works anywhere in the dialog, because the shortcut belongs to the dialog itself.
    connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Up), this), &QShortcut::activated, this,
            &CatalogDialog::goUp);
    connect(m_up, &QToolButton::clicked, this, &CatalogDialog::goUp);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { enterItem(item); });
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &CatalogDialog::selectionChanged);
    // Queued, so describeCurrent runs from the event loop after the change of current item has
    // been handled, not inside the signal.
    connect(m_list, &QTreeWidget::currentItemChanged, this, &CatalogDialog::describeCurrent, Qt::QueuedConnection);
    // The columns of feature classes and containers are filled after the
    // listing, a few rows at a time, while the dialog is in use.
    m_describer = new QTimer(this);
    // A single-shot timer with zero interval: each timeout runs one slice, and describeSome
    // restarts it while rows remain, so other events are handled between slices.
    m_describer->setSingleShot(true);
    m_describer->setInterval(0);
    connect(m_describer, &QTimer::timeout, this, &CatalogDialog::describeSome);
    // Both buttons go through this class's accept and reject, so accept can first act on a typed
    // path or a named folder.
    connect(buttons, &QDialogButtonBox::accepted, this, &CatalogDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CatalogDialog::reject);

    // A location that has gone starts at the nearest one above it that
    // still exists; with none, at the home folder.
    bool found = false;
    // The dialog is not visible yet, so goTo reports nothing and asks for no password; it only
    // returns false. A database path that cannot be listed falls back to the connections place.
    if (isDatabasePath(startLocation) || startLocation == kDatabaseConnectionsPlace)
        found = goTo(startLocation) || goTo(kDatabaseConnectionsPlace);
    // Example: a missing /data/old/roads.gpkg is tried, then /data/old, then /data, then /. An
    // empty start location skips the loop and goes home.
    for (std::filesystem::path p(startLocation); !found && !p.empty(); p = p.parent_path()) {
        found = goTo(p.string());
        // The root is its own parent, so the walk stops there.
        if (p == p.parent_path())
            break;
    }
    if (!found)
        goTo(QDir::homePath().toStdString());
}

// Only key presses are handled here; every other event goes on to QDialog.
bool CatalogDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* press = static_cast<QKeyEvent*>(event);
    const int key = press->key();
    // Enter goes to the typed path, after ~ expansion and absoluteCatalogPath. The key is
    // consumed, so the dialog's default button is not pressed.
    if (watched == m_locationBox && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        goTo(absoluteCatalogPath(expandedPath(m_locationBox->text()).toStdString()));
        return true;
    }
    // Only a plain Backspace goes up; with any modifier the key passes on.
    if ((watched == m_list || watched == m_places) && key == Qt::Key_Backspace &&
        press->modifiers() == Qt::NoModifier) {
        goUp();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Lists the location first and changes nothing until that works, so a failure leaves the previous
// location, list and box text in place. On success it stores the items, rebuilds the rows and
// starts describing them.
bool CatalogDialog::goTo(const std::string& location)
{
    std::vector<CatalogItem> items;
    // The loop repeats only after a password has been given; every other outcome leaves it by
    // setting listed or by returning.
    for (bool listed = false; !listed;) {
        try {
            // The wait cursor is restored when the scope ends, including when listing throws.
            OverrideCursor hourglass(Qt::WaitCursor);
            items = location == kDatabaseConnectionsPlace
                        ? databaseConnectionItems()
                        : listCatalogLocation(location, {.hidden = m_hidden->isChecked()});
            listed = true;
        } catch (const GisError& e) {
            // A database that wants a password asks for it, then is tried again.
            if (isVisible() && isDatabasePath(location) && isDatabasePasswordFailure(e.reason()) &&
                askForDatabasePassword(this, location, e.reason()))
                continue;
            // A mistyped path stays in the box to be mended.
            if (isVisible())
                QMessageBox::warning(this, windowTitle(), QString::fromStdString(e.what()));
            // The box keeps the failed text, and m_location is unchanged.
            return false;
        }
    }
    m_location = location;
    m_items = std::move(items);
    m_locationBox->setText(qs(m_location));
    // Up is disabled at /, at an empty location and at the connections place.
    m_up->setEnabled(m_location != "/" && !m_location.empty() && m_location != kDatabaseConnectionsPlace);
    // Filled unsorted, then sorted once by the column the user chose.
    m_list->setSortingEnabled(false);
    // Sorting is off while rows are added, so the list is not resorted after each insertion;
    // turning it back on sorts once.
    m_list->clear();
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const CatalogItem& ci = m_items[i];
        // The connections keep their own order: services, then the user's
        // connections, then the entry that adds one.
        const int group = m_location == kDatabaseConnectionsPlace ? static_cast<int>(i) : sortGroup(ci);
        auto* item = new CatalogRow(m_list, {qs(ci.name), kindText(ci)}, group);
        item->setIcon(0, catalogIcon(ci));
        // The index into m_items is what itemOf and describe read. It stays valid until the next
        // successful goTo replaces m_items.
        item->setData(0, Qt::UserRole, static_cast<qulonglong>(i));
        item->setData(kFeaturesColumn, CatalogRow::kSortKeyRole, qlonglong{-1});
        item->setTextAlignment(kFeaturesColumn, Qt::AlignRight | Qt::AlignVCenter);
        // In the add dialog only feature classes are picked; the others are
        // entered with a double-click.
        if (m_mode == Mode::Browse && ci.kind != CatalogItemKind::FeatureClass)
            item->setFlags(Qt::ItemIsEnabled);
    }
    m_list->setSortingEnabled(true);
    startDescribing();
    return true;
}

void CatalogDialog::startDescribing()
{
    // The old location's queue, open feature class and summaries are dropped first, so nothing
    // from the previous list is described.
    m_undescribed.clear();
    m_lastDescribed.reset();
    m_summaries.clear();
    // Servers in the connections place are not called on to be described.
    if (m_location == kDatabaseConnectionsPlace)
        return;
    try {
        // One call can summarise the whole location's feature classes. describe looks these up by
        // path and opens a feature class itself only when its path is absent; a failure here
        // leaves the map empty.
        m_summaries = summarizeContainedFeatureClasses(m_location);
    } catch (const GisError&) {
        // Each row then says for itself what is wrong.
    }
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = m_list->topLevelItem(i);
        const CatalogItem* ci = itemOf(item);
        if (!ci || (ci->kind != CatalogItemKind::FeatureClass && ci->kind != CatalogItemKind::Container))
            continue;
        // The queue follows the list's current top-to-bottom order.
        if (slowToOpen(*ci)) {
            item->setData(kNameColumn, kDescribedOnSelectionRole, true);
            item->setToolTip(kNameColumn, tr("A big file: its geometry, coordinate system and feature count are "
                                             "read when it is selected"));
        } else {
            m_undescribed.push_back(item);
        }
    }
    if (!m_undescribed.empty())
        m_describer->start();
}

// Each slice describes at least one row if any remain, because the elapsed check starts near zero.
// A single slow row can run past 25 ms.
void CatalogDialog::describeSome()
{
    // A few rows at a time, from the top, so that the dialog answers
    // between them however many a folder holds.
    QElapsedTimer slice;
    slice.start();
    while (!m_undescribed.empty() && slice.elapsed() < 25) {
        QTreeWidgetItem* item = m_undescribed.front();
        m_undescribed.pop_front();
        describe(item);
    }
    if (m_undescribed.empty())
        m_lastDescribed.reset();
    else
        m_describer->start();
}

// Acts only on rows marked to be described on selection, and clears the mark first so each such
// row is read once.
void CatalogDialog::describeCurrent()
{
    QTreeWidgetItem* item = m_list->currentItem();
    if (!item || !item->data(kNameColumn, kDescribedOnSelectionRole).toBool())
        return;
    item->setData(kNameColumn, kDescribedOnSelectionRole, false);
    item->setToolTip(kNameColumn, QString());
    OverrideCursor hourglass(Qt::WaitCursor);
    describe(item);
}

// For a feature class, fills the Type, icon, Geometry, Coordinate System and Features columns and
// the Features sort key from a summary. For a container, it only checks whether listing it yields
// anything. The shape type is written back into m_items so that kindText and catalogIcon see it.
void CatalogDialog::describe(QTreeWidgetItem* item)
{
    // Rows reaching here were built by the same goTo that filled m_items, so the stored index
    // points into it.
    CatalogItem& ci = m_items[item->data(0, Qt::UserRole).toULongLong()];
    bool offersNothing = false;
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
            item->setText(kTypeColumn, kindText(ci));
            item->setIcon(kNameColumn, catalogIcon(ci));
            item->setText(kGeometryColumn, qs(summary.geometry));
            item->setText(kCoordinateSystemColumn, qs(summary.coordinateSystem));
            item->setToolTip(kCoordinateSystemColumn, qs(summary.coordinateSystem));
            item->setText(kFeaturesColumn, qs(featureCountText(summary)));
            // The count replaces the -1 key, so the Features column now sorts by number.
            item->setData(kFeaturesColumn, CatalogRow::kSortKeyRole, qlonglong{summary.featureCount});
        } else {
            offersNothing = listCatalogLocation(ci.path).empty();
        }
    } catch (const GisError& e) {
        // A table without geometry lists nothing; anything else unreadable
        // stays, with the reason beside it.
        try {
            // After an error, a listing that comes back empty marks the row as offering nothing.
            // If listing fails as well, the row stays, with the first error as its tooltip.
            offersNothing = listCatalogLocation(ci.path).empty();
        } catch (const GisError&) {
        }
        if (!offersNothing)
            item->setToolTip(kNameColumn, qs(e.what()));
    }
    // Tables without geometry are not offered for adding.
    if (offersNothing && m_mode == Mode::Browse) {
        // The row is deselected before it is hidden, so result, which collects selected rows, does
        // not return it.
        item->setSelected(false);
        item->setHidden(true);
    }
}

// Inside a database, goes to parentDatabaseLocation, or to the connections place when that is
// empty. For files, goes to the parent folder; at / the parent equals the location, so nothing
// happens.
void CatalogDialog::goUp()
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

const CatalogItem* CatalogDialog::itemOf(QTreeWidgetItem* item) const
{
    if (!item)
        return nullptr;
    // A row with no stored index reads as 0, and any index past m_items yields null.
    const auto i = item->data(0, Qt::UserRole).toULongLong();
    return i < m_items.size() ? &m_items[i] : nullptr;
}

void CatalogDialog::enterItem(QTreeWidgetItem* item)
{
    const CatalogItem* ci = itemOf(item);
    if (!ci)
        return;
    // When addDatabaseConnection returns a location, the connections place is relisted to show it,
    // and the new location is then entered.
    if (isAddConnectionItem(*ci)) {
        if (const std::string added = addDatabaseConnection(this); !added.empty() && goTo(kDatabaseConnectionsPlace))
            goTo(added);
        return;
    }
    if (ci->kind == CatalogItemKind::FeatureClass) {
        // In Save mode, double-clicking a feature class does nothing.
        if (m_mode == Mode::Browse)
            accept();
        return;
    }
    goTo(ci->path);
}

void CatalogDialog::selectionChanged()
{
    // In Save mode the name box follows the first selected row's name, folder or not. accept then
    // treats a name that matches a folder as a request to go into it.
    if (m_mode != Mode::Save)
        return;
    const auto selected = m_list->selectedItems();
    if (!selected.isEmpty())
        if (const CatalogItem* ci = itemOf(selected.front()))
            m_nameBox->setText(qs(ci->name));
}

void CatalogDialog::accept()
{
    // A path typed into the location box is gone to first.
    const QString typed = expandedPath(m_locationBox->text());
    // Example: the list shows /data, the box says ~/maps, and the accept button is pressed. The
    // dialog goes to the home maps folder and stays open instead of accepting.
    if (!typed.isEmpty() && absoluteCatalogPath(typed.toStdString()) != m_location) {
        goTo(absoluteCatalogPath(typed.toStdString()));
        return;
    }
    // In the save dialog, a folder picked or named is where the file goes.
    if (m_mode == Mode::Save) {
        const std::string name = m_nameBox->text().toStdString();
        // A name equal to a folder's name goes into that folder and clears the name box. The
        // dialog then still accepts, with that folder as the final location.
        for (const CatalogItem& ci : m_items)
            if (!name.empty() && ci.name == name && ci.kind == CatalogItemKind::Folder) {
                // A folder that cannot be read has been reported; the
                // dialog stays open.
                if (!goTo(std::string(ci.path)))
                    return;
                m_nameBox->clear();
                break;
            }
    }
    if (m_mode == Mode::Browse) {
        // With nothing picked, Select enters the folder or dataset chosen.
        bool anyClass = false;
        // Only selected feature classes count; other rows cannot be selected in this mode anyway.
        for (QTreeWidgetItem* item : m_list->selectedItems())
            if (const CatalogItem* ci = itemOf(item); ci && ci->kind == CatalogItemKind::FeatureClass)
                anyClass = true;
        if (!anyClass) {
            // With no feature class selected, the current row is entered if it is not a feature
            // class, and the dialog stays open either way.
            if (QTreeWidgetItem* current = m_list->currentItem(); current && itemOf(current) &&
                                                                  itemOf(current)->kind != CatalogItemKind::FeatureClass)
                enterItem(current);
            return;
        }
    }
    QDialog::accept();
}

CatalogDialogResult CatalogDialog::result() const
{
    CatalogDialogResult r;
    // accepted comes from QDialog's result code; finalLocation is whatever location is shown at
    // that moment.
    r.accepted = QDialog::result() == QDialog::Accepted;
    r.finalLocation = m_location;
    if (m_mode == Mode::Browse) {
        // In the order the list shows them.
        for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = m_list->topLevelItem(i);
            const CatalogItem* ci = itemOf(item);
            if (item->isSelected() && ci && ci->kind == CatalogItemKind::FeatureClass)
                r.picked.push_back(*ci);
        }
    } else {
        const std::string name = m_nameBox->text().toStdString();
        for (const auto& ci : m_items)
            if (!name.empty() && ci.name == name)
                r.replacesExisting = true;
    }
    return r;
}

CatalogDialogResult CatalogDialog::run()
{
    // exec blocks until accept or reject, after which result reads the dialog's final state.
    exec();
    return result();
}

CatalogDialogResult BrowseFeatureClasses(const QString& title, const QString& buttonCaption,
                                         const std::string& startLocation, QWidget* parent)
{
    // The dialog lives on the stack and only for the duration of this call; the result is copied
    // out before it goes.
    CatalogDialog dialog(CatalogDialog::Mode::Browse, title, buttonCaption, startLocation, parent);
    return dialog.run();
}

} // namespace fc2gpx
