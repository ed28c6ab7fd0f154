/*
 * Declares the scene item for one support point, whose selected flag sets its look and resting
 * height and whose child display shows the value.
 */
#pragma once

#include "zeb/core/Geometry.h"

#include <QGraphicsEllipseItem>

namespace zeb::qt::discreteapproximator::schematic {

class PosDisplay;

// A support point: blue, green while selected; hovering shows its value.
class Point : public QGraphicsEllipseItem {
public:
    // Lies above UserType, as Qt asks of custom items, so qgraphicsitem_cast can recognise a
    // Point.
    enum { Type = UserType + 161 };

    Point();

    int type() const override { return Type; }

    void setValue(const zeb::core::PointF& value);
    void setSelectedLook(bool selected);
    bool selectedLook() const { return m_selected; }
    const PosDisplay* posDisplay() const { return m_display; }

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;

private:
    // Selected points rest above the others, so they stay on top where points overlap.
    qreal restingZ() const { return m_selected ? 100 : 50; }

    bool m_selected = false;
    PosDisplay* m_display;
};

} // namespace zeb::qt::discreteapproximator::schematic
