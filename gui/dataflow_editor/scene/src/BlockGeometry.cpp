#include "tolvane/sdf/schematic/BlockGeometry.h"

#include <cmath>

namespace tolvane::sdf::schematic {

namespace {

// The connector square reaches 5 units above its centre and 6 below.
constexpr double connectorAbove = 5.0;
constexpr double connectorBelow = 6.0;
// How far the bounds reach out to take a side's connectors in.
constexpr double connectorReach = 11.0;
// The free margin around everything a block draws.
constexpr double blockMargin = 8.0;
constexpr double handleSize = 6.0;
// A value box's gap from the body's edge.
constexpr double valueBoxGap = 14.0;

void takeConnectorsIn(QRectF& bounds, const QList<QPointF>& connectors, bool left) {
    if (connectors.isEmpty())
        return;
    if (left)
        bounds.setLeft(bounds.left() - connectorReach);
    else
        bounds.setRight(bounds.right() + connectorReach);
    bounds.setTop(std::min(bounds.top(), connectors.first().y() - connectorAbove));
    bounds.setBottom(std::max(bounds.bottom(), connectors.last().y() + connectorBelow));
}

} // namespace

QList<double> connectorRows(int count, double grid) {
    double y = -2.0 * (count / 2) * grid;
    if (count % 2 == 0)
        y += grid;
    QList<double> rows;
    for (int j = 0; j < count; ++j)
        rows.append(y + 2.0 * j * grid);
    return rows;
}

BlockGeometry layOutBlock(const QSizeF& bodySize, int visibleInputs, int visibleOutputs, double grid) {
    BlockGeometry geometry;
    const double w = bodySize.width();
    const double h = bodySize.height();
    geometry.body = QRectF(-w / 2, -h / 2, w, h);
    geometry.topBar = QRectF(geometry.body.x(), geometry.body.y() - 7, w, 7);
    geometry.bottomBar = QRectF(geometry.body.x(), geometry.body.y() + h, w, 2);
    for (double y : connectorRows(visibleInputs, grid))
        geometry.inputs.append(QPointF(geometry.body.x() - 6, y));
    for (double y : connectorRows(visibleOutputs, grid))
        geometry.outputs.append(QPointF(geometry.body.x() + w + 5, y));

    QRectF bounds = geometry.topBar | geometry.body | geometry.bottomBar;
    takeConnectorsIn(bounds, geometry.inputs, true);
    takeConnectorsIn(bounds, geometry.outputs, false);
    bounds.adjust(-blockMargin, -blockMargin, blockMargin, blockMargin);
    geometry.bounds = bounds;

    const double left = bounds.left();
    const double top = bounds.top();
    const double right = bounds.right() - handleSize;
    const double bottom = bounds.bottom() - handleSize;
    const double middle = -handleSize / 2;
    const QSizeF size(handleSize, handleSize);
    geometry.handles = {QRectF(QPointF(left, top), size),      QRectF(QPointF(middle, top), size),
                        QRectF(QPointF(right, top), size),     QRectF(QPointF(left, middle), size),
                        QRectF(QPointF(right, middle), size),  QRectF(QPointF(left, bottom), size),
                        QRectF(QPointF(middle, bottom), size), QRectF(QPointF(right, bottom), size)};
    return geometry;
}

int valueBoxWidth(double textWidth, double grid) {
    const int step = static_cast<int>(grid);
    int width = 2 * step - 1;
    while (width <= textWidth)
        width += step;
    return width;
}

QPointF valueBoxOffset(int side, int sideIndex, int siblings, const QSizeF& box, const QSizeF& body,
                       double grid) {
    // An even body extent gets one more unit, so that the box lines up with
    // the connector squares, which reach one unit further down and right.
    const auto odd = [](double extent) { return static_cast<long>(extent) % 2 == 0 ? extent + 1 : extent; };
    const double w = odd(body.width());
    const double h = odd(body.height());
    const double along = 2.0 * sideIndex * grid;
    switch (side) {
    case 4:
        return QPointF(along, -(box.height() + h) / 2);
    case 8:
        return QPointF(along, (box.height() + h) / 2);
    default:
        break;
    }
    const double halfSquare = 5.5;
    const double y = along - halfSquare * (siblings - 1) - (siblings - 1) / 2;
    const double x = (box.width() + w) / 2 + valueBoxGap;
    return QPointF(side == 2 ? x : -x, y);
}

} // namespace tolvane::sdf::schematic
