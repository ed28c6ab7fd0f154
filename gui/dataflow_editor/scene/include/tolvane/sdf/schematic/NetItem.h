#pragma once

#include "tolvane/sdf/model/ModelIndex.h"

#include <QObject>
#include <QPointF>

namespace tolvane::sdf::schematic {

class ConnectorItem;
class GraphicsLineItem;
class Model;

// Draws a new net from the connector it starts at while the user picks the
// other end: a line follows the pointer, connectors that cannot be the other
// end show red, and a click or release on one that can adds the net as one
// undo step. Escape gives up. Meanwhile undo and redo, the magnifier and the
// keys are the drawing's.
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
    // Connects to the connector at the point, when one there may be the other end.
    void connectAt(const QPointF& point);

    Model* const m_scene;
    bool m_drawing = false;
    GraphicsLineItem* m_rubberLine = nullptr;
    tolvane::sdf::model::ModelIndex m_start;
    const double m_gridSize;
};

} // namespace tolvane::sdf::schematic
