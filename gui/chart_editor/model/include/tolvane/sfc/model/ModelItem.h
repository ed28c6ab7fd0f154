#pragma once

#include "orvogen/observer/DataRole.h"
#include "tolvane/sfc/model/DataRole.h"
#include "util/SharedForThisEnabled.h"
#include "util/observer/Observer.h"
#include "zeb/core/variant/Variant.h"

#include <QList>
#include <QVariant>
#include <memory>

namespace orvogen::sfc {
class SFCItem;
}

namespace tolvane::sfc::model {

class Model;

// A node of the chart controller's item graph: it wraps one core item,
// watches it, answers the data roles of its kind and carries the layout
// metrics (row, column, rows and columns it occupies) by which the chart
// scene places it. Made and linked by the controller only.
class ModelItem : public util::observer::Observer<orvogen::observer::DataRole, zeb::core::variant::Variant>,
                  public util::SharedForThisEnabled<ModelItem> {
public:
    ModelItem(Model& model, ItemKind kind, std::shared_ptr<orvogen::sfc::SFCItem> item);
    ~ModelItem() override;

    ModelIndex index() const { return m_index; }
    ItemKind kind() const { return m_kind; }
    const std::shared_ptr<orvogen::sfc::SFCItem>& orvogenItem() const { return m_orvogenItem; }
    Model& model() const { return m_model; }

    const QList<ModelItem*>& predecessors() const { return m_predecessors; }
    const QList<ModelItemPtr>& successors() const { return m_successors; }
    // Null when out of range.
    ModelItemPtr successor(int i) const;
    ModelItem* firstPredecessor() const;
    // The position, or -1.
    int indexOfSuccessor(const ModelItem* item) const;
    int indexOfPredecessor(const ModelItem* item) const;
    // The controller links the graph with these; it keeps both directions
    // in step.
    void setSuccessors(const QList<ModelItemPtr>& successors) { m_successors = successors; }
    void setPredecessors(const QList<ModelItem*>& predecessors) { m_predecessors = predecessors; }
    void clearEdges();

    // The layout grid: rows top down, columns left to right.
    int row() const;
    virtual int column() const;
    virtual int height() const = 0;
    int rowSpan() const { return height(); }
    virtual int width() const = 0;
    virtual int columnSpan() const { return width(); }
    void resetLayoutCache();
    // Row first, then column: the order in which the scene sorts its items.
    static bool itemLessThan(const ModelItemPtr& a, const ModelItemPtr& b);

    bool isActive() const { return m_active; }
    virtual QVariant data(DataRole role) const;
    // Roles the item does not take change nothing.
    virtual void setData(const QVariant& value, DataRole role);
    // The controller's dataChanged for this item.
    void emitDataChanged(DataRole role);

    // Structural notifications of the core item; subclasses add their own.
    void on_notify(const orvogen::observer::DataRole& role, ObservableType* sender,
                   const zeb::core::variant::Variant& value) override;

protected:
    // The smallest column of a predecessor plus this item's position among
    // its successors; 0 without predecessors.
    int generalColumn() const;
    // For an item that starts a branch: 1, or more when the items of the
    // rest of its branch are wider.
    int widthOfBranchRest() const;
    // Whether `item` is a close item of `kind` whose container opens a branch
    // of its enclosing container.
    static bool closesBranchOpener(const ModelItem* item, ItemKind kind);

private:
    // The close item that ends the branch this item stands in, null in the
    // top-level sequence.
    ModelItem* closeOfBranch() const;

    const ModelIndex m_index;
    QList<ModelItem*> m_predecessors;
    Model& m_model;
    const ItemKind m_kind;
    QList<ModelItemPtr> m_successors;
    const std::shared_ptr<orvogen::sfc::SFCItem> m_orvogenItem;
    bool m_active = false;
    mutable int m_row = -1;
    mutable int m_column = -1;
};

} // namespace tolvane::sfc::model
