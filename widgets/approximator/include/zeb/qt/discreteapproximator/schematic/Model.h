#pragma once

#include "zeb/core/Geometry.h"

#include <QGraphicsScene>
#include <QList>

namespace zeb::qt::discreteapproximator {
class Model;
}

namespace zeb::qt::discreteapproximator::schematic {

class Coordsystem;
class Cross;
class Line;
class Point;

// The curve of the table model drawn over a coordinate system that spans the
// points' bounding box; points are dragged with the left mouse button.
class Model : public QGraphicsScene {
    Q_OBJECT

public:
    explicit Model(discreteapproximator::Model* tableModel, QObject* parent = nullptr);

    discreteapproximator::Model* tableModel() const { return m_tableModel; }

    // The scene's size in pixels, which the view follows.
    void setSize(const QSizeF& size);

    QPointF mapToScene(const zeb::core::PointF& value) const;
    zeb::core::PointF mapToValue(const QPointF& position) const;
    // The row of the topmost point at a scene position, -1 when there is none.
    int rowAt(const QPointF& position) const;

    void setCrossPoint(const zeb::core::PointF& value);
    void setCrossVisible(bool visible);
    void setAxisText(Qt::Orientation axis, const QString& text);

    const QList<Point*>& pointItems() const { return m_points; }
    const QList<Line*>& lineItems() const { return m_lines; }
    const Cross* cross() const { return m_cross; }
    const Coordsystem* coordsystem() const { return m_coordsystem; }

public slots:
    void on_modelReset();
    void on_dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void on_rowsRemoved(const QModelIndex& parent, int first, int last);
    void on_rowsInserted(const QModelIndex& parent, int first, int last);
    void on_selectedPointChanged(const QModelIndex& index);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void positionPoint(int row);
    void positionCross();
    void showSelection();
    // Fits the display to the points' bounding box, unless a point is dragged.
    void updateDisplayRange();

    discreteapproximator::Model* m_tableModel;
    QList<Point*> m_points;
    QList<Line*> m_lines;
    double m_lowestX = 0;
    double m_highestX = 0;
    double m_lowestY = 0;
    double m_highestY = 0;
    double m_xScale = 1;
    double m_yScale = 1;
    qreal m_width = -1;
    qreal m_height = -1;
    // The row of the point being dragged, -1 when none is.
    int m_draggedRow = -1;
    Coordsystem* m_coordsystem;
    Cross* m_cross;
};

} // namespace zeb::qt::discreteapproximator::schematic
