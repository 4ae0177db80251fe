/*
 * Draws the map in two tiers: render() paints land, sea, graticule, tracks and waypoints into a
 * cached image for one view, and every paint draws the scale bar and legend over that image.
 * Wheel, drag, double-click and key input change m_view through zoomAbout or panBy, then call
 * interacting(), which sets m_moving and restarts the settle timer. While moving, paintEvent
 * stretches the old image to the new view instead of rendering. Once the timer fires with no drag
 * in progress, m_moving clears and the next paint renders at full quality. Tooltips ask the shared
 * scene's hitTest what lies under the pointer.
 */
#include "MapWidget.h"

#include <algorithm>
#include <cmath>

#include <QFile>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <QWheelEvent>

namespace fc2gpx {

namespace {

// kOffWorld fills everything outside the world square, and kSea fills the square before land is
// drawn over it.
const QColor kOffWorld(0xc9, 0xcc, 0xd1);
const QColor kSea(0xdb, 0xe8, 0xf4);
const QColor kLand(0xf5, 0xf2, 0xe9);
const QColor kCoast(0xb9, 0xb1, 0x9e);
const QColor kGraticule(0x8a, 0x9b, 0xb0, 110);
const QColor kLabel(0x4a, 0x5a, 0x70);

QColor colourOf(std::uint32_t rgb) { return QColor::fromRgb(rgb); }

QPointF qp(ScreenPoint s) { return {s.x, s.y}; }

// Settling time after the last wheel turn or drag step before the map is
// drawn anew at full quality.
constexpr int kSettleMs = 150;

// Up to this many vertices in a frame, tracks are drawn two pixels wide.
constexpr std::size_t kWideLineVertices = 10000;

} // namespace

// The function-local static is built once, on the first call, and then shared by every widget.
std::shared_ptr<const WorldOutline> builtInWorldOutline()
{
    static const std::shared_ptr<const WorldOutline> outline = [] {
        QFile file(":/fc2gpx/land-110m.txt");
        // If the resource cannot be opened, a default-constructed outline is shared instead and
        // every later call returns it.
        if (!file.open(QIODevice::ReadOnly))
            return std::make_shared<const WorldOutline>();
        const QByteArray text = file.readAll();
        return std::make_shared<const WorldOutline>(
            parseWorldOutline(std::string_view(text.constData(), static_cast<std::size_t>(text.size()))));
    }();
    return outline;
}

MapWidget::MapWidget(QWidget* parent)
    : QWidget(parent), m_scene(std::make_shared<const MapScene>()), m_world(builtInWorldOutline())
{
    setObjectName("mapWidget");
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(200, 150);
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMs);
    // The timer is single-shot. If it fires while the button is still held, it restarts, so the
    // full render waits until 150 ms after the drag ends.
    connect(&m_settle, &QTimer::timeout, this, [this] {
        if (m_dragging) {
            m_settle.start();
            return;
        }
        m_moving = false;
        update();
    });
    // m_fitPending starts true, so the first resize fits again at the widget's real size.
    m_view = fitView(MapRect{}, width(), height());
}

void MapWidget::setScene(std::shared_ptr<const MapScene> scene)
{
    // A null scene becomes an empty one, so m_scene is never null; every method dereferences it.
    m_scene = scene ? std::move(scene) : std::make_shared<const MapScene>();
    // Resetting the cache view forces the next paint to render, because the cached image shows the
    // old scene.
    m_cacheView = {};
    fitAll();
}

void MapWidget::setView(const Viewport& v)
{
    m_view = clampView(v);
    m_fitPending = false;
    update();
}

void MapWidget::fitAll()
{
    m_view = fitView(m_scene->bounds(), width(), height());
    // A hidden widget may not have its final size yet, so the next resize fits again instead of
    // keeping this view.
    m_fitPending = !isVisible();
    update();
}

void MapWidget::zoomBy(double factor)
{
    m_view = zoomAbout(m_view, {width() / 2.0, height() / 2.0}, factor);
    interacting();
}

void MapWidget::interacting()
{
    m_moving = true;
    m_settle.start();
    update();
}

void MapWidget::resizeEvent(QResizeEvent*)
{
    // A pending fit is redone at the new size. Otherwise resized() adjusts the current view.
    // Either way the flag is cleared, so only the first resize after a hidden fitAll refits.
    if (m_fitPending)
        m_view = fitView(m_scene->bounds(), width(), height());
    else
        m_view = resized(m_view, width(), height());
    m_fitPending = false;
}

void MapWidget::paintEvent(QPaintEvent*)
{
    // The cache counts as current only if it was drawn for this exact view and its pixel size
    // equals the widget size times its ratio. For example, a 400×300 widget at ratio 2 needs an
    // 800×600 image.
    const bool current = !m_cache.isNull() && m_cacheView == m_view &&
                         m_cache.size() == size() * m_cache.devicePixelRatio();
    QPainter p(this);
    // The fallback needs an old image and a positive scale, because k divides by that scale.
    if (!current && m_moving && !m_cache.isNull() && m_cacheView.scale > 0) {
        // The last drawing, moved and scaled to the view, until the user
        // pauses.
        p.fillRect(rect(), kOffWorld);
        // The cache's top-left corner is mapped to where it lies in the new view. k is the zoom
        // between the two views: after zooming in by 2, k = 2 and the image is drawn twice as
        // large from that origin.
        const ScreenPoint origin = m_view.toScreen(m_cacheView.toMap({0, 0}));
        const double k = m_view.scale / m_cacheView.scale;
        // Nearest-neighbour scaling keeps each frame of movement cheap; the sharp image follows
        // after the pause.
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.drawImage(QRectF(origin.x, origin.y, m_cacheView.width * k, m_cacheView.height * k), m_cache);
    } else {
        if (!current)
            render();
        p.drawImage(0, 0, m_cache);
    }
    // The scale bar and legend are drawn on every paint, outside the cache, so they stay fixed
    // while the image moves.
    drawScaleText(p);
    drawLegend(p);
}

void MapWidget::render()
{
    QElapsedTimer clock;
    clock.start();
    const qreal dpr = devicePixelRatioF();
    // The image has device-pixel size, and its ratio is set, so the painter below works in widget
    // coordinates.
    m_cache = QImage(size() * dpr, QImage::Format_ARGB32_Premultiplied);
    m_cache.setDevicePixelRatio(dpr);
    m_cacheView = m_view;
    const Viewport& v = m_view;
    QPainter p(&m_cache);
    p.fillRect(rect(), kOffWorld);

    // The world square: sea, then land.
    const ScreenPoint topLeft = v.toScreen({-180, 180});
    const ScreenPoint bottomRight = v.toScreen({180, -180});
    const ScreenRect world{std::max(-2.0, topLeft.x), std::max(-2.0, topLeft.y), std::min(v.width + 2, bottomRight.x),
                           std::min(v.height + 2, bottomRight.y)};
    p.fillRect(QRectF(QPointF(world.left, world.top), QPointF(world.right, world.bottom)), kSea);

    const MapRect visible = v.visibleRect();
    QPainterPath land;
    // Under the odd-even rule, a ring that lies inside another ring is drawn as a hole.
    land.setFillRule(Qt::OddEvenFill);
    std::vector<ScreenPoint> ring;
    // Rings whose bounds miss the visible rectangle are skipped without projecting them.
    for (std::size_t i = 0; i < m_world->rings.size(); ++i) {
        if (!m_world->bounds[i].intersects(visible))
            continue;
        ring.clear();
        for (const MapPoint& m : m_world->rings[i]) {
            const ScreenPoint s = v.toScreen(m);
            // A vertex is kept only if it moves at least one pixel on some axis from the last kept
            // vertex. For example, (10.2, 5.0) followed by (10.7, 5.4) keeps only the first.
            if (ring.empty() || std::abs(s.x - ring.back().x) >= 1 || std::abs(s.y - ring.back().y) >= 1)
                ring.push_back(s);
        }
        const auto clipped = clipPolygon(ring, world);
        if (clipped.empty())
            continue;
        QPolygonF poly;
        poly.reserve(static_cast<qsizetype>(clipped.size()));
        for (const ScreenPoint& s : clipped)
            poly.append(qp(s));
        land.addPolygon(poly);
        land.closeSubpath();
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kCoast, 0.8));
    p.setBrush(kLand);
    p.drawPath(land);

    // Graticule, labelled at the left and bottom edges.
    const double lonStep = graticuleStep(v.scale);
    const LonLat centre = toLonLat(v.center);
    // Mercator stretches latitude by 1/cos at the centre, so latitude lines are spaced for the
    // scale divided by that. At 60° the cosine is 0.5, so the latitude step is chosen as if the
    // scale were doubled.
    const double latStep = graticuleStep(v.scale / std::cos(centre.lat * M_PI / 180));
    p.setPen(QPen(kGraticule, 1));
    p.setBrush(Qt::NoBrush);
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    p.setFont(small);
    const QFontMetrics fm(small);
    // Longitude lines start at the first multiple of the step at or right of the visible left
    // edge, and never outside ±180. With a step of 30 and a left edge at -100, ceil(-3.33) = -3
    // gives -90. The 1e-9 tolerance lets the last line survive rounding as the steps accumulate.
    const double lonFrom = std::max(-180.0, std::ceil(visible.minX / lonStep) * lonStep);
    const double lonTo = std::min(180.0, visible.maxX);
    for (double lon = lonFrom; lon <= lonTo + 1e-9; lon += lonStep) {
        const double x = v.toScreen({lon, 0}).x;
        p.setPen(QPen(kGraticule, 1));
        p.drawLine(QPointF(x, world.top), QPointF(x, world.bottom));
        p.setPen(kLabel);
        // The label sits above the world's bottom edge or the window's, whichever is higher.
        p.drawText(QPointF(x + 3, std::min(v.height, world.bottom) - 4),
                   QString::fromStdString(graticuleLabel(lon, lonStep, true)));
    }
    // The visible map y range is converted to latitudes and clamped to the Mercator limit. Each
    // line is then mapped back through toMap to its screen y.
    const double latMin = std::max(-kMercatorLatitudeLimit, toLonLat({0, visible.minY}).lat);
    const double latMax = std::min(kMercatorLatitudeLimit, toLonLat({0, visible.maxY}).lat);
    for (double lat = std::ceil(latMin / latStep) * latStep; lat <= latMax + 1e-9; lat += latStep) {
        const double y = v.toScreen(toMap({0, lat})).y;
        p.setPen(QPen(kGraticule, 1));
        p.drawLine(QPointF(world.left, y), QPointF(world.right, y));
        p.setPen(kLabel);
        p.drawText(QPointF(std::max(0.0, world.left) + 3, y - 3),
                   QString::fromStdString(graticuleLabel(lat, latStep, false)));
    }

    // Tracks, then waypoints over them. Lines of two pixels with round
    // joins look best but cost a stroker pass per line; a frame with many
    // vertices is drawn with hairlines, which the painter draws directly.
    std::vector<std::vector<QPolygonF>> lines(m_scene->layers().size());
    std::size_t vertices = 0;
    // All layers are projected first, so the total vertex count is known before any pen is chosen.
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const MapLayer& layer = m_scene->layers()[li];
        // The visible rectangle is grown by 4 pixels in map units (4 / scale), matching
        // screenLines' default margin, so a line just outside the edge is still drawn.
        if (!layer.bounds.intersects(visible.expanded(4 / v.scale)))
            continue;
        for (const SimplifiedPath& path : layer.paths) {
            for (const auto& run : screenLines(path, v)) {
                QPolygonF& line = lines[li].emplace_back();
                line.reserve(static_cast<qsizetype>(run.size()));
                for (const ScreenPoint& s : run)
                    line.append(qp(s));
                vertices += run.size();
            }
        }
    }
    // Above 10000 vertices, every layer uses 1-pixel cosmetic pens instead of 2-pixel ones. Layers
    // are drawn in order, so later layers lie over earlier ones.
    const bool hairlines = vertices > kWideLineVertices;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        QPen pen(colourOf(m_scene->layers()[li].colour), hairlines ? 1 : 2);
        pen.setCosmetic(hairlines);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        p.setPen(pen);
        for (const QPolygonF& line : lines[li])
            p.drawPolyline(line);
    }
    // Waypoints come after every layer's tracks. With a 3-pixel cell, at most one marker is drawn
    // per 3×3 square.
    for (const MapLayer& layer : m_scene->layers()) {
        p.setPen(QPen(Qt::white, 1.2));
        p.setBrush(colourOf(layer.colour));
        for (const ScreenPoint& s : screenMarkers(layer, v, 3))
            p.drawEllipse(qp(s), 3.5, 3.5);
    }
    m_lastRenderMs = clock.elapsed();
}

void MapWidget::drawScaleText(QPainter& p) const
{
    // Metres per pixel at the middle of the view, as a bar of round length.
    const LonLat centre = toLonLat(m_view.center);
    // One map unit is one degree of longitude, and 111319.49 m is a degree at the equator, scaled
    // by cos of the centre latitude. dLat is therefore map units per pixel at the centre.
    const double dLat = 1 / m_view.scale * std::cos(centre.lat * M_PI / 180);
    const double metresPerPixel = dLat * 111319.49;
    double length = 1;
    // The bar takes the longest 1, 2 or 5 × 10^n metres that fits in 120 pixels. At 50 m per
    // pixel, 120 pixels is 6000 m, so 5000 m wins and gives a 100-pixel bar labelled "5 km". If
    // nothing fits, the length stays 1 m.
    for (double candidate : {1.0, 2.0, 5.0}) {
        for (double power = 1; power <= 1e7; power *= 10)
            if (candidate * power / metresPerPixel <= 120 && candidate * power > length)
                length = candidate * power;
    }
    const double pixels = length / metresPerPixel;
    const QString text = length >= 1000 ? QString("%1 km").arg(length / 1000) : QString("%1 m").arg(length);
    const QPointF base(12, height() - 26);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(QColor(0x33, 0x33, 0x33), 2));
    p.drawLine(base, base + QPointF(pixels, 0));
    p.drawLine(base, base + QPointF(0, -5));
    p.drawLine(base + QPointF(pixels, 0), base + QPointF(pixels, -5));
    p.drawText(base + QPointF(pixels + 6, 4), text);
}

void MapWidget::drawLegend(QPainter& p) const
{
    const auto& layers = m_scene->layers();
    if (layers.empty())
        return;
    const QFontMetrics fm(font());
    const int line = fm.height() + 4;
    int textWidth = 0;
    std::vector<QString> texts;
    for (const MapLayer& l : layers) {
        QString t = QString::fromStdString(l.name);
        QStringList parts;
        // Counts are capped at INT_MAX because the %Ln plural form takes an int.
        const auto waypoints = static_cast<int>(std::min<std::size_t>(l.waypoints.size(), INT_MAX));
        const auto tracks = static_cast<int>(std::min<std::size_t>(l.trackNames.size(), INT_MAX));
        if (waypoints > 0)
            parts << (waypoints == 1 ? tr("1 waypoint") : tr("%Ln waypoints", nullptr, waypoints));
        if (tracks > 0)
            parts << (tracks == 1 ? tr("1 track") : tr("%Ln tracks", nullptr, tracks));
        if (parts.isEmpty())
            parts << tr("empty");
        t += "  (" + parts.join(", ") + ")";
        textWidth = std::max(textWidth, fm.horizontalAdvance(t));
        texts.push_back(t);
    }
    const int swatch = 26;
    // The box is at most the widget width less 20. Longer entries are elided in the middle to fit.
    const QRect box(10, 10, std::min(width() - 20, swatch + textWidth + 24), static_cast<int>(layers.size()) * line + 12);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0, 0, 0, 60));
    p.setBrush(QColor(255, 255, 255, 225));
    p.drawRoundedRect(box, 5, 5);
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const int y = box.top() + 6 + static_cast<int>(i) * line + line / 2;
        const QColor c = colourOf(layers[i].colour);
        // Each swatch repeats the map's styling: a line in the layer's colour with a waypoint
        // marker on its middle.
        p.setPen(QPen(c, 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(box.left() + 8, y, box.left() + 8 + swatch - 8, y);
        p.setPen(QPen(Qt::white, 1.2));
        p.setBrush(c);
        p.drawEllipse(QPointF(box.left() + 8 + (swatch - 8) / 2.0, y), 3.5, 3.5);
        p.setPen(Qt::black);
        p.drawText(QRect(box.left() + 8 + swatch, y - line / 2, box.width() - swatch - 12, line),
                   Qt::AlignVCenter | Qt::AlignLeft, fm.elidedText(texts[i], Qt::ElideMiddle, box.width() - swatch - 16));
    }
}

void MapWidget::wheelEvent(QWheelEvent* e)
{
    // One wheel notch is 120 units of angle delta. A zero vertical delta, as from a horizontal
    // wheel, is ignored.
    const double notches = e->angleDelta().y() / 120.0;
    if (notches == 0)
        return;
    // The factor is 2^(notches/2): one notch zooms by about 1.41, two notches double.
    m_view = zoomAbout(m_view, {e->position().x(), e->position().y()}, std::pow(2.0, notches / 2));
    interacting();
    e->accept();
}

void MapWidget::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(e);
    m_dragging = true;
    // The start point and start view are kept, so each move pans from the start view rather than
    // adding steps.
    m_dragStart = e->position().toPoint();
    m_dragStartView = m_view;
    setCursor(Qt::ClosedHandCursor);
}

void MapWidget::mouseMoveEvent(QMouseEvent* e)
{
    const QPointF pos = e->position();
    if (m_dragging) {
        m_view = panBy(m_dragStartView, pos.x() - m_dragStart.x(), pos.y() - m_dragStart.y());
        interacting();
    }
    const MapPoint m = m_view.toMap({pos.x(), pos.y()});
    // The pointer is on the map when its map point lies in the ±180 world square. The signal is
    // sent on every move, off the map too.
    const bool onMap = std::abs(m.x) <= 180 && std::abs(m.y) <= 180;
    const LonLat ll = toLonLat(m);
    emit pointerMoved(ll.lon, ll.lat, onMap);
}

void MapWidget::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !m_dragging)
        return QWidget::mouseReleaseEvent(e);
    m_dragging = false;
    unsetCursor();
    // Releasing restarts the settle timer, so the full render follows 150 ms after the drag ends.
    m_settle.start();
}

void MapWidget::mouseDoubleClickEvent(QMouseEvent* e)
{
    m_view = zoomAbout(m_view, {e->position().x(), e->position().y()}, 2);
    interacting();
}

void MapWidget::keyPressEvent(QKeyEvent* e)
{
    // Arrow keys pan by a quarter of the widget's shorter side. Left pans with positive dx, like a
    // drag to the right, bringing what lies to the west into view.
    const double step = std::min(width(), height()) / 4.0;
    switch (e->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        return zoomBy(2);
    case Qt::Key_Minus:
        return zoomBy(0.5);
    case Qt::Key_Left:
        m_view = panBy(m_view, step, 0);
        return interacting();
    case Qt::Key_Right:
        m_view = panBy(m_view, -step, 0);
        return interacting();
    case Qt::Key_Up:
        m_view = panBy(m_view, 0, step);
        return interacting();
    case Qt::Key_Down:
        m_view = panBy(m_view, 0, -step);
        return interacting();
    default:
        QWidget::keyPressEvent(e);
    }
}

// hit.layer must index the current scene's layers. Both texts are HTML-escaped because the tooltip
// is rich text, and the layer name is escaped before it is substituted.
QString MapWidget::hoverText(const MapHit& hit) const
{
    const QString name = hit.name.empty() ? tr("(no name)") : QString::fromStdString(hit.name);
    const QString layer = QString::fromStdString(m_scene->layers()[hit.layer].name).toHtmlEscaped();
    return "<b>" + name.toHtmlEscaped() + "</b><br>" +
           (hit.waypoint ? tr("Waypoint of %1") : tr("Track of %1")).arg(layer);
}

bool MapWidget::event(QEvent* e)
{
    if (e->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(e);
        // Anything within 6 pixels of the pointer counts as a hit.
        const auto hit = m_scene->hitTest(m_view, {double(help->pos().x()), double(help->pos().y())}, 6);
        if (!hit) {
            // With no hit, any open tooltip is hidden. The event is still reported as handled, so
            // the base class shows nothing.
            QToolTip::hideText();
            e->ignore();
            return true;
        }
        // The 12×12 rectangle around the pointer keeps the tooltip open only while the pointer
        // stays inside it.
        QToolTip::showText(help->globalPos(), hoverText(*hit), this, QRect(help->pos() - QPoint(6, 6), QSize(12, 12)));
        return true;
    }
    return QWidget::event(e);
}

} // namespace fc2gpx
