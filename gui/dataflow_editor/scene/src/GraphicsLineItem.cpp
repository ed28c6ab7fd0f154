#include "tolvane/sdf/schematic/GraphicsLineItem.h"

#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPen>

namespace tolvane::sdf::schematic {

GraphicsLineItem::GraphicsLineItem(double tolerance, QGraphicsItem* parent)
    : PolylineItem(parent), m_tolerance(tolerance) {}

QRectF GraphicsLineItem::boundingRect() const {
    return polygon().boundingRect().adjusted(-m_tolerance, -m_tolerance, m_tolerance, m_tolerance);
}

bool GraphicsLineItem::anySegment(double width, const std::function<bool(const QPainterPath&)>& hit) const {
    const QPolygonF points = polygon();
    if (points.size() < 2)
        return false;
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    for (qsizetype i = 1; i < points.size(); ++i) {
        QPainterPath segment(points[i - 1]);
        segment.lineTo(points[i]);
        if (hit(stroker.createStroke(segment)))
            return true;
    }
    return false;
}

bool GraphicsLineItem::contains(const QPointF& point) const {
    QPainterPath spot;
    spot.addRect(QRectF(point, QSizeF(1, 1)));
    return anySegment(2 * m_tolerance - 1,
                      [&](const QPainterPath& stroke) { return stroke.intersects(spot); });
}

bool GraphicsLineItem::collidesWithPath(const QPainterPath& path, Qt::ItemSelectionMode) const {
    return anySegment(pen().widthF(), [&](const QPainterPath& stroke) { return stroke.intersects(path); });
}

QLineF GraphicsLineItem::line() const {
    const QPolygonF points = polygon();
    return points.isEmpty() ? QLineF() : QLineF(points.first(), points.last());
}

void GraphicsLineItem::setLine(const QLineF& line) {
    setPolygon(QPolygonF({line.p1(), line.p2()}));
}

} // namespace tolvane::sdf::schematic
