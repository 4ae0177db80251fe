#pragma once
// The map drawn in a widget: land, graticule, tracks as lines, waypoints as
// markers, a legend. The wheel zooms about the pointer, dragging pans,
// hovering over a waypoint or track shows its name.

#include <memory>

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include "MapGeometry.h"
#include "MapScene.h"
#include "WorldOutline.h"

namespace fc2gpx {

class MapWidget : public QWidget {
    Q_OBJECT
public:
    explicit MapWidget(QWidget* parent = nullptr);

    void setScene(std::shared_ptr<const MapScene> scene);
    const MapScene& scene() const noexcept { return *m_scene; }
    const Viewport& view() const noexcept { return m_view; }
    void setView(const Viewport& v);

    // Shows everything the scene holds (the world when it is empty).
    void fitAll();
    void zoomBy(double factor);

    // The tooltip of a waypoint or track: its name and its layer.
    QString hoverText(const MapHit& hit) const;

    // Time the last full drawing took, in milliseconds.
    qint64 lastRenderMs() const noexcept { return m_lastRenderMs; }

signals:
    // The pointer's position on the map; invalid off the map.
    void pointerMoved(double lon, double lat, bool onMap);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void wheelEvent(QWheelEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    bool event(QEvent*) override;

private:
    void render();
    void drawLegend(QPainter& p) const;
    void drawScaleText(QPainter& p) const;
    void interacting();

    std::shared_ptr<const MapScene> m_scene;
    std::shared_ptr<const WorldOutline> m_world;
    Viewport m_view;
    bool m_fitPending = true;

    // The last full drawing and the view it was drawn for; while the user
    // drags or turns the wheel, it is shown moved and scaled, and drawn
    // anew once the user pauses.
    QImage m_cache;
    Viewport m_cacheView;
    QTimer m_settle;
    bool m_moving = false;
    qint64 m_lastRenderMs = 0;

    bool m_dragging = false;
    QPoint m_dragStart;
    Viewport m_dragStartView;
};

// The land outline built into the program, read once.
std::shared_ptr<const WorldOutline> builtInWorldOutline();

} // namespace fc2gpx
