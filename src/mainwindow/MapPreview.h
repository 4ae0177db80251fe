#pragma once
// Feature classes of the list on a map before anything is written: each
// is converted through the same run as "Create GPX" (progress, Cancel,
// messages) into a file of its own in a temporary folder, read back and
// shown as a layer of its own.

#include <functional>
#include <vector>

#include <QString>

#include "ConversionRun.h"

class QMessageBox;
class QWidget;

namespace fc2gpx {

class MapWindow;

struct MapPreviewSettings {
    QWidget* window = nullptr;     // the main window, parent of the map
    QString title;                 // of the run's boxes and progress
    qint64 progressDelayMs = 1000; // before the run's progress shows
    QWidget* passThrough = nullptr; // still clickable during the runs
    // Told of each run as it starts (and of nullptr when it has ended), so
    // that the window can cancel it when the user leaves.
    std::function<void(ConversionRun*)> running;
};

// Returns the map window, or nullptr when the user cancelled, nothing
// could be converted, or the files could not be read back.
MapWindow* showRowsOnMap(const MapPreviewSettings& settings, const std::vector<RunRow>& rows,
                         const GpxOptions& options);

// The file a run wrote, read back from disk and shown on a map titled
// after it: what the device will get. With the names of the run's
// feature classes each of them is a layer of its own.
MapWindow* showGpxFileOnMap(QWidget* window, const QString& path, const ConversionSummary& summary = {},
                            const std::vector<std::string>& classNames = {});

// A "Show on Map" button for the box that closes a completed run.
void addShowOnMapButton(QMessageBox& box, QWidget* window, const ConversionSummary& summary,
                        std::vector<std::string> classNames);

} // namespace fc2gpx
