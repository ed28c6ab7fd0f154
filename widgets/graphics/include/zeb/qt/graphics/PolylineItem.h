#pragma once

#include <QGraphicsPolygonItem>

namespace zeb::qt::graphics {

// A polygon item drawn as an open line: no segment from the last point back
// to the first, no fill between, no selection outline. Shape and hit testing
// are the polygon item's. Add it to a scene after making it.
class PolylineItem : public QGraphicsPolygonItem {
public:
    explicit PolylineItem(QGraphicsItem* parent = nullptr);
    explicit PolylineItem(const QPolygonF& polygon, QGraphicsItem* parent = nullptr);
    ~PolylineItem() override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget = nullptr) override;
};

} // namespace zeb::qt::graphics
