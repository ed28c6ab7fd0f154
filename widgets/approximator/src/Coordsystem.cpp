/*
 * Draws the frame around a plotted curve: two axes with arrowheads and names, dashed bounds at the
 * right and top, and four labels for the ends of the shown value ranges. The constructor creates
 * the child items once, and later calls only move them or change their text. A text's width
 * decides where it has to stand, so layout(), setRange() and setAxisText() all end in
 * placeTexts(), which uses the size kept by the last layout(). The pixel offsets describe a plot
 * area from 50 to w - 50 across and from 40 to h - 30 down, which must agree with the margins used
 * by schematic::Model.
 */
#include "zeb/qt/discreteapproximator/schematic/Coordsystem.h"

#include <QBrush>
#include <QGraphicsLineItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QPen>

namespace zeb::qt::discreteapproximator::schematic {

namespace {

constexpr qreal coordsystemArrowLength = 6;
constexpr qreal coordsystemLabelMargin = 2;

QGraphicsPolygonItem* coordsystemArrow(QGraphicsItem* parent) {
    auto* arrow = new QGraphicsPolygonItem(parent);
    arrow->setPen(Qt::NoPen);
    arrow->setBrush(Qt::black);
    return arrow;
}

// Moves an item so that the point of its bounding box named by the alignment
// lies at the anchor.
void coordsystemPlace(QGraphicsItem* item, QPointF anchor, Qt::Alignment alignment) {
    const QRectF box = item->boundingRect();
    qreal x = anchor.x() - box.width() / 2;
    if (alignment & Qt::AlignLeft)
        x = anchor.x();
    else if (alignment & Qt::AlignRight)
        x = anchor.x() - box.width();
    qreal y = anchor.y() - box.height() / 2;
    if (alignment & Qt::AlignTop)
        y = anchor.y();
    else if (alignment & Qt::AlignBottom)
        y = anchor.y() - box.height();
    // A bounding box need not start at the item's own origin, so its offset is taken off;
    // otherwise the item would stand beside the anchor by that amount.
    item->setPos(x - box.left(), y - box.top());
}

} // namespace

Coordsystem::Coordsystem()
    : m_xAxis(new QGraphicsLineItem(this)), m_yAxis(new QGraphicsLineItem(this)),
      m_right(new QGraphicsLineItem(this)), m_top(new QGraphicsLineItem(this)),
      m_xArrow(coordsystemArrow(this)), m_yArrow(coordsystemArrow(this)),
      m_xName(new QGraphicsSimpleTextItem(QStringLiteral("x"), this)),
      m_yName(new QGraphicsSimpleTextItem(QStringLiteral("y"), this)) {
    // The item itself paints nothing, its children do all the drawing.
    setFlag(ItemHasNoContents);
    setZValue(10);
    const QPen axisPen(Qt::black, 3);
    m_xAxis->setPen(axisPen);
    m_yAxis->setPen(axisPen);
    QPen boundPen(Qt::darkGray, 0, Qt::DashLine);
    boundPen.setCosmetic(true);
    m_right->setPen(boundPen);
    m_top->setPen(boundPen);
    for (std::size_t i = 0; i < m_rangeBoxes.size(); ++i) {
        m_rangeBoxes[i] = new QGraphicsRectItem(this);
        m_rangeBoxes[i]->setPen(Qt::NoPen);
        m_rangeBoxes[i]->setBrush(Qt::white);
        // Lifts the white boxes above the axes and bounds, so that a label stays readable where a
        // line runs behind it.
        m_rangeBoxes[i]->setZValue(5);
        // The text is a child of its box, so placing the box carries the text along.
        m_rangeTexts[i] = new QGraphicsSimpleTextItem(m_rangeBoxes[i]);
    }
}

void Coordsystem::layout(qreal width, qreal height) {
    m_width = width;
    m_height = height;
    const qreal w = width;
    const qreal h = height;
    // With w = 400 and h = 300 the axis runs from (45,270) to (360,270): 5 pixels left of the y
    // axis and 10 past the plot area's right edge at 350.
    m_xAxis->setLine(45, h - 30, w - 40, h - 30);
    m_yAxis->setLine(50, h - 25, 50, 30);
    m_right->setLine(w - 50, h - 27, w - 50, 40);
    m_top->setLine(47, 40, w - 50, 40);
    const qreal a = coordsystemArrowLength;
    // For the same size the tip is at (366,270) and the base reaches from y = 266 to 274, as a / 2
    // + 1 is 4.
    m_xArrow->setPolygon(QPolygonF({QPointF(w - 40 + a, h - 30), QPointF(w - 40, h - 30 - a / 2 - 1),
                                    QPointF(w - 40, h - 30 + a / 2 + 1)}));
    m_yArrow->setPolygon(
        QPolygonF({QPointF(50, 30 - a), QPointF(50 - a / 2 - 1, 30), QPointF(50 + a / 2 + 1, 30)}));
    placeTexts();
}

void Coordsystem::setRange(double lowestX, double highestX, double lowestY, double highestY) {
    // The order must be that of the RangeLabel values, which index the same arrays in placeTexts()
    // and rangeText().
    const std::array<double, 4> values = {lowestX, highestX, lowestY, highestY};
    for (std::size_t i = 0; i < values.size(); ++i) {
        QGraphicsSimpleTextItem* text = m_rangeTexts[i];
        text->setText(QString::number(values[i], 'g', 4));
        text->setPos(coordsystemLabelMargin, 0);
        // The box is wider than its text by the margin on both sides: a text 30 pixels wide gets a
        // box of 34.
        m_rangeBoxes[i]->setRect(0, 0, text->boundingRect().width() + 2 * coordsystemLabelMargin,
                                 text->boundingRect().height());
    }
    placeTexts();
}

void Coordsystem::setAxisText(Qt::Orientation axis, const QString& text) {
    (axis == Qt::Horizontal ? m_xName : m_yName)->setText(text);
    placeTexts();
}

QString Coordsystem::rangeText(RangeLabel label) const {
    return m_rangeTexts[label]->text();
}

QString Coordsystem::axisText(Qt::Orientation axis) const {
    return axis == Qt::Horizontal ? m_xName->text() : m_yName->text();
}

void Coordsystem::placeTexts() {
    const qreal w = m_width;
    const qreal h = m_height;
    coordsystemPlace(m_rangeBoxes[LowestX], QPointF(50, h - 27), Qt::AlignHCenter | Qt::AlignTop);
    coordsystemPlace(m_rangeBoxes[HighestX], QPointF(w - 50, h - 27), Qt::AlignHCenter | Qt::AlignTop);
    coordsystemPlace(m_rangeBoxes[LowestY], QPointF(46, h - 30), Qt::AlignRight | Qt::AlignVCenter);
    coordsystemPlace(m_rangeBoxes[HighestY], QPointF(46, 40), Qt::AlignRight | Qt::AlignVCenter);
    coordsystemPlace(m_xName, QPointF(w - 30, h - 30), Qt::AlignLeft | Qt::AlignVCenter);
    coordsystemPlace(m_yName, QPointF(50, 20), Qt::AlignHCenter | Qt::AlignBottom);
}

} // namespace zeb::qt::discreteapproximator::schematic
