/*
 * Shows a scene with the scanner's forward direction up and turns mouse input into zooming. The
 * wheel and the left and right buttons zoom about the mouse, the middle button fits the whole
 * scene. Zooming multiplies onto the base transform, which the constructor therefore sets first.
 */
#include "zeb/qt/laserrangefinder/View.h"

#include <QMouseEvent>
#include <QWheelEvent>

namespace zeb::qt::laserrangefinder {

namespace {

constexpr double laserZoomIn = 1.25;
constexpr double laserZoomOut = 0.8;

// The scanner's x direction up and positive angles to the left.
QTransform laserBaseTransform() {
    QTransform transform;
    // The later call acts on a point first: the turn takes (1, 0) to (0, 1), the flip then to (0,
    // -1), which is up.
    transform.scale(1, -1);
    transform.rotate(90);
    return transform;
}

} // namespace

View::View(QWidget* parent) : QGraphicsView(parent) {
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setResizeAnchor(QGraphicsView::NoAnchor);
    resetMatrix();
}

void View::resetMatrix() {
    setTransform(laserBaseTransform());
}

void View::fit() {
    resetMatrix();
    fitInView(sceneRect(), Qt::KeepAspectRatio);
}

void View::zoomAt(const QPoint& position, double factor) {
    const QPointF before = mapToScene(position);
    scale(factor, factor);
    const QPointF after = mapToScene(position);
    // Without an anchor, scaling shifts the point away from the mouse; this shift in scene units
    // brings it back.
    translate(after.x() - before.x(), after.y() - before.y());
}

void View::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    if (delta != 0)
        zoomAt(event->position().toPoint(), delta > 0 ? laserZoomIn : laserZoomOut);
    event->accept();
}

void View::mousePressEvent(QMouseEvent* event) {
    m_pressPosition = event->position().toPoint();
    // On release, buttons() no longer holds the released button, so the state at the press is
    // kept.
    m_pressButtons = event->buttons();
    event->accept();
}

void View::mouseReleaseEvent(QMouseEvent* event) {
    if (m_pressButtons & Qt::LeftButton)
        zoomAt(m_pressPosition, laserZoomIn);
    else if (m_pressButtons & Qt::RightButton)
        zoomAt(m_pressPosition, laserZoomOut);
    else if (m_pressButtons & Qt::MiddleButton)
        fit();
    event->accept();
}

} // namespace zeb::qt::laserrangefinder
