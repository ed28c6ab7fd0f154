/*
 * Lays a translucent sector over the scan drawn by the base scene. The setters bring their input
 * to degrees or scene units, return early if nothing changed, and otherwise call updateGraphic(),
 * which cuts the sector to the scan's angles and puts it into the scene or takes it out.
 */
#include "zeb/qt/laserrangefinder/AnalysisScene.h"

#include "zeb/core/Angle.h"

#include <QBrush>
#include <QGraphicsEllipseItem>
#include <QPen>
#include <numbers>

namespace zeb::qt::laserrangefinder {

namespace {

double analysisDegrees(float radians) {
    return radians * 180.0 / std::numbers::pi;
}

} // namespace

AnalysisScene::AnalysisScene(QObject* parent) : Scene(parent), m_sector(new QGraphicsEllipseItem) {
    const QColor translucentRed(255, 0, 0, 127);
    m_sector->setPen(translucentRed);
    m_sector->setBrush(translucentRed);
}

// The sector belongs to this class whether or not it is in the scene, so it is taken out first and
// then deleted.
AnalysisScene::~AnalysisScene() {
    if (m_sector->scene() == this)
        removeItem(m_sector);
    delete m_sector;
}

void AnalysisScene::setData(const zeb::core::LaserScanMessage& scan) {
    // The base stores the new angles, which updateGraphic() reads, so it has to run first.
    Scene::setData(scan);
    updateGraphic();
}

void AnalysisScene::setAngle(double degrees) {
    const double direction = zeb::core::mapToMinus180to180Degrees(degrees);
    if (direction == m_direction)
        return;
    m_direction = direction;
    updateGraphic();
}

void AnalysisScene::setOpeningAngle(double degrees) {
    const double mapped = zeb::core::mapToMinus180to180Degrees(degrees);
    // A mapped opening of zero or less counts as 0, which hides the sector.
    const double opening = mapped > 0 ? mapped : 0;
    if (opening == m_openingAngle)
        return;
    m_openingAngle = opening;
    updateGraphic();
}

void AnalysisScene::setDistance(double metres) {
    // Metres become scene centimetres, 2.5 giving 250; a negative distance or NaN becomes 0 and
    // hides the sector.
    const double distance = metres > 0 ? metres * 100 : 0;
    if (distance == m_distance)
        return;
    m_distance = distance;
    updateGraphic();
}

void AnalysisScene::updateGraphic() {
    double start = m_direction - m_openingAngle / 2;
    double span = m_openingAngle;
    const double scanStart = analysisDegrees(startAngle());
    if (scanStart > start) {
        span -= scanStart - start;
        start = scanStart;
    }
    // Measured from the uncut end, so both cuts add up. Direction 0, opening 120 and a field of
    // -45 to 45: the start moves from -60 to -45 and the span falls to 105, then the excess of 15
    // leaves 90.
    const double excess = m_direction + m_openingAngle / 2 - analysisDegrees(endAngle());
    if (excess > 0)
        span -= excess;
    if (m_distance == 0 || m_openingAngle == 0 || span <= 0) {
        if (m_sector->scene() == this)
            removeItem(m_sector);
        return;
    }
    if (m_sector->scene() != this)
        addItem(m_sector);
    m_sector->setRect(-m_distance, -m_distance, 2 * m_distance, 2 * m_distance);
    // Sixteenths of a degree, negative: the sector turns the way the dots do.
    m_sector->setStartAngle(qRound(start * -16));
    // A sector from -45 over 90 degrees gets a start of 720 and a span of -1440.
    m_sector->setSpanAngle(qRound(span * -16));
}

} // namespace zeb::qt::laserrangefinder
