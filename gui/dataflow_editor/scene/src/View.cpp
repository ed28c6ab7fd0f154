#include "tolvane/sdf/schematic/View.h"

#include "tolvane/Actions.h"
#include "tolvane/componentlibrary/DragActorDescriptor.h"
#include "tolvane/sdf/schematic/ActorItem.h"
#include "tolvane/sdf/schematic/Model.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QGraphicsSceneWheelEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QWheelEvent>

namespace tolvane::sdf::schematic {

namespace {

constexpr double zoomInStep = 1.25;
constexpr double zoomOutStep = 0.8;
// A magnifier drag no longer than this is a click.
constexpr int magnifierClick = 10;
// The least scale of the first view of a drawing, one zoom-out step from the
// original size: the smallest text drawn, a value box's 9-pixel digits,
// stays above 7 pixels.
constexpr double legibleScale = zoomOutStep;
// Pixels between a fitted drawing and the viewport's edges, which would cut
// a line of pixels off where the scale rounds.
constexpr int fitMargin = 6;

} // namespace

View::View(Model* scene, QWidget* parent) : QGraphicsView(parent), m_scene(scene) {
    setAcceptDrops(true);
    setScene(scene);
    setTransformationAnchor(NoAnchor);
    setResizeAnchor(NoAnchor);
    setBackgroundBrush(Qt::white);
    connect(scene, &Model::resetScale, this, &View::on_model_resetScale);
    connect(scene, &Model::fit, this, &View::on_model_fit);
}

bool View::magnifying() const {
    return Actions::singleton().magnifier.isChecked();
}

void View::scaleAt(const QPoint& point, double factor) {
    m_fitFollowsSize = false;
    const QPointF before = mapToScene(point);
    scale(factor, factor);
    const QPointF after = mapToScene(point);
    translate(after.x() - before.x(), after.y() - before.y());
}

void View::resetScaleAt(const QPoint& point) {
    m_fitFollowsSize = false;
    const QPointF before = mapToScene(point);
    resetTransform();
    const QPointF after = mapToScene(point);
    translate(after.x() - before.x(), after.y() - before.y());
}

void View::zoomBy(double factor) {
    m_fitFollowsSize = false;
    scale(factor, factor);
    centerOn(m_scene->itemsRect().center());
}

void View::zoomIn() {
    zoomBy(zoomInStep);
}

void View::zoomOut() {
    zoomBy(zoomOutStep);
}

double View::fittingScale(const QRectF& drawing) const {
    float factor = 1;
    const int width = static_cast<int>(drawing.width());
    const int height = static_cast<int>(drawing.height());
    // The viewport, not the view: the frame and the scroll bars would hide an edge of the drawing.
    const QSize room = viewport()->size() - QSize(2 * fitMargin, 2 * fitMargin);
    if (room.width() < width)
        factor = static_cast<float>(room.width()) / static_cast<float>(width);
    if (room.height() < height)
        factor = std::min(factor, static_cast<float>(room.height()) / static_cast<float>(height));
    return factor;
}

void View::fit() {
    // All that is drawn, value boxes, names and lines too: the blocks alone
    // would leave the outer boxes and names cut off at the edges.
    const QRectF drawing = m_scene->drawingRect();
    resetTransform();
    const double factor = fittingScale(drawing);
    scale(factor, factor);
    centerOn(drawing.center());
}

void View::firstFit() {
    const QRectF drawing = m_scene->drawingRect();
    if (fittingScale(drawing) >= legibleScale) {
        fit();
        return;
    }
    // Too large to fit legibly: its top left in sight, the rest a scroll away.
    resetTransform();
    scale(legibleScale, legibleScale);
    const QSizeF shown = QSizeF(viewport()->size()) / legibleScale;
    const double margin = fitMargin / legibleScale;
    centerOn(drawing.topLeft() + QPointF(shown.width() / 2 - margin, shown.height() / 2 - margin));
}

void View::on_model_resetScale(QPointF center) {
    resetScaleAt(mapFromScene(center));
}

void View::on_model_fit() {
    fit();
}

void View::zoomToRect(const QPoint& release, const QPoint& press) {
    m_fitFollowsSize = false;
    const QPoint centre((press.x() + release.x()) / 2, (press.y() + release.y()) / 2);
    const int dx = press.x() - release.x() + 1;
    const int dy = press.y() - release.y() + 1;
    if (std::abs(dx) <= magnifierClick && std::abs(dy) <= magnifierClick) {
        scaleAt(centre, zoomInStep);
        return;
    }
    const QPointF target = mapToScene(centre);
    const double factor = std::min(std::abs(static_cast<double>(viewport()->width()) / dx),
                                   std::abs(static_cast<double>(viewport()->height()) / dy));
    scale(factor, factor);
    centerOn(target);
}

QPoint View::dialogPosition(const tolvane::sdf::model::ModelIndex& block) const {
    const QPoint position = m_scene->data(block, tolvane::sdf::model::Position).toPointF().toPoint();
    const auto* item = dynamic_cast<const ActorItem*>(m_scene->item(block));
    return item ? position + item->fullRect().toRect().topLeft() : position;
}

void View::mousePressEvent(QMouseEvent* event) {
    m_pressButtons = event->buttons();
    m_pressPoint = event->position().toPoint();
    m_savedTransform = transform();
    m_panning = false;
    const bool middle = m_pressButtons == Qt::MiddleButton;
    const bool controlOnBackground = !magnifying() && !itemAt(m_pressPoint) &&
                                     m_pressButtons == Qt::LeftButton &&
                                     (event->modifiers() & Qt::ControlModifier);
    if (middle || controlOnBackground) {
        m_panning = true;
        m_fitFollowsSize = false;
        QApplication::setOverrideCursor(Qt::ClosedHandCursor);
        return;
    }
    QGraphicsView::mousePressEvent(event);
}

void View::mouseMoveEvent(QMouseEvent* event) {
    if (!m_panning) {
        QGraphicsView::mouseMoveEvent(event);
        return;
    }
    const QPointF moved = event->position() - m_pressPoint;
    QTransform panned = m_savedTransform;
    panned.translate(moved.x() / m_savedTransform.m11(), moved.y() / m_savedTransform.m22());
    setTransform(panned);
}

void View::mouseReleaseEvent(QMouseEvent* event) {
    if (m_panning) {
        m_panning = false;
        QApplication::restoreOverrideCursor();
        return;
    }
    if (magnifying()) {
        if (m_pressButtons == Qt::LeftButton)
            zoomToRect(event->position().toPoint(), m_pressPoint);
        else if (m_pressButtons == Qt::RightButton)
            scaleAt(m_pressPoint, zoomOutStep);
    }
    QGraphicsView::mouseReleaseEvent(event);
}

void View::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    if (delta.y() == 0) {
        event->ignore();
        return;
    }
    // An item, such as a block's widget, may take the wheel for itself.
    QGraphicsSceneWheelEvent sceneEvent(QEvent::GraphicsSceneWheel);
    sceneEvent.setWidget(viewport());
    sceneEvent.setScenePos(mapToScene(event->position().toPoint()));
    sceneEvent.setScreenPos(event->globalPosition().toPoint());
    sceneEvent.setButtons(event->buttons());
    sceneEvent.setModifiers(event->modifiers());
    sceneEvent.setDelta(delta.y());
    sceneEvent.setPixelDelta(event->pixelDelta());
    sceneEvent.setOrientation(Qt::Vertical);
    sceneEvent.setAccepted(false);
    QApplication::sendEvent(m_scene, &sceneEvent);
    if (sceneEvent.isAccepted()) {
        event->accept();
        return;
    }
    scaleAt(event->position().toPoint(), delta.y() > 0 ? zoomInStep : zoomOutStep);
    event->accept();
}

void View::dragEnterEvent(QDragEnterEvent* event) {
    using tolvane::componentlibrary::DragActorDescriptor;
    if (!event->mimeData()->hasFormat(DragActorDescriptor::mimeType))
        return;
    const auto descriptor =
        DragActorDescriptor::fromByteArray(event->mimeData()->data(DragActorDescriptor::mimeType));
    if (descriptor && m_scene->beginTemporaryActor(*descriptor, mapToScene(event->position().toPoint())))
        event->acceptProposedAction();
}

void View::dragMoveEvent(QDragMoveEvent* event) {
    m_scene->moveTemporaryActor(mapToScene(event->position().toPoint()));
    event->acceptProposedAction();
}

void View::dragLeaveEvent(QDragLeaveEvent*) {
    m_scene->cancelTemporaryActor();
}

void View::dropEvent(QDropEvent* event) {
    m_scene->dropTemporaryActor(mapToScene(event->position().toPoint()));
    event->acceptProposedAction();
}

void View::showEvent(QShowEvent* event) {
    Actions::singleton().fit.setEnabled(true);
    QGraphicsView::showEvent(event);
    // Only now has the view its size in the tab to fit the drawing into.
    if (!m_shown) {
        firstFit();
        m_shown = true;
        m_fitFollowsSize = true;
    }
}

void View::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    if (m_fitFollowsSize)
        firstFit();
}

} // namespace tolvane::sdf::schematic
