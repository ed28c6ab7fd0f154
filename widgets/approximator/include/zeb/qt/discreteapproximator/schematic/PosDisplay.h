#pragma once

#include <QGraphicsSimpleTextItem>

namespace zeb::qt::discreteapproximator::schematic {

// The value "(x,y)" shown above a point while the mouse is over it.
class PosDisplay : public QGraphicsSimpleTextItem {
public:
    explicit PosDisplay(QGraphicsItem* parent);

    void setValue(double x, double y);
};

} // namespace zeb::qt::discreteapproximator::schematic
