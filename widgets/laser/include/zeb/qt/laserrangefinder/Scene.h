#pragma once

#include <QGraphicsScene>
#include <QList>

class QGraphicsEllipseItem;
class QGraphicsLineItem;

namespace zeb::core {
struct LaserScanMessage;
}

namespace zeb::qt::laserrangefinder {

// One laser scan seen from above, in centimetres: a dot per range, a one-metre
// grid over the maximum range, the axes and the bounds of the field of view.
class Scene : public QGraphicsScene {
public:
    explicit Scene(QObject* parent = nullptr);
    ~Scene() override;

    // Shows the scan; an empty scan clears the scene.
    virtual void setData(const zeb::core::LaserScanMessage& scan);

    const QList<QGraphicsEllipseItem*>& dots() const { return m_dots; }
    const QList<QGraphicsLineItem*>& gridLines() const { return m_gridLines; }
    QGraphicsLineItem* xAxis() const { return m_xAxis; }
    QGraphicsLineItem* yAxis() const { return m_yAxis; }
    QGraphicsLineItem* startAngleLine() const { return m_startAngleLine; }
    QGraphicsLineItem* endAngleLine() const { return m_endAngleLine; }

protected:
    // The last scan's angles, in radians.
    float startAngle() const { return m_startAngle; }
    float endAngle() const { return m_endAngle; }

private:
    void resetGrid();
    void resetAngleLines();
    void cleanup();

    QList<QGraphicsEllipseItem*> m_dots;
    QGraphicsLineItem* m_xAxis;
    QGraphicsLineItem* m_yAxis;
    QGraphicsLineItem* m_startAngleLine;
    QGraphicsLineItem* m_endAngleLine;
    QList<QGraphicsLineItem*> m_gridLines;
    float m_maxRange = 0;
    float m_startAngle = 0;
    float m_endAngle = 0;
};

} // namespace zeb::qt::laserrangefinder
