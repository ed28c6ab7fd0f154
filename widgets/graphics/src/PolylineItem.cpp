#include "zeb/qt/graphics/PolylineItem.h"

#include <QPainter>

namespace zeb::qt::graphics {

PolylineItem::PolylineItem(QGraphicsItem* parent) : QGraphicsPolygonItem(parent) {}

PolylineItem::PolylineItem(const QPolygonF& polygon, QGraphicsItem* parent)
    : QGraphicsPolygonItem(polygon, parent) {}

PolylineItem::~PolylineItem() = default;

void PolylineItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    painter->setPen(pen());
    painter->setBrush(brush());
    painter->drawPolyline(polygon());
}

} // namespace zeb::qt::graphics
