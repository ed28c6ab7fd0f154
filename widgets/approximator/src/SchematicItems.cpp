/*
 * Provides the movable drawings of the scene: a round point that shows its coordinates while the
 * mouse is over it, a line, and a red cross with a permanent label. Each is drawn around its own
 * origin, so the scene places it with setPos() alone, and the texts are child items that follow.
 */
#include "zeb/qt/discreteapproximator/schematic/Cross.h"
#include "zeb/qt/discreteapproximator/schematic/Line.h"
#include "zeb/qt/discreteapproximator/schematic/Point.h"
#include "zeb/qt/discreteapproximator/schematic/PosDisplay.h"

#include <QBrush>
#include <QPainterPath>
#include <QPen>

namespace zeb::qt::discreteapproximator::schematic {

namespace {

QString approximatorValueText(double x, double y) {
    return QStringLiteral("(%1,%2)").arg(QString::number(x, 'g', 6), QString::number(y, 'g', 6));
}

} // namespace

PosDisplay::PosDisplay(QGraphicsItem* parent) : QGraphicsSimpleTextItem(parent) {}

void PosDisplay::setValue(double x, double y) {
    setText(approximatorValueText(x, y));
    // Centred 22 pixels above the point.
    setPos(-boundingRect().width() / 2, -22 - boundingRect().height() / 2);
}

// The ellipse is centred on the origin, so the item's position is the point's centre.
Point::Point() : QGraphicsEllipseItem(-6, -6, 12, 12), m_display(new PosDisplay(this)) {
    setAcceptHoverEvents(true);
    m_display->hide();
    // Comes after hide(), because setSelectedLook() sets the stacking order only while the text is
    // hidden.
    setSelectedLook(false);
}

void Point::setValue(const zeb::core::PointF& value) {
    m_display->setValue(value.x, value.y);
}

void Point::setSelectedLook(bool selected) {
    m_selected = selected;
    const QColor colour = selected ? Qt::green : Qt::blue;
    setPen(QPen(colour, 1));
    setBrush(colour);
    // A point under the mouse stays raised at 1000 when the selection changes; hoverLeaveEvent()
    // puts it back.
    if (!m_display->isVisible())
        setZValue(restingZ());
}

void Point::hoverEnterEvent(QGraphicsSceneHoverEvent* event) {
    setZValue(1000);
    m_display->show();
    QGraphicsEllipseItem::hoverEnterEvent(event);
}

void Point::hoverLeaveEvent(QGraphicsSceneHoverEvent* event) {
    m_display->hide();
    setZValue(restingZ());
    QGraphicsEllipseItem::hoverLeaveEvent(event);
}

Line::Line() {
    setZValue(0);
}

Cross::Cross() : m_label(new QGraphicsSimpleTextItem(this)) {
    QPainterPath strokes;
    strokes.moveTo(-5, 0);
    strokes.lineTo(5, 0);
    strokes.moveTo(0, -5);
    strokes.lineTo(0, 5);
    setPath(strokes);
    setPen(QPen(Qt::red, 3));
    setZValue(1000);
    // Gives the label its first text and place from the initial value.
    setMarkedValue(m_value);
}

void Cross::setMarkedValue(const zeb::core::PointF& value) {
    m_value = value;
    m_label->setText(approximatorValueText(value.x, value.y));
    m_label->setPos(-m_label->boundingRect().width() / 2, 10);
}

QString Cross::labelText() const {
    return m_label->text();
}

} // namespace zeb::qt::discreteapproximator::schematic
