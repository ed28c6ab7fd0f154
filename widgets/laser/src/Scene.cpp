/*
 * Turns a scan of angles and ranges into scene items, with x along angle 0 and one unit per
 * centimetre. setData() compares the scan with the stored range and angles to decide what to
 * redraw, then matches the number of dots to the ranges and moves them. Dots and grid lines are
 * created and deleted as needed, while the axes and angle lines last as long as the scene and are
 * just added or removed.
 */
#include "zeb/qt/laserrangefinder/Scene.h"

#include "zeb/core/LaserScanMessage.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QPen>
#include <algorithm>
#include <cmath>

namespace zeb::qt::laserrangefinder {

namespace {

// Scene units (centimetres) per metre.
constexpr double laserSceneUnitsPerMetre = 100;

QGraphicsLineItem* laserFrameLine(const QColor& colour) {
    auto* line = new QGraphicsLineItem;
    line->setPen(QPen(colour, 5, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    return line;
}

// The grid's half width in metres: the maximum range rounded up.
int laserGridMetres(float maxRange) {
    return static_cast<int>(std::ceil(maxRange));
}

// An intensity marks a dot when it is non-zero as a whole number.
bool laserIsMarked(const zeb::core::LaserScanMessage& scan, qsizetype index) {
    // The intensities may be fewer than the ranges; a dot without one counts as unmarked.
    return index < scan.intensities.size() && std::abs(scan.intensities[index]) >= 1.0f;
}

} // namespace

Scene::Scene(QObject* parent)
    : QGraphicsScene(parent), m_xAxis(laserFrameLine(Qt::black)), m_yAxis(laserFrameLine(Qt::black)),
      m_startAngleLine(laserFrameLine(Qt::blue)), m_endAngleLine(laserFrameLine(Qt::blue)) {
    setBackgroundBrush(QColor(0xD7D7D7));
}

// The axes and angle lines are out of the scene after cleanup(), where the QGraphicsScene
// destructor would not find them, so they are deleted here.
Scene::~Scene() {
    cleanup();
    delete m_xAxis;
    delete m_yAxis;
    delete m_startAngleLine;
    delete m_endAngleLine;
}

void Scene::setData(const zeb::core::LaserScanMessage& scan) {
    if (scan.ranges.isEmpty()) {
        cleanup();
        // Kept even for an empty scan, since derived scenes read the angles through startAngle()
        // and endAngle().
        m_startAngle = scan.startAngle;
        m_endAngle = scan.endAngle;
        m_maxRange = scan.maxRange;
        return;
    }
    for (QGraphicsLineItem* line : {m_xAxis, m_yAxis, m_startAngleLine, m_endAngleLine}) {
        if (line->scene() != this)
            addItem(line);
    }
    // The field-of-view lines reach the grid's edge: they follow the range too.
    const bool rangeChanged = scan.maxRange != m_maxRange;
    // Compared before the members are overwritten below; after that the old values are gone.
    const bool anglesChanged = scan.startAngle != m_startAngle || scan.endAngle != m_endAngle;
    m_startAngle = scan.startAngle;
    m_endAngle = scan.endAngle;
    m_maxRange = scan.maxRange;
    if (anglesChanged || rangeChanged)
        resetAngleLines();
    // cleanup() empties the grid, so a scan that follows an empty one draws it again even with the
    // same maximum range.
    if (rangeChanged || m_gridLines.isEmpty())
        resetGrid();

    // Dots are reused between scans. Deleting a surplus one also takes it out of the scene.
    while (m_dots.size() > scan.ranges.size())
        delete m_dots.takeLast();
    while (m_dots.size() < scan.ranges.size()) {
        // Centred on the item's own origin, so setPos() places the middle of the dot.
        m_dots.append(new QGraphicsEllipseItem(-1, -1, 2, 2));
        addItem(m_dots.last());
    }
    for (qsizetype i = 0; i < scan.ranges.size(); ++i) {
        // Computed from the index and not summed up, so rounding errors do not grow along the
        // scan. With start -1 and step 0.5, index 2 points at angle 0, and a range of 1.5 puts the
        // dot at (150, 0).
        const double angle = static_cast<double>(i) * scan.angleStep + scan.startAngle;
        const double distance = scan.ranges[i] * laserSceneUnitsPerMetre;
        QGraphicsEllipseItem* dot = m_dots[i];
        dot->setPos(std::cos(angle) * distance, std::sin(angle) * distance);
        const QColor colour = laserIsMarked(scan, i) ? Qt::yellow : Qt::black;
        // Cosmetic, so that a dot stays visible however far the view zooms out.
        QPen pen(colour, 3);
        pen.setCosmetic(true);
        dot->setPen(pen);
        dot->setBrush(colour);
    }
}

// A maximum range of 3.2 gives 4 metres: 16 lines reaching 400 units out, and axes that go one
// metre further, to 500.
void Scene::resetGrid() {
    qDeleteAll(m_gridLines);
    m_gridLines.clear();
    const int metres = laserGridMetres(m_maxRange);
    const double extent = metres * laserSceneUnitsPerMetre;
    QPen pen(Qt::gray);
    pen.setCosmetic(true);
    // Starts at 1 because the axes already mark 0; each step adds a horizontal and a vertical line
    // on both sides.
    for (int k = 1; k <= metres; ++k) {
        const double offset = k * laserSceneUnitsPerMetre;
        for (const double at : {offset, -offset}) {
            m_gridLines.append(addLine(-extent, at, extent, at, pen));
            m_gridLines.append(addLine(at, -extent, at, extent, pen));
        }
    }
    const double axisEnd = extent + laserSceneUnitsPerMetre;
    m_xAxis->setLine(-axisEnd, 0, axisEnd, 0);
    m_yAxis->setLine(0, -axisEnd, 0, axisEnd);
}

void Scene::resetAngleLines() {
    const double extent = laserGridMetres(m_maxRange) * laserSceneUnitsPerMetre;
    const auto toSquareEdge = [extent](QGraphicsLineItem* line, double angle) {
        const double c = std::cos(angle);
        const double s = std::sin(angle);
        // Stretches the line to the edge of the square grid and not to a circle: with an extent of
        // 400, an angle of 45 degrees gives about 566 and ends in the corner (400, 400). The
        // larger of the two parts is at least 0.7, so the division cannot meet zero.
        const double length = extent / std::max(std::abs(c), std::abs(s));
        line->setLine(0, 0, c * length, s * length);
    };
    toSquareEdge(m_startAngleLine, m_startAngle);
    toSquareEdge(m_endAngleLine, m_endAngle);
}

// Deletes the dots and grid lines but merely takes out the axes and angle lines, which setData()
// adds again for the next scan with ranges.
void Scene::cleanup() {
    qDeleteAll(m_dots);
    m_dots.clear();
    qDeleteAll(m_gridLines);
    m_gridLines.clear();
    for (QGraphicsLineItem* line : {m_xAxis, m_yAxis, m_startAngleLine, m_endAngleLine}) {
        // The lines may already be outside, as after two empty scans in a row, and removeItem()
        // expects an item of this scene.
        if (line->scene() == this)
            removeItem(line);
    }
}

} // namespace zeb::qt::laserrangefinder
