/*
 * Exercises the map window end to end. SetUp writes a small GPX file with one waypoint and one
 * track, opens it through openMapWindow with a gpxFileLayers reader, and each fixture test then
 * checks layers, drawing, zoom and pan, or tooltips on the shown widget. Positions go from
 * longitude and latitude through toMap and the widget's current Viewport to pixels, so every check
 * follows the view as it changes. The two tests outside the fixture answer the modal dialog
 * openMapWindow raises, an error box or a progress dialog, through ModalDriver, and expect nullptr
 * back.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>

#include "MapWidget.h"
#include "MapWindow.h"
#include "mainwindow/ModalDriver.h"
#include "support/Fixtures.h"

namespace fc2gpx {
namespace {

using test::ModalDriver;

// The waypoint name holds escaped angle brackets, so the tooltip test can see how it is escaped
// again. The track's two points lie 20 degrees apart across the date line, so they show whether
// lines take the short way.
const char* const kTrip = R"(<?xml version="1.0" encoding="UTF-8"?>
<gpx version="1.1" creator="test" xmlns="http://www.topografix.com/GPX/1/1">
  <wpt lat="20" lon="15"><name>Oasis &lt;north&gt;</name></wpt>
  <trk><name>Across the date line</name>
    <trkseg><trkpt lat="-10" lon="170"/><trkpt lat="-10" lon="-170"/></trkseg>
  </trk>
</gpx>
)";

class MapWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::writeFile(m_dir / "trip.gpx", kTrip);
        // openMapWindow returns nullptr when reading fails, so SetUp stops here instead of
        // dereferencing it later.
        m_window = openMapWindow(nullptr, "trip.gpx - Map", "Reading", gpxFileLayers(m_dir / "trip.gpx"));
        ASSERT_NE(m_window, nullptr);
        m_window->resize(900, 820);
        // Checks against width(), height() and grab() need the widget laid out and painted, which
        // waiting for exposure ensures.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window));
        m_map = m_window->mapWidget();
    }
    void TearDown() override { delete m_window; }

    // Longitude comes first, as LonLat takes it. The result depends on whatever view the widget
    // holds at the moment of the call.
    ScreenPoint at(double lon, double lat) const { return m_map->view().toScreen(toMap({lon, lat})); }
    // std::lround rounds half away from zero: 12.5 becomes 13 and -0.5 becomes -1.
    static QPoint px(ScreenPoint s) { return QPoint(int(std::lround(s.x)), int(std::lround(s.y))); }

    test::TempDir m_dir;
    MapWindow* m_window = nullptr;
    MapWidget* m_map = nullptr;
};

TEST_F(MapWindowTest, ShowsTheFileInLayersByKindAndFitsThem)
{
    const auto& layers = m_map->scene().layers();
    ASSERT_EQ(layers.size(), 2U);
    EXPECT_EQ(layers[0].name, "Waypoints");
    EXPECT_EQ(layers[1].name, "Tracks");
    EXPECT_EQ(m_window->windowTitle(), "trip.gpx - Map");
    // Everything is in the window.
    for (LonLat p : {LonLat{15, 20}, LonLat{170, -10}, LonLat{-170, -10}}) {
        const ScreenPoint s = at(p.lon, p.lat);
        EXPECT_TRUE(s.x >= 0 && s.x <= m_map->width() && s.y >= 0 && s.y <= m_map->height()) << p.lon;
    }
    // Away and back with "Fit".
    const Viewport fitted = fitView(m_map->scene().bounds(), m_map->width(), m_map->height());
    // Zooming moves the view away from the fitted one, so the equality after trigger() proves that
    // Fit restored it rather than left it untouched.
    m_map->zoomBy(8);
    EXPECT_NE(m_map->view(), fitted);
    auto* fit = m_window->findChild<QAction*>("fitAction");
    ASSERT_NE(fit, nullptr);
    EXPECT_EQ(fit->text(), "Fit");
    fit->trigger();
    EXPECT_EQ(m_map->view(), fitted);
}

TEST_F(MapWindowTest, DrawsEachLayerInItsColourOverLandAndSea)
{
    // The whole world, 720 pixels wide.
    m_map->setView(Viewport{double(m_map->width()), double(m_map->height()), {0, 0}, 2});
    const QImage image = m_map->grab().toImage();
    // Looks at the 3x3 pixels around the rounded point and compares only the RGB bits, so
    // antialiasing and a pixel of rounding still match.
    const auto colourNear = [&](ScreenPoint s, QRgb wanted) {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if ((image.pixel(px(s) + QPoint(dx, dy)) & 0xffffff) == (wanted & 0xffffff))
                    return true;
        return false;
    };
    const auto& layers = m_map->scene().layers();
    const QRgb waypointColour = layers[0].colour;
    const QRgb trackColour = layers[1].colour;
    // Sea and land are sampled in the Atlantic and in Africa at the same latitude. They must
    // differ, or the colour checks below would prove nothing.
    const QRgb sea = image.pixel(px(at(-30, 5)));
    const QRgb land = image.pixel(px(at(20, 5)));
    EXPECT_NE(sea, land);
    EXPECT_TRUE(colourNear(at(15, 20), waypointColour));
    // The track reaches both edges of the world near the antimeridian...
    EXPECT_TRUE(colourNear(at(175, -10), trackColour));
    EXPECT_TRUE(colourNear(at(-175, -10), trackColour));
    // ...and is not drawn the long way across it.
    for (double lon : {-120.0, -60.0, 0.0, 60.0, 120.0})
        EXPECT_FALSE(colourNear(at(lon, -10), trackColour)) << lon;
    // This compares the exact pixel, alpha included, against the sampled sea colour, so nothing at
    // all is drawn there.
    EXPECT_EQ(image.pixel(px(at(-5, -10))), sea);
}

TEST_F(MapWindowTest, WheelZoomsAboutThePointerAndDraggingPans)
{
    const QPointF pointer(200, 150);
    const MapPoint under = m_map->view().toMap({pointer.x(), pointer.y()});
    const double scale = m_map->view().scale;
    // An angleDelta of (0, 240) is two notches of 120 eighths of a degree each, and the test
    // expects it to double the scale.
    QWheelEvent wheel(pointer, m_map->mapToGlobal(pointer), QPoint(), QPoint(0, 240), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(m_map, &wheel);
    EXPECT_NEAR(m_map->view().scale, scale * 2, 1e-9);
    // The map point under the pointer before zooming must still be under it, to within 1e-6
    // pixels.
    const ScreenPoint after = m_map->view().toScreen(under);
    EXPECT_NEAR(after.x, pointer.x(), 1e-6);
    EXPECT_NEAR(after.y, pointer.y(), 1e-6);

    const QPoint from(300, 300);
    const QPoint to(360, 250);
    const MapPoint grabbed = m_map->view().toMap({double(from.x()), double(from.y())});
    QTest::mousePress(m_map, Qt::LeftButton, Qt::NoModifier, from);
    // The move is built by hand so that its buttons field reports the left button as held, as it
    // is during a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(to), m_map->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(m_map, &move);
    QTest::mouseRelease(m_map, Qt::LeftButton, Qt::NoModifier, to);
    // The map point grabbed at `from` must end under `to`, so the view moved by (60, -50) pixels.
    const ScreenPoint moved = m_map->view().toScreen(grabbed);
    EXPECT_NEAR(moved.x, to.x(), 1e-6);
    EXPECT_NEAR(moved.y, to.y(), 1e-6);
}

TEST_F(MapWindowTest, HoveringShowsTheName)
{
    const auto hover = [&](ScreenPoint s) {
        QHelpEvent help(QEvent::ToolTip, px(s), m_map->mapToGlobal(px(s)));
        QApplication::sendEvent(m_map, &help);
    };
    hover(at(15, 20));
    EXPECT_TRUE(QToolTip::isVisible());
    // The decoded name "Oasis <north>" comes back escaped for rich text, followed by the feature's
    // kind and its layer.
    EXPECT_EQ(QToolTip::text(), "<b>Oasis &lt;north&gt;</b><br>Waypoint of Waypoints");
    const ScreenPoint onTrack = at(175, -10);
    // Two pixels below the drawn line still count as being on the track.
    hover({onTrack.x, onTrack.y + 2});
    EXPECT_EQ(QToolTip::text(), "<b>Across the date line</b><br>Track of Tracks");
    hover(at(-60, 40));
    // Hovering open sea hides the tooltip. Hiding can lag, so the test waits up to three seconds
    // for it.
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 3000));
}

TEST(MapWindowOpening, AFileThatIsNoGpxIsReportedWithItsName)
{
    test::TempDir dir;
    test::writeFile(dir / "notes.gpx", "<kml/>");
    ModalDriver driver;
    QString text;
    // The handler takes the next modal widget, which must be the message box, and keeps its text
    // for the check below.
    driver.then([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr) << w->metaObject()->className();
        text = box->text();
        box->accept();
    });
    EXPECT_EQ(openMapWindow(nullptr, "notes.gpx - Map", "Reading", gpxFileLayers(dir / "notes.gpx")), nullptr);
    EXPECT_TRUE(driver.done());
    EXPECT_EQ(text.toStdString(), dir / "notes.gpx" + ", line 1: not a GPX document");
}

TEST(MapWindowOpening, CancelStopsTheReading)
{
    ModalDriver driver;
    driver.then([](QWidget* w) {
        auto* progress = qobject_cast<QProgressDialog*>(w);
        ASSERT_NE(progress, nullptr) << w->metaObject()->className();
        progress->cancel();
    });
    bool stopped = false;
    // The reader keeps reporting half way until the progress callback returns false, which
    // cancelling the dialog brings about. It then leaves by throwing GpxReadCancelled.
    MapLayerReader endless = [&](const ReadProgress& progress) {
        while (progress(0.5))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        stopped = true;
        throw GpxReadCancelled();
        return std::vector<MapLayerData>{};
    };
    EXPECT_EQ(openMapWindow(nullptr, "big - Map", "Reading", endless), nullptr);
    EXPECT_TRUE(driver.done());
    EXPECT_TRUE(stopped);
    // After the cancel, no window named mapWindow may be left among the top-level widgets.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_NE(w->objectName(), "mapWindow");
}

} // namespace
} // namespace fc2gpx
