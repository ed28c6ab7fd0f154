#include "tolvane/sdf/model/ModelItem.h"

#include "tolvane/sdf/model/Model.h"

namespace tolvane::sdf::model {

ModelItem::ModelItem(Model* model, ModelItem* parent, ItemType type)
    : m_index(ModelIndex::next()), m_parent(parent), m_type(type), m_model(model) {}

ModelItem::~ModelItem() = default;

std::shared_ptr<ModelItem> ModelItem::create(Model* model, ModelItem* parent, ItemType type) {
    std::shared_ptr<ModelItem> item(new ModelItem(model, parent, type));
    item->attach();
    return item;
}

void ModelItem::setData(const QVariant&, DataRole) {}

QVariant ModelItem::data(DataRole role) const {
    switch (role) {
    case Index:
        return QVariant::fromValue(m_index);
    case Type:
        return static_cast<int>(m_type);
    default:
        return {};
    }
}

int ModelItem::row() const {
    if (!m_parent)
        return 0;
    const Children& siblings = m_parent->m_children;
    for (int place = 0; place < siblings.size(); ++place)
        if (siblings[place].get() == this)
            return place;
    return 0;
}

void ModelItem::attach() {
    const std::shared_ptr<ModelItem> self = getPtr();
    if (m_parent)
        m_parent->m_children.append(self);
    m_model->enter(self);
    notify(ItemInserted);
}

void ModelItem::detach() {
    // The caller holds the item: dropping the parent's pointer destroys nothing.
    const std::shared_ptr<ModelItem> self = getPtr();
    if (m_parent)
        m_parent->m_children.removeOne(self);
    notify(ItemRemoved);
    m_model->forget(m_index);
}

void ModelItem::enterDescendants() const {
    for (const std::shared_ptr<ModelItem>& child : m_children) {
        m_model->enter(child);
        child->enterDescendants();
    }
}

void ModelItem::forgetDescendants() const {
    for (const std::shared_ptr<ModelItem>& child : m_children) {
        m_model->forget(child->m_index);
        child->forgetDescendants();
    }
}

void ModelItem::notify(DataRole role) const {
    emit m_model->dataChanged(m_index, role);
}

} // namespace tolvane::sdf::model
