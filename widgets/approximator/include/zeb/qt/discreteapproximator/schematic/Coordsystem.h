#pragma once

#include <QGraphicsItem>
#include <array>

class QGraphicsLineItem;
class QGraphicsPolygonItem;
class QGraphicsRectItem;
class QGraphicsSimpleTextItem;

namespace zeb::qt::discreteapproximator::schematic {

// The axes of the schematic with their names, the dashed upper bounds of the
// plot area and the labels of the displayed range.
class Coordsystem : public QGraphicsItem {
public:
    enum RangeLabel { LowestX, HighestX, LowestY, HighestY };

    Coordsystem();

    QRectF boundingRect() const override { return QRectF(); }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

    // Places everything for a scene of this size.
    void layout(qreal width, qreal height);
    void setRange(double lowestX, double highestX, double lowestY, double highestY);
    void setAxisText(Qt::Orientation axis, const QString& text);
    QString rangeText(RangeLabel label) const;
    QString axisText(Qt::Orientation axis) const;

private:
    void placeTexts();

    QGraphicsLineItem* m_xAxis;
    QGraphicsLineItem* m_yAxis;
    QGraphicsLineItem* m_right;
    QGraphicsLineItem* m_top;
    QGraphicsPolygonItem* m_xArrow;
    QGraphicsPolygonItem* m_yArrow;
    std::array<QGraphicsRectItem*, 4> m_rangeBoxes;
    std::array<QGraphicsSimpleTextItem*, 4> m_rangeTexts;
    QGraphicsSimpleTextItem* m_xName;
    QGraphicsSimpleTextItem* m_yName;
    qreal m_width = 0;
    qreal m_height = 0;
};

} // namespace zeb::qt::discreteapproximator::schematic
