#pragma once
// The map window: the map with "Fit" and zoom actions, the pointer's
// position in the status bar. Separate, resizable and not modal.

#include <functional>
#include <memory>
#include <vector>

#include <QMainWindow>

#include "MapScene.h"

class QLabel;

namespace fc2gpx {

class MapWidget;

class MapWindow : public QMainWindow {
    Q_OBJECT
public:
    MapWindow(const QString& title, std::shared_ptr<const MapScene> scene, QWidget* parent = nullptr);

    MapWidget* mapWidget() const noexcept { return m_map; }

private:
    MapWidget* m_map;
    QLabel* m_position;
};

// Reads the layers of a map. Reports its progress (0 to 1) and stops with
// an exception when that returns false.
using MapLayerReader = std::function<std::vector<MapLayerData>(const ReadProgress&)>;

// Runs `read` and prepares the scene on a thread of its own while a
// progress dialog with "Cancel" shows `busyText`, then opens a map window
// titled `title`. A failure is shown in a message box. Returns the window,
// or nullptr when cancelled or failed. With a parent, the map is a window
// of its own that closes with the parent.
MapWindow* openMapWindow(QWidget* parent, const QString& title, const QString& busyText, MapLayerReader read);

// The layers of a GPX file: one per feature class when `classes` say what
// each of them wrote into it (and the file holds just that), else one per
// kind of element.
MapLayerReader gpxFileLayers(const std::string& path, std::vector<ClassShare> classes = {});

} // namespace fc2gpx
