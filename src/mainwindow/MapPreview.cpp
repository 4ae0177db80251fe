/*
 * Turns list rows into a map by converting each row through its own ConversionRun into a numbered
 * subfolder of a temporary folder, then handing openMapWindow a reader that loads those files back
 * as one layer per class; a GPX file already written goes to the map the same way through
 * gpxFileLayers. The message-box button ties the second path to the box that ends a run.
 */
#include "MapPreview.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

#include "MapWindow.h"

namespace fc2gpx {

MapWindow* showRowsOnMap(const MapPreviewSettings& settings, const std::vector<RunRow>& rows,
                         const GpxOptions& options)
{
    QTemporaryDir temporary;
    // An unusable temporary folder or an empty row list gives nullptr before any run starts.
    if (!temporary.isValid() || rows.empty())
        return nullptr;
    struct Converted {
        std::string name;
        std::string path;
    };
    std::vector<Converted> converted;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Each row gets its own subfolder ("0", "1", ...) so that the rows' outputs never share a
        // path.
        const QString folder = temporary.filePath(QString::number(i));
        QDir().mkpath(folder);
        // A fresh run per row; `running` hears of it before exec and of nullptr after, so the
        // window only ever holds a run that is live.
        ConversionRun run(settings.window, settings.title, settings.progressDelayMs, settings.passThrough);
        if (settings.running)
            settings.running(&run);
        const ConversionSummary summary = run.exec(folder.toStdString(), {rows[i]}, options);
        if (settings.running)
            settings.running(nullptr);
        // Cancel ends the whole preview: later rows are not converted and nothing is shown.
        if (summary.cancelled)
            return nullptr;
        // A feature class that could not be converted has said why; the
        // others are still shown.
        if (summary.completed)
            converted.push_back({rows[i].text, summary.outputPath});
    }
    if (converted.empty())
        return nullptr;

    const int classes = static_cast<int>(converted.size());
    // One class names the map after itself; several use the plural form, e.g. 3 gives "3 feature
    // classes - Map".
    const QString title =
        classes == 1
            ? QCoreApplication::translate("MapPreview", "%1 - Map").arg(QString::fromStdString(converted.front().name))
            : QCoreApplication::translate("MapPreview", "%Ln feature classes - Map", nullptr, classes);
    MapLayerReader read = [&converted](const ReadProgress& progress) {
        std::vector<MapLayerData> layers;
        for (std::size_t i = 0; i < converted.size(); ++i) {
            // Each file's share is mapped into the whole: file i of n at share s reports (i + s) /
            // n, e.g. the second of 4 files half read gives (1 + 0.5) / 4 = 0.375.
            GpxContent content = readGpxFile(converted[i].path, [&](double share) {
                return progress((static_cast<double>(i) + share) / static_cast<double>(converted.size()));
            });
            // The class's routes are its lines as much as its tracks.
            std::vector<GpxTrack> lines = std::move(content.routes);
            // Routes come first in the layer's lines, then the tracks.
            lines.insert(lines.end(), std::make_move_iterator(content.tracks.begin()),
                         std::make_move_iterator(content.tracks.end()));
            layers.push_back({converted[i].name, std::move(content.waypoints), std::move(lines)});
        }
        return layers;
    };
    return openMapWindow(settings.window, title,
                         QCoreApplication::translate("MapPreview", "Reading the converted feature classes ..."), read);
}

MapWindow* showGpxFileOnMap(QWidget* window, const QString& path, const ConversionSummary& summary,
                            const std::vector<std::string>& classNames)
{
    std::vector<ClassShare> classes;
    // Per-class shares are built only when counts and names match one to one; otherwise `classes`
    // stays empty.
    if (summary.inputCounts.size() == classNames.size())
        for (std::size_t i = 0; i < classNames.size(); ++i)
            classes.push_back({classNames[i], summary.inputCounts[i].waypoints, summary.inputCounts[i].tracks,
                               summary.inputCounts[i].routes});
    return openMapWindow(
        window, QCoreApplication::translate("MapPreview", "%1 - Map").arg(QFileInfo(path).fileName()),
        QCoreApplication::translate("MapPreview", "Reading %1 ...").arg(QDir::toNativeSeparators(path)),
        gpxFileLayers(QFile::encodeName(path).toStdString(), std::move(classes)));
}

void addShowOnMapButton(QMessageBox& box, QWidget* window, const ConversionSummary& summary,
                        std::vector<std::string> classNames)
{
    QPushButton* show =
        box.addButton(QCoreApplication::translate("MapPreview", "Show on Map"), QMessageBox::ActionRole);
    show->setObjectName("showOnMapButton");
    // The summary is captured by copy and the names moved in, so the button outlives the caller's
    // values; `window` as context drops the connection when the window goes.
    QObject::connect(show, &QPushButton::clicked, window, [window, summary, names = std::move(classNames)] {
        showGpxFileOnMap(window, QString::fromStdString(summary.outputPath), summary, names);
    });
}

} // namespace fc2gpx
