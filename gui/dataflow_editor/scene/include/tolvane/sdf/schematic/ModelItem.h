#pragma once

#include "tolvane/sdf/model/ModelIndex.h"

#include <QList>
#include <QPointF>
#include <QVariant>

namespace tolvane::sdf::schematic {

class Model;

// A node of the scene's item tree, the base of every scene item of a
// controller item (blocks, connectors, lines, texts) and of the scene's
// layers. A node with a valid index is entered in the scene's index table
// for its life; a node owns its children and deletes them with itself.
class ModelItem {
public:
    ModelItem(Model* schematic, ModelItem* parent, const tolvane::sdf::model::ModelIndex& index);
    virtual ~ModelItem();
    ModelItem(const ModelItem&) = delete;
    ModelItem& operator=(const ModelItem&) = delete;

    // The controller announced a change of the role; `value` is its current data.
    virtual void updateData(const QVariant& value, tolvane::sdf::model::DataRole role);

    // A drag of the selection: it starts, moves the item on screen only, and ends.
    virtual void beginMove();
    virtual void moveBy(const QPointF& delta);
    virtual void endMove();

    Model* schematic() const { return m_schematic; }
    const tolvane::sdf::model::ModelIndex& index() const { return m_index; }
    ModelItem* parentNode() const { return m_parent; }
    const QList<ModelItem*>& children() const { return m_children; }

    // The controller's data of this item.
    QVariant modelData(tolvane::sdf::model::DataRole role) const;

private:
    Model* const m_schematic;
    const tolvane::sdf::model::ModelIndex m_index;
    ModelItem* const m_parent;
    QList<ModelItem*> m_children;
};

} // namespace tolvane::sdf::schematic
