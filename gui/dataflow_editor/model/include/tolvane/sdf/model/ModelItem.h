#pragma once

#include "tolvane/sdf/model/ModelIndex.h"
#include "util/SharedForThisEnabled.h"

#include <QList>
#include <QObject>
#include <QVariant>
#include <memory>

namespace tolvane::sdf::model {

class Model;

// One item of a dataflow controller's tree. An item draws its index when it
// is made and keeps it, its type and its children for life: detached by an
// undo command, it is held there and attached again with its whole subtree.
// Plain items serve as the groups of the tree.
class ModelItem : public QObject, public util::SharedForThisEnabled<ModelItem> {
public:
    using Children = QList<std::shared_ptr<ModelItem>>;

    // A group item, attached under its parent (none for the root).
    static std::shared_ptr<ModelItem> create(Model* model, ModelItem* parent, ItemType type);
    ~ModelItem() override;

    // Nothing in the base.
    virtual void setData(const QVariant& value, DataRole role);
    // Index and Type; an invalid value for other roles.
    virtual QVariant data(DataRole role) const;

    ModelIndex index() const { return m_index; }
    ModelItem* parentItem() const { return m_parent; }
    const Children& children() const { return m_children; }
    ItemType type() const { return m_type; }
    Model* model() const { return m_model; }
    // The place among the parent's children; 0 without a parent.
    int row() const;

    // Appends the item to its parent's children, enters it in the
    // controller's table and announces ItemInserted.
    void attach();
    // Takes the item from its parent's children, announces ItemRemoved and
    // leaves the table; its descendants stay entered.
    void detach();
    // Enter the item's descendants in the table or take them out of it,
    // announcing nothing.
    void enterDescendants() const;
    void forgetDescendants() const;
    void notify(DataRole role) const;

protected:
    ModelItem(Model* model, ModelItem* parent, ItemType type);

private:
    const ModelIndex m_index;
    ModelItem* const m_parent;
    Children m_children;
    const ItemType m_type;
    Model* const m_model;
};

} // namespace tolvane::sdf::model
