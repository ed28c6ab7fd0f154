#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <array>

namespace tolvane::sdf::schematic {

// The handles around a resizable block, in this order.
enum Handle {
    TopLeft,
    TopMiddle,
    TopRight,
    MiddleLeft,
    MiddleRight,
    BottomLeft,
    BottomMiddle,
    BottomRight,
};

// Where the parts of a block lie around its origin, the centre of its body:
// the grip bar above the body, the thin bar below it, its visible inputs on
// the left and outputs on the right, each two grid steps apart around the
// middle, and the resize handles inside the bounds.
struct BlockGeometry {
    QRectF body;
    QRectF topBar;
    QRectF bottomBar;
    QRectF bounds;
    QList<QPointF> inputs;
    QList<QPointF> outputs;
    std::array<QRectF, 8> handles;
};

BlockGeometry layOutBlock(const QSizeF& body, int visibleInputs, int visibleOutputs, double grid);

// The rows of `count` connectors of one side, from the top.
QList<double> connectorRows(int count, double grid);

// A connector's value box is a whole number of grid steps wide, less one,
// and at least two.
int valueBoxWidth(double textWidth, double grid);

// The centre of a connector's value box relative to its block's origin.
// `side` is the connector's side (1 left, 2 right, 4 top, 8 bottom),
// `sideIndex` its place on that side and `siblings` the number of visible
// connectors there.
QPointF valueBoxOffset(int side, int sideIndex, int siblings, const QSizeF& box, const QSizeF& body,
                       double grid);

} // namespace tolvane::sdf::schematic
