/*
 * Ties each schematic item to a model index and to its place in a tree of items. The constructor
 * enters the item in its parent's list and in the schematic's index lookup; the destructor undoes
 * both.
 */
#include "tolvane/sdf/schematic/ModelItem.h"

#include "tolvane/sdf/schematic/Model.h"

namespace tolvane::sdf::schematic {

ModelItem::ModelItem(Model* schematic, ModelItem* parent, const tolvane::sdf::model::ModelIndex& index)
    : m_schematic(schematic), m_index(index), m_parent(parent) {
    if (m_parent)
        m_parent->m_children.append(this);
    // An item with an invalid index only groups others, so it stays out of the lookup.
    if (m_index.isValid())
        m_schematic->registerItem(m_index, this);
}

ModelItem::~ModelItem() {
    if (m_parent)
        m_parent->m_children.removeOne(this);
    // Each child takes itself out of the list while it dies.
    while (!m_children.isEmpty())
        delete m_children.last();
    if (m_index.isValid())
        m_schematic->unregisterItem(m_index);
}

void ModelItem::updateData(const QVariant&, tolvane::sdf::model::DataRole) {}

void ModelItem::beginMove() {}

void ModelItem::moveBy(const QPointF&) {}

void ModelItem::endMove() {}

QVariant ModelItem::modelData(tolvane::sdf::model::DataRole role) const {
    return m_schematic->data(m_index, role);
}

} // namespace tolvane::sdf::schematic
