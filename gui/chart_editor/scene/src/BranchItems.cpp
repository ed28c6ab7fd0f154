/*
 * Draws the horizontal lines at which a chart splits into columns and joins again: single for
 * alternative branches, double for parallel ones. updateGeometry() stores the line's place in
 * m_rectangle, and painting, hit areas and extended bounds all read it from there, so it has to
 * run again when the column span or a neighbour changes. An alternative line next to a parallel
 * one moves to that line's height; lineY() decides this from the neighbour's kind, and shape() and
 * boundingRect() later recognise it by the stored y.
 */
#include "tolvane/sfc/schematic/BranchItems.h"

#include <QPainter>
#include <QPainterPath>

namespace tolvane::sfc::schematic {

namespace {

// Changes the colour only; the width and style the painter came with stay.
void useBlackPen(QPainter& painter) {
    QPen pen = painter.pen();
    pen.setColor(Qt::black);
    painter.setPen(pen);
}

// Where an alternative join's stub ends, just above the row below.
constexpr double stubEndY = 39;

} // namespace

BranchItem::BranchItem(Model& scene, ModelIndex index, double height)
    : ModelItem(scene, index, QRectF(0, 0, cellWidth, cellHeight)), m_height(height) {}

void BranchItem::updateGeometry() {
    prepareGeometryChange();
    // The bounds can depend on this rectangle, so prepareGeometryChange() has to come before it
    // changes. With a column span of 3 the line runs from lineX to lineX + 3 * cellWidth.
    m_rectangle = QRectF(lineX, lineY(), data(DataRole::ColumnSpan).toInt() * cellWidth, m_height);
    update();
}

QPainterPath BranchItem::shape() const {
    return hitArea(2, 2);
}

// For lines whose hit area may reach outside the base bounds: the scene neither finds nor repaints
// an item reliably beyond its boundingRect().
QRectF BranchItem::boundsWithShape() const {
    return ModelItem::boundingRect() | shape().boundingRect();
}

// A line of height 0 has no area to press on. With 2 above and 2 below it becomes a strip 4 high,
// and 2 longer at each end.
QPainterPath BranchItem::hitArea(double above, double below) const {
    QPainterPath path;
    path.addRect(m_rectangle.adjusted(-2, -above, 2, below));
    return path;
}

AlternativeBranchOpenItem::AlternativeBranchOpenItem(Model& scene, ModelIndex index)
    : BranchItem(scene, index, 0) {}

double AlternativeBranchOpenItem::lineYAfter(ItemKind previous) {
    return previous == ItemKind::ParallelBranchClose ? ParallelBranchCloseItem::lowerLineY : 12;
}

double AlternativeBranchOpenItem::lineY() const {
    return lineYAfter(kindOf(firstNeighbour(DataRole::Predecessors)));
}

// The exact comparison of doubles works because lineY() returned this same constant. The strip
// keeps its height of 4 but lies wholly below the line.
QPainterPath AlternativeBranchOpenItem::shape() const {
    return m_rectangle.y() == ParallelBranchCloseItem::lowerLineY ? hitArea(0, 4) : BranchItem::shape();
}

QRectF AlternativeBranchOpenItem::boundingRect() const {
    return m_rectangle.y() == ParallelBranchCloseItem::lowerLineY ? boundsWithShape()
                                                                  : BranchItem::boundingRect();
}

void AlternativeBranchOpenItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
                                      QWidget* widget) {
    useBlackPen(*painter);
    // The height is 0 here, so these two corners lie at the same y and the line is horizontal.
    painter->drawLine(QLineF(m_rectangle.topLeft(), m_rectangle.bottomRight()));
    ModelItem::paint(painter, option, widget);
}

AlternativeBranchCloseItem::AlternativeBranchCloseItem(Model& scene, ModelIndex index)
    : BranchItem(scene, index, 0) {}

double AlternativeBranchCloseItem::lineYBefore(ItemKind next) {
    return next == ItemKind::ParallelBranchOpen ? ParallelBranchOpenItem::upperLineY : 28;
}

double AlternativeBranchCloseItem::lineY() const {
    return lineYBefore(kindOf(firstNeighbour(DataRole::Successors)));
}

// The mirror image of the opening line: the strip of 4 lies wholly above the line when a parallel
// split follows.
QPainterPath AlternativeBranchCloseItem::shape() const {
    return m_rectangle.y() == ParallelBranchOpenItem::upperLineY ? hitArea(4, 0) : BranchItem::shape();
}

QRectF AlternativeBranchCloseItem::boundingRect() const {
    return m_rectangle.y() == ParallelBranchOpenItem::upperLineY ? boundsWithShape()
                                                                 : BranchItem::boundingRect();
}

void AlternativeBranchCloseItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
                                       QWidget* widget) {
    useBlackPen(*painter);
    painter->drawLine(QLineF(m_rectangle.topLeft(), m_rectangle.bottomRight()));
    // The stub down to the item below the convergence.
    painter->drawLine(QLineF(m_rectangle.topLeft(), QPointF(m_rectangle.left(), stubEndY)));
    ModelItem::paint(painter, option, widget);
}

ParallelBranchOpenItem::ParallelBranchOpenItem(Model& scene, ModelIndex index)
    : BranchItem(scene, index, 2) {}

void ParallelBranchOpenItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
                                   QWidget* widget) {
    useBlackPen(*painter);
    painter->drawLine(QLineF(m_rectangle.topLeft(), m_rectangle.topRight()));
    painter->drawLine(QLineF(m_rectangle.bottomLeft(), m_rectangle.bottomRight()));
    ModelItem::paint(painter, option, widget);
}

// The height is the distance between the two lines, so the second falls on lowerLineY when the
// first is at upperLineY.
ParallelBranchCloseItem::ParallelBranchCloseItem(Model& scene, ModelIndex index)
    : BranchItem(scene, index, lowerLineY - upperLineY) {}

void ParallelBranchCloseItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
                                    QWidget* widget) {
    useBlackPen(*painter);
    painter->drawLine(QLineF(m_rectangle.topLeft(), m_rectangle.topRight()));
    painter->drawLine(QLineF(m_rectangle.bottomLeft(), m_rectangle.bottomRight()));
    ModelItem::paint(painter, option, widget);
}

} // namespace tolvane::sfc::schematic
