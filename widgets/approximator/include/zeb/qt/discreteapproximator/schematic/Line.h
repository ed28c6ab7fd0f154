#pragma once

#include <QGraphicsLineItem>

namespace zeb::qt::discreteapproximator::schematic {

// A piece of the curve between two points, or beyond an end point.
class Line : public QGraphicsLineItem {
public:
    Line();
};

} // namespace zeb::qt::discreteapproximator::schematic
