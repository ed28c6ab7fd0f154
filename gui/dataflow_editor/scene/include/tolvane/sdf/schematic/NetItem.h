#pragma once

#include "tolvane/sdf/model/ModelIndex.h"

#include <QObject>
#include <QPointF>
#include <QString>

class QGraphicsSceneMouseEvent;

namespace tolvane::sdf::schematic {

class ConnectorItem;
class GraphicsLineItem;
class Model;

// Draws a new net from the connector it starts at while the user picks the
// other end: a line follows the pointer, connectors that cannot be the other
// end show red, and a click or release on one that can adds the net as one
// undo step. A click or release on one that cannot ends the drawing and says
// why, at the pointer and in the log. Escape gives up. Meanwhile undo and
// redo, the magnifier and the keys are the drawing's.
class NetItem : public QObject {
    Q_OBJECT

public:
    explicit NetItem(Model* scene);
    // A drawing left unfinished gives undo and redo back.
    ~NetItem() override;

    void begin(const tolvane::sdf::model::ModelIndex& connector);
    void cancel();
    bool isDrawing() const { return m_drawing; }
    const GraphicsLineItem* rubberLine() const { return m_rubberLine; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ConnectorItem* connectorAt(const QPointF& point) const;
    // Why the connector cannot be the other end; empty when it can.
    QString refusal(const tolvane::sdf::model::ModelIndex& end) const;
    // Ends the drawing at the connector under the event, with a net when that
    // connector may be the other end; false when no connector is there.
    bool connectAt(const QGraphicsSceneMouseEvent& event);

    Model* const m_scene;
    bool m_drawing = false;
    GraphicsLineItem* m_rubberLine = nullptr;
    tolvane::sdf::model::ModelIndex m_start;
    const double m_gridSize;
};

} // namespace tolvane::sdf::schematic
