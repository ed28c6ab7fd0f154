/*
 * Shows the table model's points as a curve in a graphics scene and turns mouse drags into edits
 * of that model. Data flows one way: a drag calls setPoint() on the table model, and the items
 * move only when its signals come back. There is always one line more than points: m_lines[row]
 * ends at point row and m_lines[row + 1] starts there, with level runs beyond both ends.
 * updateDisplayRange() fits the scales to the data and places everything anew, except during a
 * drag, when the scales stay fixed.
 */
#include "zeb/qt/discreteapproximator/Model.h"
#include "zeb/qt/discreteapproximator/schematic/Coordsystem.h"
#include "zeb/qt/discreteapproximator/schematic/Cross.h"
#include "zeb/qt/discreteapproximator/schematic/Line.h"
#include "zeb/qt/discreteapproximator/schematic/Model.h"
#include "zeb/qt/discreteapproximator/schematic/Point.h"

#include <QGraphicsSceneMouseEvent>
#include <algorithm>

namespace zeb::qt::discreteapproximator::schematic {

using zeb::core::PointF;

namespace {

// The plot area's distance from the scene's edges.
constexpr double schematicLeft = 50;
constexpr double schematicRight = 50;
constexpr double schematicTop = 40;
constexpr double schematicBottom = 30;
constexpr double schematicMaximumScale = 500;

// Pixels per unit for a value range shown over a length of pixels.
double schematicScale(double pixels, double range) {
    // A range of 4 over 300 pixels gives 75 pixels per unit. A range of 0.1 would give 3000 and is
    // held at 500, which also serves for a range of zero, where a division is impossible.
    return range > 0 ? std::min(pixels / range, schematicMaximumScale) : schematicMaximumScale;
}

} // namespace

Model::Model(discreteapproximator::Model* tableModel, QObject* parent)
    : QGraphicsScene(parent), m_tableModel(tableModel), m_coordsystem(new Coordsystem), m_cross(new Cross) {
    addItem(m_coordsystem);
    addItem(m_cross);
    m_cross->hide();
    using TableModel = discreteapproximator::Model;
    connect(m_tableModel, &TableModel::modelReset, this, &Model::on_modelReset);
    connect(m_tableModel, &TableModel::dataChanged, this, &Model::on_dataChanged);
    connect(m_tableModel, &TableModel::rowsRemoved, this, &Model::on_rowsRemoved);
    connect(m_tableModel, &TableModel::rowsInserted, this, &Model::on_rowsInserted);
    connect(m_tableModel, &TableModel::selectedPointChanged, this, &Model::on_selectedPointChanged);
    // The signals report later changes only, so the points already in the model are fetched here.
    on_modelReset();
}

void Model::setSize(const QSizeF& size) {
    m_width = size.width();
    m_height = size.height();
    m_xScale = 0; // forces the new layout
    updateDisplayRange();
}

// Scene y grows downwards, so the value is subtracted from the bottom edge. With height 300,
// lowest y -1 and 100 pixels per unit, y = 0 lands at 300 - 30 - 100 = 170.
QPointF Model::mapToScene(const PointF& value) const {
    return QPointF((value.x - m_lowestX) * m_xScale + schematicLeft,
                   m_height - schematicBottom - (value.y - m_lowestY) * m_yScale);
}

// The exact inverse of mapToScene(); it divides by the scales, so they must have been set by a
// layout before.
PointF Model::mapToValue(const QPointF& position) const {
    return PointF{(position.x() - schematicLeft) / m_xScale + m_lowestX,
                  (m_height - schematicBottom - position.y()) / m_yScale + m_lowestY};
}

int Model::rowAt(const QPointF& position) const {
    // The items come topmost first, so of overlapping points the visible one is hit. Lines, texts
    // and the cross are passed over.
    for (QGraphicsItem* item : items(position)) {
        if (item->type() == Point::Type)
            return static_cast<int>(m_points.indexOf(static_cast<Point*>(item)));
    }
    return -1;
}

void Model::setCrossPoint(const PointF& value) {
    m_cross->setMarkedValue(value);
    positionCross();
}

void Model::setCrossVisible(bool visible) {
    m_cross->setVisible(visible);
}

void Model::setAxisText(Qt::Orientation axis, const QString& text) {
    m_coordsystem->setAxisText(axis, text);
}

void Model::on_modelReset() {
    // Deleting an item also takes it out of the scene.
    qDeleteAll(m_points);
    qDeleteAll(m_lines);
    m_points.clear();
    m_lines.clear();
    const int count = m_tableModel->rowCount();
    // Runs once more than there are points, and before them, as positionPoint() sets the line on
    // either side.
    for (int row = 0; row <= count; ++row) {
        m_lines.append(new Line);
        addItem(m_lines.last());
    }
    for (int row = 0; row < count; ++row) {
        m_points.append(new Point);
        addItem(m_points.last());
        // The point after this one does not exist yet, so the line on the right runs level for
        // now; the next round ties it to its neighbour.
        positionPoint(row);
    }
    showSelection();
    updateDisplayRange();
}

void Model::on_dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight) {
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
        positionPoint(row);
    showSelection();
    updateDisplayRange();
}

void Model::on_rowsRemoved(const QModelIndex&, int first, int last) {
    // Goes backwards so that the rows still to be removed keep their places in the lists.
    for (int row = last; row >= first; --row) {
        delete m_points.takeAt(row);
        // The line on the right goes with the point. The one on the left stays and is stretched to
        // the next point below.
        delete m_lines.takeAt(row + 1);
    }
    for (int row = std::max(first - 1, 0); row <= std::min<int>(first, m_points.size() - 1); ++row)
        positionPoint(row);
    showSelection();
    updateDisplayRange();
}

void Model::on_rowsInserted(const QModelIndex&, int first, int last) {
    for (int row = first; row <= last; ++row) {
        m_points.insert(row, new Point);
        addItem(m_points[row]);
        m_lines.insert(row + 1, new Line);
        addItem(m_lines[row + 1]);
    }
    // The table model already holds the new rows when this signal arrives, so their values can be
    // read.
    for (int row = std::max(first - 1, 0); row <= std::min<int>(last + 1, m_points.size() - 1); ++row)
        positionPoint(row);
    showSelection();
    updateDisplayRange();
}

void Model::on_selectedPointChanged(const QModelIndex&) {
    showSelection();
}

void Model::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    // Other buttons and presses beside the points get row -1 and the scene's default handling.
    const int row = event->button() == Qt::LeftButton ? rowAt(event->scenePos()) : -1;
    if (row < 0) {
        QGraphicsScene::mousePressEvent(event);
        return;
    }
    m_tableModel->select(m_tableModel->index(row, 0));
    // From here until the release updateDisplayRange() does nothing. Otherwise a dragged end point
    // would change the scales, and with them the value under the mouse, at every move.
    m_draggedRow = row;
    event->accept();
}

void Model::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
    if (m_draggedRow < 0) {
        QGraphicsScene::mouseMoveEvent(event);
        return;
    }
    // The table model judges x and y separately, so a point pulled past its neighbour stops
    // sideways but still follows up and down.
    m_tableModel->setPoint(m_draggedRow, mapToValue(event->scenePos()));
    event->accept();
}

void Model::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    if (m_draggedRow < 0 || event->button() != Qt::LeftButton) {
        QGraphicsScene::mouseReleaseEvent(event);
        return;
    }
    // Must be cleared first, or updateDisplayRange() would return at once.
    m_draggedRow = -1;
    updateDisplayRange();
    event->accept();
}

void Model::positionPoint(int row) {
    const PointF& value = m_tableModel->points()[row];
    const QPointF position = mapToScene(value);
    m_points[row]->setPos(position);
    m_points[row]->setValue(value);
    // The curve runs on level beyond its end points, over the scene's width.
    const QPointF previous = row > 0 ? m_points[row - 1]->pos() : position - QPointF(m_width, 0);
    m_lines[row]->setLine(QLineF(previous, position));
    const QPointF next =
        row + 1 < m_points.size() ? m_points[row + 1]->pos() : position + QPointF(m_width, 0);
    m_lines[row + 1]->setLine(QLineF(position, next));
}

void Model::positionCross() {
    const PointF& value = m_cross->markedValue();
    // Outside the shown ranges the cross is held at the edge while its label keeps the true value:
    // with x shown from -2 to 2, a value of 5 is marked at 2.
    m_cross->setPos(mapToScene(
        PointF{std::clamp(value.x, m_lowestX, m_highestX), std::clamp(value.y, m_lowestY, m_highestY)}));
}

void Model::showSelection() {
    for (int row = 0; row < m_points.size(); ++row)
        m_points[row]->setSelectedLook(row == m_tableModel->selectedRow());
}

void Model::updateDisplayRange() {
    if (m_draggedRow >= 0)
        return;
    const auto& points = m_tableModel->points();
    // The x values are searched as well, because a list set as a whole may be unsorted. The
    // iterators can be dereferenced as the table model is never empty.
    const auto [lowX, highX] = std::minmax_element(
        points.cbegin(), points.cend(), [](const PointF& a, const PointF& b) { return a.x < b.x; });
    const auto [lowY, highY] = std::minmax_element(
        points.cbegin(), points.cend(), [](const PointF& a, const PointF& b) { return a.y < b.y; });
    const double xScale = schematicScale(m_width - schematicLeft - schematicRight, highX->x - lowX->x);
    const double yScale = schematicScale(m_height - schematicTop - schematicBottom, highY->y - lowY->y);
    const bool moved = lowX->x != m_lowestX || highX->x != m_highestX || lowY->y != m_lowestY ||
                       highY->y != m_highestY || xScale != m_xScale || yScale != m_yScale;
    m_lowestX = lowX->x;
    m_highestX = highX->x;
    m_lowestY = lowY->y;
    m_highestY = highY->y;
    // Done before the return below, so the labels have the current ends even when nothing needs to
    // move.
    m_coordsystem->setRange(m_lowestX, m_highestX, m_lowestY, m_highestY);
    // With the same range and scales the other points are already in place, and the signal
    // handlers have placed the changed ones.
    if (!moved || m_width < 0)
        return;
    // The scales must be stored before positionPoint() and positionCross(), which map through
    // them.
    m_xScale = xScale;
    m_yScale = yScale;
    for (int row = 0; row < m_points.size(); ++row)
        positionPoint(row);
    positionCross();
    setSceneRect(0, 0, m_width, m_height);
    m_coordsystem->layout(m_width, m_height);
}

} // namespace zeb::qt::discreteapproximator::schematic
