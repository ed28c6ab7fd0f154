#pragma once

#include "zeb/qt/laserrangefinder/Scene.h"

namespace zeb::qt::laserrangefinder {

// A scan with a translucent sector over the region an analysis looks at,
// cut to the scanner's field of view.
class AnalysisScene : public Scene {
public:
    explicit AnalysisScene(QObject* parent = nullptr);
    ~AnalysisScene() override;

    // The field of view may have changed: the sector follows it.
    void setData(const zeb::core::LaserScanMessage& scan) override;

    // The sector's direction in degrees.
    void setAngle(double degrees);
    void setOpeningAngle(double degrees);
    void setDistance(double metres);

    QGraphicsEllipseItem* sector() const { return m_sector; }

private:
    void updateGraphic();

    double m_direction = 0;
    double m_openingAngle = 0;
    double m_distance = 0;
    QGraphicsEllipseItem* m_sector;
};

} // namespace zeb::qt::laserrangefinder
