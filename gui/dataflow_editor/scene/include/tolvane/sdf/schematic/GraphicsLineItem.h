#pragma once

#include "zeb/qt/graphics/PolylineItem.h"

#include <QLineF>
#include <functional>

namespace tolvane::sdf::schematic {

// A polyline that a click hits within `tolerance` of the drawn line, while
// a selection area selects it only where it touches the drawn line itself.
class GraphicsLineItem : public zeb::qt::graphics::PolylineItem {
public:
    explicit GraphicsLineItem(double tolerance, QGraphicsItem* parent = nullptr);

    QRectF boundingRect() const override;
    bool contains(const QPointF& point) const override;
    bool collidesWithPath(const QPainterPath& path, Qt::ItemSelectionMode mode) const override;

    // The first and the last point.
    QLineF line() const;
    // The polyline becomes exactly the two points.
    void setLine(const QLineF& line);

private:
    // Each segment stroked at the width.
    bool anySegment(double width, const std::function<bool(const QPainterPath&)>& hit) const;

    double m_tolerance;
};

} // namespace tolvane::sdf::schematic
