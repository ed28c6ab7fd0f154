#pragma once

#include <QPainter>

namespace zeb::qt {

// A painter that also draws arrows: a line with a head at its second point,
// sized by the pen's width.
class Painter : public QPainter {
public:
    explicit Painter(QPaintDevice* device);

    void drawArrow(const QLineF& line);
    void drawArrow(const QPointF& from, const QPointF& to);
    void drawArrow(const QLine& line);
    void drawArrow(const QPoint& from, const QPoint& to);
    void drawArrow(int x1, int y1, int x2, int y2);
};

} // namespace zeb::qt
