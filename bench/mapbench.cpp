// Map benchmark: how long a GPX file takes to read and prepare, how long
// the map takes to draw it at several scales, and how long a frame takes
// while the user drags. Runs on Qt's offscreen platform.
//
//   fc2gpx-map-bench FILE.gpx

#include <chrono>
#include <ctime>
#include <cstdio>
#include <iostream>

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>

#include "GpxReader.h"
#include "MapScene.h"
#include "MapWidget.h"

namespace {

double seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Processor time of this thread: on a busy machine a truer measure of the
// work than the clock on the wall.
double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: fc2gpx-map-bench FILE.gpx\n";
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    using namespace fc2gpx;
    try {
        auto start = std::chrono::steady_clock::now();
        double cpu = cpuSeconds();
        GpxContent content = readGpxFile(argv[1]);
        const double read = seconds(start);
        const double readCpu = cpuSeconds() - cpu;
        std::int64_t vertices = static_cast<std::int64_t>(content.waypoints.size());
        for (const auto& t : content.tracks)
            for (const auto& s : t.segments)
                vertices += static_cast<std::int64_t>(s.size());
        start = std::chrono::steady_clock::now();
        cpu = cpuSeconds();
        auto data = layersByKind(std::move(content));
        std::vector<MapLayer> layers;
        for (std::size_t i = 0; i < data.size(); ++i)
            layers.push_back(makeLayer(std::move(data[i]), i));
        std::size_t stored = 0;
        for (const auto& l : layers)
            for (const auto& p : l.paths)
                stored += p.storedVertices();
        auto scene = std::make_shared<const MapScene>(std::move(layers));
        const double prepare = seconds(start);
        const double prepareCpu = cpuSeconds() - cpu;
        std::printf("%lld vertices: read %.2f s (%.2f s processor time), prepared %.2f s (%.2f s); %zu vertices "
                    "kept with the simplified copies\n",
                    static_cast<long long>(vertices), read, readCpu, prepare, prepareCpu, stored);

        MapWidget map;
        map.resize(1200, 800);
        map.show();
        map.setScene(scene);
        const Viewport fitted = map.view();
        struct Frame {
            const char* what;
            double zoom;
        };
        for (const Frame& f : {Frame{"fit", 1}, Frame{"zoom x4", 4}, Frame{"zoom x64", 64}, Frame{"zoom x4096", 4096},
                               Frame{"world", 1e-6}}) {
            double best = 1e9;
            double bestCpu = 1e9;
            for (int run = 0; run < 5; ++run) {
                // A slightly different view each time, so that nothing is reused.
                Viewport v = zoomAbout(fitted, {600, 400}, f.zoom);
                v = panBy(v, run, 0);
                map.setView(v);
                start = std::chrono::steady_clock::now();
                const double frameCpu = cpuSeconds();
                map.grab();
                best = std::min(best, seconds(start));
                bestCpu = std::min(bestCpu, cpuSeconds() - frameCpu);
            }
            std::printf("frame %-11s %7.1f ms (%.1f ms processor time)\n", f.what, best * 1000, bestCpu * 1000);
        }

        // Dragging: the last frame moved until the user pauses.
        map.setView(fitted);
        map.grab();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(600, 400), QPointF(600, 400), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&map, &press);
        double worst = 0;
        for (int step = 1; step <= 20; ++step) {
            const QPointF at(600 + 10 * step, 400 + 5 * step);
            QMouseEvent move(QEvent::MouseMove, at, at, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&map, &move);
            start = std::chrono::steady_clock::now();
            map.grab();
            worst = std::max(worst, seconds(start));
        }
        std::printf("frame while dragging, slowest of 20: %.1f ms\n", worst * 1000);

        // Hovering at the middle of the fitted view.
        map.setView(fitted);
        start = std::chrono::steady_clock::now();
        for (int i = 0; i < 20; ++i)
            scene->hitTest(fitted, {600.0 + i, 400}, 6);
        std::printf("hover test %.3f ms\n", seconds(start) * 1000 / 20);
    } catch (const std::exception& e) {
        std::cerr << "fc2gpx-map-bench: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
