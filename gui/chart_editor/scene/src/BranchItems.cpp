#include "tolvane/sfc/schematic/BranchItems.h"

#include <QPainter>
#include <QPainterPath>

namespace tolvane::sfc::schematic {

namespace {

void useBlackPen(QPainter& painter) {
    QPen pen = painter.pen();
    pen.setColor(Qt::black);
    painter.setPen(pen);
}

} // namespace

BranchItem::BranchItem(Model& scene, ModelIndex index, double y, double height)
    : ModelItem(scene, index, QRectF(0, 0, cellWidth, cellHeight)), m_y(y), m_height(height) {}

void BranchItem::updateGeometry() {
    prepareGeometryChange();
    m_rectangle = QRectF(lineX, m_y, data(DataRole::ColumnSpan).toInt() * cellWidth, m_height);
    update();
}

QPainterPath BranchItem::shape() const {
    QPainterPath path;
    path.addRect(m_rectangle.adjusted(-2, -2, 2, 2));
    return path;
}

AlternativeBranchOpenItem::AlternativeBranchOpenItem(Model& scene, ModelIndex index)
    : BranchItem(scene, index, 12, 0) {}

void AlternativeBranchOpenItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
                                      QWidget* widget) {
    useBlackPen(*painter);
    painter->drawLine(QLineF(m_rectangle.topLeft(), m_rectangle.bottomRight()));
    ModelItem::paint(painter, option, widget);
}

AlternativeBranchCloseItem::AlternativeBranchCloseItem(Model& scene, ModelIndex index)
    : BranchItem(scene, index, 28, 0) {}

void AlternativeBranchCloseItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
                                       QWidget* widget) {
    useBlackPen(*painter);
    painter->drawLine(QLineF(m_rectangle.topLeft(), m_rectangle.bottomRight()));
    // The stub down to the item below the convergence.
    painter->drawLine(QLineF(m_rectangle.topLeft(), m_rectangle.topLeft() + QPointF(0, 11)));
    ModelItem::paint(painter, option, widget);
}

ParallelBranchOpenItem::ParallelBranchOpenItem(Model& scene, ModelIndex index)
    : BranchItem(scene, index, 33, 2) {}

void ParallelBranchOpenItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
                                   QWidget* widget) {
    useBlackPen(*painter);
    painter->drawLine(QLineF(m_rectangle.topLeft(), m_rectangle.topRight()));
    painter->drawLine(QLineF(m_rectangle.bottomLeft(), m_rectangle.bottomRight()));
    ModelItem::paint(painter, option, widget);
}

ParallelBranchCloseItem::ParallelBranchCloseItem(Model& scene, ModelIndex index)
    : BranchItem(scene, index, 5, 2) {}

void ParallelBranchCloseItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
                                    QWidget* widget) {
    useBlackPen(*painter);
    painter->drawLine(QLineF(m_rectangle.topLeft(), m_rectangle.topRight()));
    painter->drawLine(QLineF(m_rectangle.bottomLeft(), m_rectangle.bottomRight()));
    ModelItem::paint(painter, option, widget);
}

} // namespace tolvane::sfc::schematic
