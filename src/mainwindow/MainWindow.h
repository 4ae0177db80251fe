#pragma once
// frmRE2DOV: the one window of fc2gpx.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QRect>

#include <QStringList>
#include <QWidget>

#include "featurelist/FeatureClassList.h"
#include "gislayer/Catalog.h"
#include "gpxexport/GpxOptions.h"
#include "receivers/ReceiverModels.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;

namespace fc2gpx {

class ConversionRun;
class RegionalSettings;

class FrmRE2DOV : public QWidget {
    Q_OBJECT
public:
    explicit FrmRE2DOV(QWidget* parent = nullptr);
    ~FrmRE2DOV() override;

    // The caption, also the title of the program's message boxes: the
    // English source and its translation.
    static const char* const kCaption;
    static QString caption();

    const FeatureClassList& featureClassList() const noexcept { return m_list; }
    const std::string& lastCatalogLocation() const noexcept { return m_LastCatalogLocation; }

    // How long a conversion runs before its progress dialog appears.
    void setProgressDelay(qint64 ms) noexcept { m_progressDelayMs = ms; }

    // The operations behind the controls.
    void AddFeatureClasses();
    void RemoveSelectedFeatureClass();
    void ClearFeatureClassList();
    void ShowTagChoices();
    void StoreTagChoice();
    // The selected row's symbol and routes choice, shown where they apply:
    // the symbol for classes with points, routes for classes with lines.
    void ShowRowOptions();
    void StoreSymbol();
    void StoreRoutes();
    void StoreMergeTracks();
    void ChooseOutputLocation();
    // The receiver model picked, remembered for the next session.
    void StoreReceiverModel();
    void CreateGpx();

    // Adds the feature classes catalog paths name, as from the command
    // line or a drop: a folder or container adds the one it holds, or asks
    // which of several, as Add does.
    void addCatalogPaths(const QStringList& paths);
    // The feature classes of the given rows on a map, converted but not
    // written to the output location.
    void ShowOnMap(const std::vector<int>& rowIndices);
    // The context menu of the list: the row under the pointer (-1: none),
    // or all rows, on a map.
    std::unique_ptr<QMenu> listMenu(int row);

    // Whether a conversion is running.
    bool isConverting() const noexcept { return m_run != nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildControls();
    // Gives the texts of the controls the room they need at the font in
    // use, beyond the designed layout where it is too small for them.
    void fitTexts();
    void placeControls();
    QRect designedGeometry(const QWidget* w) const;
    // How much wider than designed the receiver model box is, the window
    // `dx` wider than its minimum.
    int receiverGrowth(int dx) const;
    void message(const QString& text);
    void addRowItem(const FeatureClassList::Row& row);
    void appendPicked(const std::vector<CatalogItem>& picked);
    GpxOptions gpxOptions() const;
    // The name of the receiver model picked; empty for none.
    std::string pickedReceiverModel() const;

    FeatureClassList m_list;
    std::string m_LastCatalogLocation;
    std::shared_ptr<const RegionalSettings> m_regional;
    ReceiverModels m_models; // the model table, read once
    qint64 m_progressDelayMs = 1000;
    ConversionRun* m_run = nullptr;
    bool m_closeAfterRun = false;
    bool m_typedTextEnding = false;
    // Every control with its place at the designed size.
    std::vector<std::pair<QWidget*, QRect>> m_designed;
    // Pixels beyond the designed layout that the texts need.
    struct TextRoom {
        int labels = 0;      // left of the boxes, for the labels' texts
        int labelHeight = 0; // of each label
        int buttons = 0;     // of the column of buttons
        int dots = 0;        // of the "..." button
        int title = 0;       // below the frame's title
        int routes = 0;      // of the "Lines as routes" box
        int routesHeight = 0; // of the same box
        int receiver = 0;     // of the receiver model box
        int receiverHeight = 0; // of the same box
        int merge = 0;          // of the "Merge tracks by name" box
        int mergeHeight = 0;    // of the same box
    } m_room;

    QGroupBox* frmFeatClassList;
    QListWidget* lstFC;
    QPushButton* cmdGetFC;
    QPushButton* cmdRemoveFCfromList;
    QPushButton* cmdClearFCList;
    QPushButton* cmdExit;
    QPushButton* cmdRE2DOV;
    QLabel* lblName;
    QComboBox* cboTagName;
    QLabel* Label1;
    QLineEdit* txtGPXFile;
    QPushButton* cmdSaveGPX;
    QLabel* Image1;
    QLabel* lblSymbol;
    QComboBox* cboSymbol;
    QCheckBox* chkRoutes;
    QCheckBox* chkMergeTracks;
    QLabel* lblReceiver;
    QComboBox* cboReceiverModel;
};

} // namespace fc2gpx
