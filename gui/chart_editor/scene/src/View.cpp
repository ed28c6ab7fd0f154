/*
 * Shows the chart's scene and zooms it. While the magnifier is checked, a mouse press records the
 * buttons and place, the release zooms there, and the wheel zooms at the pointer. Otherwise events
 * go their usual way, and a context menu on empty ground offers the original size. Zooms at a
 * point all pass through transformAt, which holds that point still.
 */
#include "tolvane/sfc/schematic/View.h"

#include "tolvane/Actions.h"
#include "tolvane/sfc/schematic/Model.h"

#include <QContextMenuEvent>
#include <QIcon>
#include <QMenu>
#include <QMouseEvent>
#include <QWheelEvent>

namespace tolvane::sfc::schematic {

namespace {

// The factors are reciprocal, 1.25 * 0.8 = 1, so one step in and one step out restore the scale.
constexpr double zoomInFactor = 1.25;
constexpr double zoomOutFactor = 0.8;

bool viewMagnifierOn() {
    return tolvane::Actions::singleton().magnifier.isChecked();
}

} // namespace

View::View(const std::shared_ptr<Model>& scene, QWidget* parent) : QGraphicsView(parent), m_scene(scene) {
    setBackgroundBrush(QBrush(Qt::white, Qt::SolidPattern));
    // The zoom keeps its own fixed point; an anchor would move it.
    setTransformationAnchor(QGraphicsView::NoAnchor);
    // QGraphicsView does not own its scene; m_scene keeps it alive as long as the view needs it.
    setScene(m_scene.get());
}

View::~View() {
    // The scene may outlive the view.
    setScene(nullptr);
}

void View::zoomIn() {
    zoomAboutCentre(zoomInFactor);
}

void View::zoomOut() {
    zoomAboutCentre(zoomOutFactor);
}

void View::zoomAboutCentre(double factor) {
    const QRect area = rect();
    // QRect::right() is left + width - 1, hence the + 1: a width of 900 gives 450. The centre must
    // be read before scaling changes the mapping.
    const QPointF centre =
        mapToScene(QPoint((area.right() - area.left() + 1) / 2, (area.bottom() - area.top() + 1) / 2));
    scale(factor, factor);
    centerOn(centre);
}

// Moves the scene back by as much as the transform shifted it under the position. If scaling by
// 1.25 makes scene x 80 stand where 100 stood, the shift of -20 puts 100 there again.
template <class Transform> void View::transformAt(const QPoint& position, Transform transform) {
    const QPointF before = mapToScene(position);
    transform();
    const QPointF after = mapToScene(position);
    const QPointF shift = after - before;
    translate(shift.x(), shift.y());
}

void View::zoomAt(const QPoint& position, double factor) {
    transformAt(position, [&] { scale(factor, factor); });
}

void View::resetZoomAt(const QPoint& position) {
    transformAt(position, [&] { resetTransform(); });
}

void View::on_originalSize_triggered() {
    resetZoomAt(m_menuPosition);
}

void View::mousePressEvent(QMouseEvent* event) {
    if (viewMagnifierOn()) {
        // Holds every button down at the press, so the release, which compares for equality, zooms
        // only if a single button was held.
        m_pressedButtons = event->buttons();
        m_pressPosition = event->position().toPoint();
    }
    QGraphicsView::mousePressEvent(event);
}

void View::mouseReleaseEvent(QMouseEvent* event) {
    if (viewMagnifierOn()) {
        if (m_pressedButtons == Qt::LeftButton)
            zoomAt(m_pressPosition, zoomInFactor);
        else if (m_pressedButtons == Qt::RightButton)
            zoomAt(m_pressPosition, zoomOutFactor);
        else if (m_pressedButtons == Qt::MiddleButton)
            resetZoomAt(m_pressPosition);
    }
    QGraphicsView::mouseReleaseEvent(event);
}

void View::wheelEvent(QWheelEvent* event) {
    if (!viewMagnifierOn()) {
        QGraphicsView::wheelEvent(event);
        return;
    }
    const int delta = event->angleDelta().y();
    // Only the sign counts, not the distance. A purely horizontal turn has a delta of 0 and leaves
    // the zoom alone.
    if (delta != 0)
        zoomAt(event->position().toPoint(), delta > 0 ? zoomInFactor : zoomOutFactor);
    event->accept();
}

void View::contextMenuEvent(QContextMenuEvent* event) {
    if (viewMagnifierOn()) {
        event->ignore();
        return;
    }
    // Cleared first so that an accepted event afterwards means the scene has handled it and the
    // view adds no menu of its own.
    event->ignore();
    QGraphicsView::contextMenuEvent(event);
    if (event->isAccepted() || itemAt(event->pos()))
        return;
    // Stored before exec, because the slot reads it while the menu is running.
    m_menuPosition = event->pos();
    QMenu menu;
    QAction* originalSize =
        menu.addAction(QIcon(QStringLiteral(":/tolvane_lib/icons/magnifier16.png")), tr("Original size"));
    connect(originalSize, &QAction::triggered, this, &View::on_originalSize_triggered);
    menu.exec(event->globalPos());
}

} // namespace tolvane::sfc::schematic
