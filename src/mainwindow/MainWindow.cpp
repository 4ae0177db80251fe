#include "MainWindow.h"

#include <filesystem>

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QSettings>
#include <QShortcut>
#include <QTimer>
#include <QUrl>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>

#include "AddFeatureClassesDialog.h"
#include "CatalogBrowser.h"
#include "CompletionBox.h"
#include "ConversionRun.h"
#include "MapPreview.h"
#include "MessageBoxReporter.h"
#include "OutputLocationDialog.h"
#include "OverrideCursor.h"
#include "ReceiverChoice.h"
#include "receivers/ReceiverSymbols.h"
#include "gislayer/Catalog.h"
#include "gislayer/GisError.h"
#include "gislayer/GisRuntime.h"
#include "gpxexport/ConversionCommand.h"
#include "receivers/Receivers.h"
#include "gpxexport/RegionalSettings.h"

namespace fc2gpx {

const char* const FrmRE2DOV::kCaption = QT_TRANSLATE_NOOP("fc2gpx::FrmRE2DOV", "Convert Featureclass to GPX");

QString FrmRE2DOV::caption() { return tr(kCaption); }

namespace {

// The layout is given in twips; 15 twips make a pixel at 96 dots per inch.
QRect twips(int left, int top, int width, int height)
{
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Where the window keeps what it remembers between sessions.
QSettings remembered() { return QSettings("fc2gpx", "fc2gpx"); }

// The designed size of the window's client area.
const QSize kDesignedSize(8385 / 15, 4860 / 15);
// Between a label's text and the box drawn over the label's right end.
constexpr int kLabelGap = 4;

// The width a button of `size` needs to show its text whole: the text and
// the style's margins around it.
int buttonWidthFor(const QPushButton* b, const QSize& size)
{
    QStyleOptionButton option;
    option.initFrom(b);
    option.rect = QRect(QPoint(0, 0), size);
    option.text = b->text();
    const QRect contents = b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b);
    return b->fontMetrics().horizontalAdvance(b->text()) + size.width() - contents.width();
}

template <typename W>
W* control(QWidget* parent, const char* name, const QRect& geometry, const QString& toolTip = {})
{
    auto* w = new W(parent);
    w->setObjectName(name);
    w->setGeometry(geometry);
    if (!toolTip.isEmpty())
        w->setToolTip(toolTip);
    return w;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QRect& geometry,
                    const QString& toolTip = {})
{
    auto* b = control<QPushButton>(parent, name, geometry, toolTip);
    b->setText(caption);
    b->setAutoDefault(false);
    return b;
}

} // namespace

FrmRE2DOV::FrmRE2DOV(QWidget* parent)
    : QWidget(parent), m_regional(regionalSettingsFromEnvironment()), m_models(installedReceiverModels())
{
    setObjectName("frmRE2DOV");
    setWindowTitle(caption());
    // Opens at its designed size, or wider where its texts need more room
    // at the font in use, and never gets smaller; when enlarged, the list
    // and the output location grow with it.
    resize(kDesignedSize);
    buildControls();
    for (QWidget* w : std::initializer_list<QWidget*>{frmFeatClassList, lstFC, cmdGetFC, cmdRemoveFCfromList,
                                                     cmdClearFCList, cmdExit, cmdRE2DOV, lblName, cboTagName,
                                                     Label1, txtGPXFile, cmdSaveGPX, Image1, lblSymbol,
                                                     cboSymbol, chkRoutes, lblReceiver, cboReceiverModel,
                                                     chkMergeTracks})
        m_designed.push_back({w, w->geometry()});
    fitTexts();

    // The program's own folder is the default output location.
    // The output folder of the last session while it exists, else the
    // program's own folder; the add dialog starts where it last closed.
    const QString kept = remembered().value("outputFolder").toString();
    txtGPXFile->setText(QDir::toNativeSeparators(!kept.isEmpty() && QFileInfo(kept).isDir()
                                                     ? kept
                                                     : QCoreApplication::applicationDirPath()));
    m_LastCatalogLocation = remembered().value("lastCatalogLocation").toString().toStdString();
    // The receiver model of the last session while the table has it.
    if (const QString model = remembered().value("receiverModel").toString(); !model.isEmpty())
        cboReceiverModel->setCurrentIndex(std::max(0, cboReceiverModel->findData(model)));

    connect(cmdGetFC, &QPushButton::clicked, this, &FrmRE2DOV::AddFeatureClasses);
    connect(cmdRemoveFCfromList, &QPushButton::clicked, this, &FrmRE2DOV::RemoveSelectedFeatureClass);
    connect(cmdClearFCList, &QPushButton::clicked, this, &FrmRE2DOV::ClearFeatureClassList);
    connect(cmdRE2DOV, &QPushButton::clicked, this, &FrmRE2DOV::CreateGpx);
    connect(cmdSaveGPX, &QPushButton::clicked, this, [this] {
        InitializeGisRuntime();
        ChooseOutputLocation();
    });
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);
    // Delete in the list removes the selected row, as Remove does.
    auto* remove = new QShortcut(QKeySequence::Delete, lstFC, nullptr, nullptr, Qt::WidgetShortcut);
    connect(remove, &QShortcut::activated, this, &FrmRE2DOV::RemoveSelectedFeatureClass);
    // Files and folders dropped from a file manager are added as Add would.
    setAcceptDrops(true);
    // A row clicked or selected, by the user or by the program.
    connect(lstFC, &QListWidget::itemSelectionChanged, this, &FrmRE2DOV::ShowTagChoices);
    connect(lstFC, &QListWidget::itemClicked, this, &FrmRE2DOV::ShowTagChoices);
    connect(cboTagName, &QComboBox::activated, this, &FrmRE2DOV::StoreTagChoice);
    connect(lstFC, &QListWidget::itemSelectionChanged, this, &FrmRE2DOV::ShowRowOptions);
    connect(cboSymbol, &QComboBox::currentTextChanged, this, &FrmRE2DOV::StoreSymbol);
    connect(chkRoutes, &QCheckBox::toggled, this, &FrmRE2DOV::StoreRoutes);
    connect(chkMergeTracks, &QCheckBox::toggled, this, &FrmRE2DOV::StoreMergeTracks);
    connect(cboReceiverModel, &QComboBox::currentIndexChanged, this, &FrmRE2DOV::StoreReceiverModel);
    ShowRowOptions();
    lstFC->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lstFC, &QListWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        const auto menu = listMenu(lstFC->row(lstFC->itemAt(pos)));
        menu->exec(lstFC->viewport()->mapToGlobal(pos));
    });
}

FrmRE2DOV::~FrmRE2DOV()
{
    // The tag box's edit field ends its editing while the window's children
    // are destroyed; by then this window is no longer one to be told.
    QObject::disconnect(cboTagName->lineEdit(), nullptr, this, nullptr);
}

void FrmRE2DOV::buildControls()
{
    frmFeatClassList = control<QGroupBox>(this, "frmFeatClassList", twips(240, 120, 6375, 2655),
                                          tr("List of featureclasses to calculate extent"));
    frmFeatClassList->setTitle(tr("Feature Class List"));
    frmFeatClassList->setFocusPolicy(Qt::NoFocus);
    lstFC = control<QListWidget>(frmFeatClassList, "lstFC", twips(120, 240, 6015, 2205),
                                 tr("List of featureclasses to convert"));
    lstFC->setSelectionMode(QAbstractItemView::SingleSelection);
    lstFC->setSortingEnabled(false);

    cmdGetFC = button(this, "cmdGetFC", tr("Add"), twips(6840, 240, 1335, 495),
                      tr("Add one or more featureclasses to the list"));
    cmdRemoveFCfromList = button(this, "cmdRemoveFCfromList", tr("Remove"), twips(6840, 840, 1335, 495),
                                 tr("Remove the selected featureclass from the list"));
    cmdClearFCList =
        button(this, "cmdClearFCList", tr("Clear"), twips(6840, 1440, 1335, 495), tr("Clears featureclass list."));
    cmdExit = button(this, "cmdExit", tr("Exit"), twips(6840, 2040, 1335, 495), tr("Exit from this application"));
    cmdRE2DOV = button(this, "cmdRE2DOV", tr("Create GPX"), twips(6840, 2640, 1335, 495), tr("Create GPX file"));

    // The labels are wider than the room left of the boxes; the boxes are
    // drawn over their right ends.
    lblName = control<QLabel>(this, "lblName", twips(240, 2880, 2535, 255));
    lblName->setText(tr("Name tag from:"));
    Label1 = control<QLabel>(this, "Label1", twips(240, 3480, 2535, 255));
    Label1->setText(tr("GPX file output location"));
    cboTagName = control<QComboBox>(this, "cboTagName", twips(2160, 2880, 4455, 315));
    cboTagName->setEditable(true);
    cboTagName->setInsertPolicy(QComboBox::NoInsert);
    // When editing ends, the box itself picks the entry that matches the
    // typed text and calls it a choice. Typing is not choosing: the line
    // edit's end of editing is bracketed, and what the box says within the
    // brackets is not taken as a choice.
    auto* edit = new QLineEdit(cboTagName);
    connect(edit, &QLineEdit::editingFinished, this, [this] { m_typedTextEnding = true; });
    cboTagName->setLineEdit(edit);
    connect(edit, &QLineEdit::editingFinished, this, [this] { m_typedTextEnding = false; });
    // Enter in the edit field would pick an entry that matches the typed
    // text; typing is not choosing, so Enter is not passed on.
    cboTagName->lineEdit()->installEventFilter(this);
    txtGPXFile = control<QLineEdit>(this, "txtGPXFile", twips(2160, 3360, 3975, 375));
    cboTagName->raise();
    txtGPXFile->raise();
    cmdSaveGPX = button(this, "cmdSaveGPX", "...", twips(6240, 3360, 375, 375));

    Image1 = control<QLabel>(this, "Image1", twips(6720, 3360, 1605, 465));
    Image1->setPixmap(QPixmap(":/fc2gpx/image1.jpg"));
    Image1->setScaledContents(true);

    // What the selected row's waypoints show on a receiver, and whether its
    // lines are written as routes to navigate by.
    lblSymbol = control<QLabel>(this, "lblSymbol", twips(240, 3900, 1815, 255));
    lblSymbol->setText(tr("Waypoint symbol:"));
    cboSymbol = control<QComboBox>(this, "cboSymbol", twips(2160, 3840, 2175, 315),
                                   tr("Symbol of the waypoints of the selected featureclass; pick one or type the "
                                      "name your receiver uses"));
    cboSymbol->setEditable(true);
    cboSymbol->setInsertPolicy(QComboBox::NoInsert);
    cboSymbol->addItem(QString());
    for (const char* symbol : kReceiverSymbols)
        cboSymbol->addItem(symbol);
    chkRoutes = control<QCheckBox>(this, "chkRoutes", twips(4440, 3840, 2175, 315),
                                   tr("Write the lines of the selected featureclass as routes instead of tracks"));
    chkRoutes->setText(tr("Lines as routes"));

    // The receiver the file is for when the output folder is no receiver's:
    // a model of the table, whose limits the file is fitted to.
    lblReceiver = control<QLabel>(this, "lblReceiver", twips(240, 4380, 1815, 255));
    lblReceiver->setText(tr("Receiver:"));
    cboReceiverModel = control<QComboBox>(this, "cboReceiverModel", twips(2160, 4320, 2175, 330),
                                          tr("The GPS receiver the file is for: tracks longer than it keeps are "
                                             "split, routes and names are held to its limits. A receiver chosen as "
                                             "the output location brings its own."));
    cboReceiverModel->addItem(tr("None"));
    for (const ReceiverModel& model : m_models.models())
        cboReceiverModel->addItem(qs(model.name), qs(model.name));
    // Under "Lines as routes", as it is a choice of the selected row: a network
    // of line pieces as few tracks.
    chkMergeTracks = control<QCheckBox>(this, "chkMergeTracks", twips(4440, 4320, 2175, 330),
                                        tr("Write the tracks of the selected featureclass that share a name as one "
                                           "track, their lines its segments"));
    chkMergeTracks->setText(tr("Merge tracks by name"));

    setTabOrder(cmdGetFC, cmdRE2DOV);
    setTabOrder(cmdRE2DOV, cmdRemoveFCfromList);
    setTabOrder(cmdRemoveFCfromList, cmdExit);
    setTabOrder(cmdExit, lstFC);
    setTabOrder(lstFC, cmdClearFCList);
    setTabOrder(cmdClearFCList, txtGPXFile);
    setTabOrder(txtGPXFile, cmdSaveGPX);
    setTabOrder(cmdSaveGPX, cboTagName);
    setTabOrder(cboTagName, cboSymbol);
    setTabOrder(cboSymbol, chkRoutes);
    setTabOrder(chkRoutes, cboReceiverModel);
    setTabOrder(cboReceiverModel, chkMergeTracks);
    cmdGetFC->setFocus();
}

bool FrmRE2DOV::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cboTagName->lineEdit() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void FrmRE2DOV::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitTexts();
}

void FrmRE2DOV::fitTexts()
{
    if (m_designed.empty())
        return;
    TextRoom room;
    // The labels' texts end short of the boxes drawn over their right ends.
    int labelText = 0;
    for (const QLabel* l : {lblName, Label1, lblSymbol, lblReceiver})
        labelText = std::max(labelText, l->fontMetrics().horizontalAdvance(l->text()));
    room.labels = std::max(0, labelText + kLabelGap - (designedGeometry(cboTagName).left() - designedGeometry(lblName).left()));
    room.labelHeight = std::max({designedGeometry(lblName).height(), lblName->sizeHint().height(),
                                 Label1->sizeHint().height(), lblSymbol->sizeHint().height(),
                                 lblReceiver->sizeHint().height()});
    room.routes = std::max(0, chkRoutes->sizeHint().width() - designedGeometry(chkRoutes).width());
    room.routesHeight = std::max(designedGeometry(chkRoutes).height(), chkRoutes->sizeHint().height());
    // The model box shows its longest name; it is the last row, so its
    // height adds to the window's.
    room.receiver = std::max(0, cboReceiverModel->sizeHint().width() - designedGeometry(cboReceiverModel).width());
    room.receiverHeight = std::max(designedGeometry(cboReceiverModel).height(), cboReceiverModel->sizeHint().height());
    room.merge = std::max(0, chkMergeTracks->sizeHint().width() - designedGeometry(chkMergeTracks).width());
    room.mergeHeight = std::max(designedGeometry(chkMergeTracks).height(), chkMergeTracks->sizeHint().height());
    for (QPushButton* b : {cmdGetFC, cmdRemoveFCfromList, cmdClearFCList, cmdExit, cmdRE2DOV})
        room.buttons = std::max(room.buttons, buttonWidthFor(b, designedGeometry(b).size()) - designedGeometry(b).width());
    room.dots = std::max(0, buttonWidthFor(cmdSaveGPX, designedGeometry(cmdSaveGPX).size()) -
                                designedGeometry(cmdSaveGPX).width());
    // The list starts below the frame's title.
    QStyleOptionGroupBox frame;
    frame.initFrom(frmFeatClassList);
    frame.rect = QRect(QPoint(0, 0), designedGeometry(frmFeatClassList).size());
    frame.text = frmFeatClassList->title();
    frame.textAlignment = frmFeatClassList->alignment();
    frame.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    frame.lineWidth = 1;
    const QRect title = style()->subControlRect(QStyle::CC_GroupBox, &frame, QStyle::SC_GroupBoxLabel, frmFeatClassList);
    room.title = std::max(0, title.bottom() + 1 - designedGeometry(lstFC).top());
    m_room = room;
    QSize minimum = kDesignedSize + QSize(room.labels + room.buttons,
                                          std::max(room.receiverHeight - designedGeometry(cboReceiverModel).height(),
                                                   room.mergeHeight - designedGeometry(chkMergeTracks).height()));
    // The merge box, moved right as far as the model box grew, within the
    // window's margin.
    const int mergeRight = designedGeometry(chkMergeTracks).right() + room.labels + receiverGrowth(0) + room.merge +
                           (kDesignedSize.width() - designedGeometry(cmdGetFC).right());
    minimum.setWidth(std::max(minimum.width(), mergeRight));
    setMinimumSize(minimum); // grows the window where it is smaller
    placeControls();
}

QRect FrmRE2DOV::designedGeometry(const QWidget* w) const
{
    for (const auto& [control, r] : m_designed)
        if (control == w)
            return r;
    return {};
}

void FrmRE2DOV::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeControls();
}

int FrmRE2DOV::receiverGrowth(int dx) const
{
    const QRect r = designedGeometry(cboReceiverModel);
    return std::min(r.width() + m_room.receiver, designedGeometry(cboTagName).width() + dx) - r.width();
}

void FrmRE2DOV::placeControls()
{
    const int dx = std::max(0, width() - minimumWidth());
    const int dy = std::max(0, height() - minimumHeight());
    const int left = m_room.labels;          // the boxes move right of the labels' texts
    const int wide = m_room.labels + dx;     // what stretches grows with both
    for (const auto& [w, r] : m_designed) {
        QRect g = r;
        if (w == frmFeatClassList) {
            g.setSize(r.size() + QSize(wide, dy)); // the list grows both ways
        } else if (w == lstFC) {
            g.setTop(r.top() + m_room.title);
            g.setSize(QSize(r.width() + wide, r.height() - m_room.title + dy));
        } else if (w == cboTagName) {
            g.translate(left, dy);
            g.setWidth(r.width() + dx);
        } else if (w == txtGPXFile) {
            g.translate(left, dy);
            g.setWidth(r.width() + dx - m_room.dots);
        } else if (w == cboSymbol) {
            g.translate(left, dy);
        } else if (w == chkRoutes) {
            g.translate(left, dy);
            g.setSize(QSize(r.width() + m_room.routes, m_room.routesHeight));
        } else if (w == cboReceiverModel) {
            // As wide as its names need, as far as the name tag's box reaches.
            g.translate(left, dy);
            g.setSize(QSize(r.width() + receiverGrowth(dx), m_room.receiverHeight));
        } else if (w == chkMergeTracks) {
            g.translate(left + receiverGrowth(dx), dy);
            g.setSize(QSize(r.width() + m_room.merge, m_room.mergeHeight));
        } else if (w == lblName || w == Label1 || w == lblSymbol || w == lblReceiver) {
            g.translate(0, dy);
            g.setSize(QSize(r.width() + left, m_room.labelHeight));
        } else if (w == cmdSaveGPX) {
            g.translate(wide - m_room.dots, dy);
            g.setWidth(r.width() + m_room.dots);
        } else if (w == Image1) {
            g.translate(wide, dy);
            g.setWidth(r.width() + m_room.buttons);
        } else {
            g.translate(wide, 0); // the column of buttons
            g.setWidth(r.width() + m_room.buttons);
        }
        w->setGeometry(g);
    }
}

void FrmRE2DOV::message(const QString& text) { showMessage(this, caption(), text); }

namespace {

int selectedRow(const QListWidget* list)
{
    const auto selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.front());
}

} // namespace

void FrmRE2DOV::AddFeatureClasses()
{
    InitializeGisRuntime();
    const AddFeatureClassesDialog::Result r =
        BrowseFeatureClasses(tr("Select Featureclass to convert"), tr("Select"), m_LastCatalogLocation, this);
    m_LastCatalogLocation = r.finalLocation;
    remembered().setValue("lastCatalogLocation", qs(m_LastCatalogLocation));
    if (r.accepted)
        appendPicked(r.picked);
}

void FrmRE2DOV::appendPicked(const std::vector<CatalogItem>& picked)
{
    OverrideCursor hourglass(Qt::WaitCursor);
    for (const CatalogItem& item : picked) {
        if (item.kind != CatalogItemKind::FeatureClass)
            continue;
        std::shared_ptr<FeatureClass> fc;
        try {
            fc = OpenFeatureClassItem(item.path);
        } catch (const GisError& e) {
            message(qs(e.what()));
            continue;
        }
        if (m_list.appendFeatureClass(fc))
            addRowItem(m_list.row(m_list.rowCount() - 1));
    }
}

void FrmRE2DOV::addCatalogPaths(const QStringList& paths)
{
    if (m_run)
        return;
    InitializeGisRuntime();
    for (const QString& typed : paths) {
        const std::string path = absoluteCatalogPath(expandedPath(typed).toStdString());
        if (IsFeatureClassItem(path)) {
            appendPicked({CatalogItem{CatalogItemKind::FeatureClass, path, {}, {}, -1}});
            continue;
        }
        // A folder or container: what it holds, or the user's pick of it
        // when it holds several.
        std::vector<CatalogItem> held;
        try {
            for (const CatalogItem& item : listCatalogLocation(path))
                if (item.kind == CatalogItemKind::FeatureClass)
                    held.push_back(item);
        } catch (const GisError& e) {
            message(qs(e.what()));
            continue;
        }
        if (held.size() == 1) {
            appendPicked(held);
            continue;
        }
        const AddFeatureClassesDialog::Result r =
            BrowseFeatureClasses(tr("Select Featureclass to convert"), tr("Select"), path, this);
        m_LastCatalogLocation = r.finalLocation;
        if (r.accepted)
            appendPicked(r.picked);
    }
}

void FrmRE2DOV::addRowItem(const FeatureClassList::Row& row)
{
    auto* item = new QListWidgetItem(qs(row.text), lstFC);
    item->setToolTip(QDir::toNativeSeparators(qs(row.featureClass->ItemFullName())));
}

void FrmRE2DOV::ShowTagChoices()
{
    const int r = selectedRow(lstFC);
    if (r < 0 || r >= m_list.rowCount())
        return;
    const auto choices = m_list.ShowTagChoices(r);
    {
        // Filling the box is not a choice.
        const QSignalBlocker quiet(cboTagName);
        cboTagName->clear();
        for (const auto& name : choices.fieldNames)
            cboTagName->addItem(qs(name));
        cboTagName->setCurrentIndex(choices.selected);
    }
    // Selecting the stored tag counts as a choice, as the user's would.
    if (choices.selected >= 0)
        StoreTagChoice();
}

void FrmRE2DOV::StoreTagChoice()
{
    const int index = cboTagName->currentIndex();
    if (index < 0 || m_typedTextEnding)
        return;
    // Only an entry of the list is a choice; text typed into the box is not.
    m_list.StoreTagChoice(selectedRow(lstFC), cboTagName->itemText(index).toStdString());
}

void FrmRE2DOV::ShowRowOptions()
{
    const int r = selectedRow(lstFC);
    const bool valid = r >= 0 && r < m_list.rowCount();
    const int shape = valid ? m_list.row(r).featureClass->ShapeType() : -1;
    const bool points = shape == kShapePoint || shape == kShapeMixed;
    lblSymbol->setVisible(points);
    cboSymbol->setVisible(points);
    chkRoutes->setVisible(shape == kShapePolyline || shape == kShapeMixed);
    chkMergeTracks->setVisible(shape == kShapePolyline || shape == kShapePolygon || shape == kShapeMixed);
    // Showing the row's choices is not a choice.
    const QSignalBlocker quietSymbol(cboSymbol);
    const QSignalBlocker quietRoutes(chkRoutes);
    const QSignalBlocker quietMerge(chkMergeTracks);
    cboSymbol->setCurrentIndex(-1);
    cboSymbol->setEditText(valid ? qs(m_list.row(r).symbol) : QString());
    chkRoutes->setChecked(valid && m_list.row(r).routes);
    chkMergeTracks->setChecked(valid && m_list.row(r).mergeTracks);
}

void FrmRE2DOV::StoreSymbol()
{
    m_list.StoreSymbol(selectedRow(lstFC), cboSymbol->currentText().trimmed().toStdString());
}

void FrmRE2DOV::StoreRoutes() { m_list.StoreRoutes(selectedRow(lstFC), chkRoutes->isChecked()); }

void FrmRE2DOV::StoreMergeTracks() { m_list.StoreMergeTracks(selectedRow(lstFC), chkMergeTracks->isChecked()); }

void FrmRE2DOV::StoreReceiverModel() { remembered().setValue("receiverModel", qs(pickedReceiverModel())); }

std::string FrmRE2DOV::pickedReceiverModel() const
{
    // "None" has no model's name.
    return cboReceiverModel->currentData().toString().toStdString();
}

void FrmRE2DOV::RemoveSelectedFeatureClass()
{
    const int r = selectedRow(lstFC);
    if (r < 0) {
        message(tr("Please select a featureclass to remove from the list"));
        return;
    }
    m_list.RemoveRow(r);
    const QSignalBlocker quiet(lstFC);
    delete lstFC->takeItem(r);
    lstFC->clearSelection();
    lstFC->setCurrentRow(-1);
    ShowRowOptions();
}

void FrmRE2DOV::ClearFeatureClassList()
{
    {
        const QSignalBlocker quiet(lstFC);
        lstFC->clear();
    }
    m_list.ClearFeatureClassList();
    const QSignalBlocker quiet(cboTagName);
    cboTagName->clear();
    ShowRowOptions();
}

void FrmRE2DOV::ChooseOutputLocation()
{
    // Starts at the current output folder.
    OutputLocationDialog dialog(tr("Select a location for the output GPX file"), tr("Save"),
                                expandedPath(txtGPXFile->text()).toStdString(), this);
    for (;;) {
        const OutputLocationDialog::Result r = dialog.run();
        if (!r.accepted)
            return;
        if (r.replacesExisting) {
            QMessageBox box(QMessageBox::Critical, QString(), tr("Feature class already exists."), QMessageBox::Ok,
                            this);
            box.setObjectName("existsBox");
            box.exec();
            continue;
        }
        // Inside a GeoPackage or geodatabase no file can be written: the
        // user hears why and chooses again.
        if (!isFileSystemFolder(r.finalLocation)) {
            message(tr("%1 is not a folder. The GPX file can only be written into a folder.")
                        .arg(QDir::toNativeSeparators(qs(r.finalLocation))));
            continue;
        }
        txtGPXFile->setText(QDir::toNativeSeparators(qs(r.finalLocation)));
        remembered().setValue("outputFolder", txtGPXFile->text());
        return;
    }
}

namespace {

RunRow runRowOf(const FeatureClassList::Row& row)
{
    return {row.featureClass->ItemFullName(), row.text, row.tagField, row.symbol, row.routes, row.mergeTracks};
}

} // namespace

void FrmRE2DOV::CreateGpx()
{
    // One run at a time.
    if (m_run)
        return;
    std::vector<RunRow> rows;
    std::vector<std::string> names;
    for (const auto& row : m_list.rows()) {
        rows.push_back(runRowOf(row));
        names.push_back(row.text);
    }
    std::vector<std::string> closing;
    FittingNotes fitting;
    ConversionSummary summary;
    {
        OverrideCursor busy(Qt::BusyCursor);
        ConversionRun run(this, caption(), m_progressDelayMs, cmdExit);
        m_run = &run;
        const QString location = expandedPath(txtGPXFile->text());
        remembered().setValue("outputFolder", location);
        GpxOptions options = gpxOptions();
        options.limits = outputLimits(location.toStdString(), m_models, pickedReceiverModel());
        summary = run.exec(location.toStdString(), std::move(rows), options);
        m_run = nullptr;
        closing = run.closingMessages();
        fitting.beyondLimits = qs(run.beyondLimitsWarning()).replace("\r\n", "\n");
        for (const std::string& note : run.fittingNotes())
            fitting.classes << qs(note);
    }
    if (m_closeAfterRun) {
        close();
        return;
    }
    for (std::size_t i = 0; i < closing.size(); ++i) {
        if (summary.completed && i + 1 == closing.size()) {
            const auto receiver = receiverWithFolder(
                findReceivers(m_models), std::filesystem::path(summary.outputPath).parent_path().string());
            const auto box = completionBox(this, caption(), qs(closing[i]), summary,
                                           receiver ? qs(receiver->name) : QString(), fitting);
            addShowOnMapButton(*box, this, summary, names);
            box->exec();
        } else
            message(qs(closing[i]));
    }
}

void FrmRE2DOV::dragEnterEvent(QDragEnterEvent* event)
{
    if (!m_run && event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void FrmRE2DOV::dropEvent(QDropEvent* event)
{
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    // The file manager waits for the drop to end; the adding may ask.
    QTimer::singleShot(0, this, [this, paths] { addCatalogPaths(paths); });
}

GpxOptions FrmRE2DOV::gpxOptions() const
{
    GpxOptions options;
    options.regional = m_regional;
    return options;
}

void FrmRE2DOV::closeEvent(QCloseEvent* event)
{
    // Exit or the close box during a run: the run is cancelled, the earlier
    // file stays, and the window closes when the run has let go.
    if (m_run) {
        m_closeAfterRun = true;
        m_run->abandon();
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

std::unique_ptr<QMenu> FrmRE2DOV::listMenu(int row)
{
    auto menu = std::make_unique<QMenu>(this);
    menu->setObjectName("listMenu");
    QAction* one = menu->addAction(tr("Show on Map"), this, [this, row] { ShowOnMap({row}); });
    one->setObjectName("showRowOnMap");
    one->setEnabled(row >= 0 && row < m_list.rowCount() && !m_run);
    QAction* all = menu->addAction(tr("Show All on Map"), this, [this] {
        std::vector<int> rows(static_cast<std::size_t>(m_list.rowCount()));
        for (std::size_t i = 0; i < rows.size(); ++i)
            rows[i] = static_cast<int>(i);
        ShowOnMap(rows);
    });
    all->setObjectName("showAllOnMap");
    all->setEnabled(m_list.rowCount() > 0 && !m_run);
    return menu;
}

void FrmRE2DOV::ShowOnMap(const std::vector<int>& rowIndices)
{
    if (m_run)
        return;
    std::vector<RunRow> rows;
    for (int r : rowIndices)
        if (r >= 0 && r < m_list.rowCount())
            rows.push_back(runRowOf(m_list.row(r)));
    MapPreviewSettings settings{this, caption(), m_progressDelayMs, cmdExit,
                                [this](ConversionRun* run) { m_run = run; }};
    {
        OverrideCursor busy(Qt::BusyCursor);
        showRowsOnMap(settings, rows, gpxOptions());
    }
    if (m_closeAfterRun)
        close();
}

} // namespace fc2gpx
