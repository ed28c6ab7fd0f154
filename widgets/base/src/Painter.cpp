#include "zeb/qt/Painter.h"

namespace zeb::qt {

Painter::Painter(QPaintDevice* device) : QPainter(device) {}

void Painter::drawArrow(const QLineF& line) {
    drawLine(line);
    // A line without length has no direction to point the head in.
    if (line.length() == 0)
        return;
    const double dx = line.dx();
    const double dy = line.dy();
    const double unit = (pen().widthF() + 1) / line.length();
    // The head's strokes end 7 pen units back along the line and 4 to each side.
    const QPointF back(line.x2() - 7 * unit * dx, line.y2() - 7 * unit * dy);
    const QPointF side(4 * unit * dy, -4 * unit * dx);
    drawLine(line.p2(), back - side);
    drawLine(line.p2(), back + side);
}

void Painter::drawArrow(const QPointF& from, const QPointF& to) {
    drawArrow(QLineF(from, to));
}

void Painter::drawArrow(const QLine& line) {
    drawArrow(QLineF(line));
}

void Painter::drawArrow(const QPoint& from, const QPoint& to) {
    drawArrow(QLineF(from, to));
}

void Painter::drawArrow(int x1, int y1, int x2, int y2) {
    drawArrow(QLineF(x1, y1, x2, y2));
}

} // namespace zeb::qt
