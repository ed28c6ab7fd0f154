#pragma once

#include "orvogen/gen/Identifiable.h"
#include "orvogen/observer/DataRole.h"
#include "orvoutil/gen/Generatable.h"
#include "util/SharedForThisEnabled.h"

#include <memory>

namespace orvogen::model {
class Program;
}

namespace orvogen::sfc {

class Model;
class SFCComplex;

// One item of a chart: a step, a transition, a jump or a branch container.
// Items form sequences linked by next and prev; the first item of a branch
// has its container as prev and as parent, and every item's parent is its
// innermost container (none in the chart's top-level sequence). A container's
// next is the item after the whole construct; branches do not link back.
//
// Ownership runs forward only: the chart owns its root item, an item owns its
// next item and a container its branches' first items; prev, the parent and
// the chart are plain back links. So a chart and all its items go together.
//
// Every link change takes the exclusive lock of the item's lock program (its
// nearest enclosing parallel container, else the chart); the chart interpreter
// reads the links under the shared lock of the same program.
class SFCItem : public util::observer::Observable<orvogen::observer::DataRole, zeb::core::variant::Variant>,
                public util::SharedForThisEnabled<SFCItem>,
                public orvoutil::gen::Generatable,
                public orvogen::gen::Identifiable {
public:
    using ObservableType =
        util::observer::Observable<orvogen::observer::DataRole, zeb::core::variant::Variant>;

    SFCItem(const SFCItem&) = delete;
    SFCItem& operator=(const SFCItem&) = delete;
    // Notifies nothing and unlinks no neighbour.
    ~SFCItem() override;

    Model* getModel() const { return m_model; }
    // Null in the top-level sequence and for a free item.
    SFCItem* getParent() const { return m_parent; }
    std::shared_ptr<SFCItem> getNext() const { return m_next; }
    // For the first item of a branch, its container.
    std::shared_ptr<SFCItem> getPrev() const { return m_prev.lock(); }
    // Each replaces one link and touches nothing else.
    void setNext(std::shared_ptr<SFCItem> next);
    void setPrev(const std::shared_ptr<SFCItem>& prev);

    // The program whose lock guards this item: the item itself or its nearest
    // enclosing parallel container, else the chart.
    orvogen::model::Program* getSFCParentProgram();

    // Links the free item `item` in after this one, with this item's parent,
    // and announces ItemInsertedAfter here and ItemInserted on the chart. After
    // the last item of a sequence, `item` keeps the chain it carries.
    void insertAfter(const std::shared_ptr<SFCItem>& item);
    // Links the free item `item` in before this one, with this item's parent;
    // before the first item of a branch it becomes the branch's first item.
    // Before the chart's first item the caller makes `item` the root item.
    // Announces ItemInsertedBefore here and ItemInserted on the chart.
    void insertBefore(const std::shared_ptr<SFCItem>& item);

    // Whether `item` is this item or one of its enclosing containers; true for
    // no item.
    bool hasAncestor(const std::shared_ptr<const SFCItem>& item) const;
    // Whether this item is `item` or one of its enclosing containers; false for no item.
    bool hasDescendant(const std::shared_ptr<const SFCItem>& item) const;
    // Whether `item` is this item or lies before it along prev links, which lead
    // from a branch's first item on to its container; false for no item.
    bool hasPredecessor(const std::shared_ptr<const SFCItem>& item) const;
    // Whether this item lies before `item`; false for no item.
    bool hasSuccessor(const std::shared_ptr<const SFCItem>& item) const;

    // The parallel container whose branch holds this item, and the branch's
    // index in `branchIndex` when given; empty and -1 for an item in no
    // parallel branch and for a free item.
    std::shared_ptr<const SFCItem> getSFCParentParallel(int* branchIndex) const;
    // Where a sequence starts over: the step nearest the start of the parallel
    // branch that holds this item (empty when the branch holds none up to this
    // item), or else the chart's initial step (empty when it has none).
    std::shared_ptr<SFCItem> getRootStep() const;

protected:
    explicit SFCItem(Model* model);

private:
    friend class SFCComplex;

    void setParent(SFCItem* parent);

    Model* const m_model;
    SFCItem* m_parent = nullptr;
    std::shared_ptr<SFCItem> m_next;
    std::weak_ptr<SFCItem> m_prev;
};

} // namespace orvogen::sfc
