/*
 * Opens map windows and loads their scenes off the GUI thread. openMapWindow runs the reader and
 * makeLayer on a worker thread, which posts progress into a shared atomic struct. Meanwhile the
 * GUI thread runs a local event loop that polls every 30 ms, updates a progress dialog and passes
 * on Cancel. After the worker is joined, a failure becomes a message box, a cancellation returns
 * nullptr, and a finished scene is handed to a new MapWindow. gpxFileLayers builds a reader that
 * splits a file by feature class when the counts match, and by element kind otherwise.
 */
#include "MapWindow.h"

#include <atomic>
#include <exception>
#include <thread>

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include "GpxReader.h"
#include "MapWidget.h"

namespace fc2gpx {

MapWindow::MapWindow(const QString& title, std::shared_ptr<const MapScene> scene, QWidget* parent)
    : QMainWindow(parent, Qt::Window)
{
    setObjectName("mapWindow");
    // With a parent, the Qt::Window flag makes this a separate top-level window. It deletes itself
    // when closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);
    m_map = new MapWidget(this);
    setCentralWidget(m_map);

    auto* tools = addToolBar(tr("Map"));
    tools->setObjectName("mapTools");
    tools->setMovable(false);
    QAction* fit = tools->addAction(tr("Fit"), m_map, &MapWidget::fitAll);
    fit->setObjectName("fitAction");
    fit->setToolTip(tr("Show all waypoints and tracks"));
    fit->setShortcut(Qt::Key_Home);
    QAction* zoomIn = tools->addAction(tr("Zoom In"), m_map, [this] { m_map->zoomBy(2); });
    zoomIn->setShortcut(QKeySequence::ZoomIn);
    QAction* zoomOut = tools->addAction(tr("Zoom Out"), m_map, [this] { m_map->zoomBy(0.5); });
    zoomOut->setShortcut(QKeySequence::ZoomOut);

    m_position = new QLabel(this);
    m_position->setObjectName("pointerPosition");
    statusBar()->addPermanentWidget(m_position);
    connect(m_map, &MapWidget::pointerMoved, this, [this](double lon, double lat, bool onMap) {
        m_position->setText(onMap ? QString("%1, %2").arg(lat, 0, 'f', 5).arg(lon, 0, 'f', 5) : QString());
    });
    // Totals are counted before setScene takes the scene, because the pointer is moved from after
    // that.
    std::int64_t waypoints = 0;
    std::int64_t tracks = 0;
    for (const MapLayer& l : scene->layers()) {
        waypoints += static_cast<std::int64_t>(l.waypoints.size());
        tracks += static_cast<std::int64_t>(l.trackNames.size());
    }
    const QLocale locale;
    statusBar()->showMessage(scene->isEmpty() ? tr("Nothing to show")
                                              : tr("%1 waypoints, %2 tracks")
                                                    .arg(locale.toString(static_cast<qlonglong>(waypoints)),
                                                         locale.toString(static_cast<qlonglong>(tracks))));

    m_map->setScene(std::move(scene));
    resize(960, 680);
}

namespace {

// Progress of the reading thread, in thousandths, and the user's wish to
// stop it.
struct SharedProgress {
    // permille runs 0–900 while reading and 900–1000 while layers are prepared.
    std::atomic<int> permille{0};
    std::atomic<bool> cancel{false};
};

} // namespace

MapWindow* openMapWindow(QWidget* parent, const QString& title, const QString& busyText, MapLayerReader read)
{
    SharedProgress shared;
    std::shared_ptr<const MapScene> scene;
    std::exception_ptr failure;
    bool cancelled = false;
    std::atomic<bool> done{false};

    // The worker captures locals by reference. They stay in scope until it is joined below.
    std::thread worker([&] {
        try {
            auto data = read([&](double share) {
                shared.permille = static_cast<int>(share * 900);
                return !shared.cancel;
            });
            std::vector<MapLayer> layers;
            for (std::size_t i = 0; i < data.size(); ++i) {
                if (shared.cancel)
                    throw GpxReadCancelled();
                layers.push_back(makeLayer(std::move(data[i]), i));
                // Each finished layer adds its share of the last hundred. With 4 layers, the first
                // brings the count to 925.
                shared.permille = 900 + static_cast<int>(100 * (i + 1) / data.size());
            }
            scene = std::make_shared<const MapScene>(std::move(layers));
        } catch (const GpxReadCancelled&) {
            cancelled = true;
        } catch (...) {
            // Any exception that arrives after Cancel counts as a cancellation, because the reader
            // stops by throwing once progress returns false.
            if (shared.cancel)
                cancelled = true;
            else
                failure = std::current_exception();
        }
        // The GUI thread reads scene, cancelled and failure only after join(), not on seeing done.
        done = true;
    });

    {
        QProgressDialog progress(busyText, MapWindow::tr("Cancel"), 0, 1000, parent);
        progress.setObjectName("mapProgress");
        progress.setWindowTitle(title);
        progress.setWindowModality(Qt::ApplicationModal);
        // The dialog shows only if loading lasts 500 ms. With auto-close and auto-reset off,
        // reaching 1000 neither closes nor resets it before the worker ends.
        progress.setMinimumDuration(500);
        progress.setAutoClose(false);
        progress.setAutoReset(false);
        QEventLoop loop;
        QTimer poll;
        // Each tick either ends the loop once the worker is done, or passes on Cancel and copies
        // the progress.
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (done)
                return loop.quit();
            if (progress.wasCanceled())
                shared.cancel = true;
            progress.setValue(shared.permille);
        });
        poll.start(30);
        loop.exec();
    }
    worker.join();

    if (failure) {
        try {
            // Only failures derived from std::exception are caught here; any other is rethrown to
            // the caller.
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            QMessageBox box(QMessageBox::Warning, title, QString::fromStdString(e.what()), QMessageBox::Ok, parent);
            box.setObjectName("mapFailure");
            box.exec();
        }
        return nullptr;
    }
    // A run that neither failed nor was cancelled but left no scene also opens no window.
    if (cancelled || !scene)
        return nullptr;
    auto* window = new MapWindow(title, std::move(scene), parent);
    window->show();
    return window;
}

MapLayerReader gpxFileLayers(const std::string& path, std::vector<ClassShare> classes)
{
    // The path and the class counts are copied into the reader, so it can run after the caller's
    // values are gone.
    return [path, classes = std::move(classes)](const ReadProgress& progress) {
        GpxContent content = readGpxFile(path, progress);
        if (!classes.empty()) {
            auto layers = layersByClass(content, classes);
            // An empty result means the counts did not match the file and content was left
            // untouched, so splitting by kind still sees every element.
            if (!layers.empty())
                return layers;
        }
        return layersByKind(std::move(content));
    };
}

} // namespace fc2gpx
