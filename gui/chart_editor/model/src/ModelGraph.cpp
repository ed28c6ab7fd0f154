// How the chart controller mirrors the core chart as its item graph.

#include "orvogen/sfc/Model.h"
#include "orvogen/sfc/SFCAlternative.h"
#include "orvogen/sfc/SFCComplex.h"
#include "orvogen/sfc/SFCJump.h"
#include "orvogen/sfc/SFCParallel.h"
#include "orvogen/sfc/SFCSimple.h"
#include "orvogen/sfc/SFCTransition.h"
#include "tolvane/sfc/model/BranchItems.h"
#include "tolvane/sfc/model/JumpItem.h"
#include "tolvane/sfc/model/Model.h"
#include "tolvane/sfc/model/StepItem.h"
#include "tolvane/sfc/model/TransitionItem.h"

#include <vector>

namespace tolvane::sfc::model {

// Links the items of the chart by the rules of the graph: consecutive items
// of a sequence, an open item to the first items of its container's
// branches, the last items of the branches to the close item. A container
// that opens a branch of a container of its own kind folds its open item
// into the enclosing one, and one that ends such a branch its close item.
class Model::GraphBuilder {
public:
    explicit GraphBuilder(Model& model) : m_model(model) {}

    // The items linked, in the order they were reached.
    const std::vector<ModelItemPtr>& placed() const { return m_placed; }

    // Links the sequence that starts with `first` behind `predecessor` (none
    // for the chart's first item); `close` ends it when it is a branch.
    void placeSequence(const SFCItemPtr& first, ModelItem* predecessor, CloseItem* close) {
        ModelItem* previous = predecessor;
        for (SFCItemPtr core = first; core; core = core->getNext()) {
            const ModelItemPtr item = m_model.itemFor(core);
            if (!item)
                continue;
            const auto open = std::dynamic_pointer_cast<OpenItem>(item);
            if (!open) {
                link(previous, item);
                previous = item.get();
                continue;
            }
            OpenItem* opener = open.get();
            if (core == first && predecessor && predecessor->kind() == open->kind())
                opener = static_cast<OpenItem*>(predecessor);
            else
                link(previous, open);
            CloseItem* closer = open->pairedClose().get();
            const bool closeFolded = !core->getNext() && close && close->kind() == closer->kind();
            if (closeFolded)
                closer = close;
            opener->addCloseItem(closer->getPtr());
            closer->addOpenItem(opener);
            const auto& container = static_cast<orvogen::sfc::SFCComplex&>(*core);
            for (auto start = container.getStartItemsBegin(); start != container.getStartItemsEnd(); ++start)
                placeSequence(*start, opener, closer);
            if (!closeFolded)
                m_placed.push_back(open->pairedClose());
            previous = closer;
        }
        if (close && previous && previous != close)
            previous->appendSuccessor(close->getPtr());
    }

private:
    void link(ModelItem* from, const ModelItemPtr& to) {
        m_placed.push_back(to);
        if (from)
            from->appendSuccessor(to);
    }

    Model& m_model;
    std::vector<ModelItemPtr> m_placed;
};

ModelItemPtr Model::itemFor(const SFCItemPtr& core) {
    if (!core)
        return nullptr;
    if (ModelItemPtr known = itemOf(core))
        return known;
    ModelItemPtr item;
    orvogen::sfc::SFCItem* raw = core.get();
    if (dynamic_cast<orvogen::sfc::SFCSimple*>(raw))
        item = std::make_shared<StepItem>(*this, ItemKind::Step, core);
    else if (dynamic_cast<orvogen::sfc::SFCTransition*>(raw))
        item = std::make_shared<TransitionItem>(*this, core);
    else if (dynamic_cast<orvogen::sfc::SFCJump*>(raw))
        item = std::make_shared<JumpItem>(*this, core);
    else if (dynamic_cast<orvogen::sfc::SFCAlternative*>(raw) ||
             dynamic_cast<orvogen::sfc::SFCParallel*>(raw)) {
        const bool parallel = dynamic_cast<orvogen::sfc::SFCParallel*>(raw) != nullptr;
        std::shared_ptr<OpenItem> open;
        std::shared_ptr<CloseItem> close;
        if (parallel) {
            open = std::make_shared<ParallelBranchOpenItem>(*this, core);
            close = std::make_shared<ParallelBranchCloseItem>(*this, core);
        } else {
            open = std::make_shared<AlternativeBranchOpenItem>(*this, core);
            close = std::make_shared<AlternativeBranchCloseItem>(*this, core);
        }
        open->m_pairedClose = close;
        close->m_pairedOpen = open.get();
        item = open;
    }
    if (item)
        m_itemMap[core] = item;
    return item;
}

// The chart's first item gets an item of its own kind, kept for it while it
// stays the root.
void Model::makeRootItem(const SFCItemPtr& root) {
    if (!root) {
        m_rootItem = nullptr;
        return;
    }
    const ModelItemPtr known = itemOf(root);
    if (known && known->kind() == ItemKind::InitialStep) {
        m_rootItem = known;
        return;
    }
    if (dynamic_cast<orvogen::sfc::SFCSimple*>(root.get())) {
        m_rootItem = std::make_shared<StepItem>(*this, ItemKind::InitialStep, root);
        m_itemMap[root] = m_rootItem;
    } else {
        m_rootItem = itemFor(root);
    }
}

void Model::registerItem(const ModelItemPtr& item) {
    if (m_items.emplace(item->index(), item).second)
        emit dataChanged(item->index(), DataRole::ItemAnnounced);
}

void Model::unregisterItem(const ModelItemPtr& item) {
    if (!m_items.contains(item->index()))
        return;
    emit dataChanged(item->index(), DataRole::ItemWithdrawn);
    m_items.erase(item->index());
}

void Model::structureChanged() {
    if (m_mergeSuspended)
        m_relinkPending = true;
    else
        relink();
}

void Model::setMergeSuspended(bool suspended) {
    m_mergeSuspended = suspended;
    if (!suspended && m_relinkPending)
        relink();
}

void Model::relink() {
    m_relinkPending = false;
    for (const auto& entry : m_itemMap) {
        ModelItem& item = *entry.second;
        item.clearEdges();
        item.resetLayoutCache();
        if (auto* open = dynamic_cast<OpenItem*>(&item)) {
            open->clearCloseItems();
            open->pairedClose()->clearEdges();
            open->pairedClose()->resetLayoutCache();
            open->pairedClose()->clearOpenItems();
        }
    }
    GraphBuilder builder(*this);
    builder.placeSequence(m_chart->getRootItem(), nullptr, nullptr);
    std::set<const ModelItem*> linked;
    for (const ModelItemPtr& item : builder.placed())
        linked.insert(item.get());
    for (const ModelItemPtr& item : items()) {
        if (!linked.contains(item.get()))
            unregisterItem(item);
    }
    for (const ModelItemPtr& item : builder.placed())
        registerItem(item);
}

} // namespace tolvane::sfc::model
