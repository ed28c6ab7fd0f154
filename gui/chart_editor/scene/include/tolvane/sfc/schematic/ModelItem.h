#pragma once

#include "tolvane/sfc/model/DataRole.h"

#include <QGraphicsItem>
#include <QList>
#include <QObject>
#include <QRectF>
#include <QVariant>

class QAction;

namespace tolvane::sfc::schematic {

class Model;

using model::DataRole;
using model::ItemKind;
using model::ModelIndex;

// The base of the chart scene's items: one per chart item, placed at the top
// left of its grid cell, reading all its data through the scene. Selection is
// the scene's own mark, drawn as a dotted outline of the item's shape.
class ModelItem : public QObject, public QGraphicsItem {
    Q_OBJECT

public:
    // Width and height of a grid cell.
    static constexpr double cellWidth = 100;
    static constexpr double cellHeight = 40;
    // Where the vertical connection line of a column runs.
    static constexpr double lineX = 40;
    // How wide the in-place editors show their texts while idle.
    static constexpr double editorWidth = 75;

    ModelItem(Model& scene, ModelIndex index, const QRectF& rectangle);

    // Recomputes the extent and the connection lines from the neighbours.
    virtual void updateGeometry();
    // A changed data role; the base moves the item on Relayout.
    virtual void setData(const QVariant& value, DataRole role);

    QRectF boundingRect() const override;
    // The selection outline; every item draws it last.
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // The top left of the item's grid cell in the scene.
    QPointF position() const;
    int row() const;
    int column() const;
    // The scene's selection mark (not Qt's).
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    ModelIndex index() const { return m_index; }
    const QList<QAction*>& actions() const { return m_actions; }
    const QRectF& rectangle() const { return m_rectangle; }

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;

    Model& chartScene() const { return m_scene; }
    QVariant data(DataRole role) const;
    QVariant data(ModelIndex index, DataRole role) const;
    // The first entry of the Predecessors or Successors role, the null index
    // when empty.
    ModelIndex firstNeighbour(DataRole role) const;
    ModelIndex firstNeighbour(ModelIndex index, DataRole role) const;
    // The controller's Kind, Row and Column of another item.
    ItemKind kindOf(ModelIndex index) const;
    int rowOf(ModelIndex index) const;
    int columnOf(ModelIndex index) const;

    QRectF m_rectangle;
    double m_penWidth = 1.0;
    QList<QAction*> m_actions;

private:
    Model& m_scene;
    const ModelIndex m_index;
    bool m_selected = false;
};

} // namespace tolvane::sfc::schematic
