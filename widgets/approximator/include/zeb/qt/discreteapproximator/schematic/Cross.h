#pragma once

#include "zeb/core/Geometry.h"

#include <QGraphicsPathItem>

namespace zeb::qt::discreteapproximator::schematic {

// The red marker of the current input value, labelled with that value.
class Cross : public QGraphicsPathItem {
public:
    Cross();

    const zeb::core::PointF& markedValue() const { return m_value; }
    void setMarkedValue(const zeb::core::PointF& value);
    QString labelText() const;

private:
    zeb::core::PointF m_value;
    QGraphicsSimpleTextItem* m_label;
};

} // namespace zeb::qt::discreteapproximator::schematic
