// How the chart controller mirrors the core chart as its item graph, and how
// the graph follows each structural change of the chart in place.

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

#include <algorithm>
#include <set>
#include <vector>

namespace tolvane::sfc::model {

namespace {

using Core = orvogen::sfc::SFCItem;

orvogen::sfc::SFCComplex* containerOf(Core* item) {
    return dynamic_cast<orvogen::sfc::SFCComplex*>(item);
}

bool sameKind(Core* a, Core* b) {
    return containerOf(a) && containerOf(b) &&
           (dynamic_cast<orvogen::sfc::SFCParallel*>(a) != nullptr) ==
               (dynamic_cast<orvogen::sfc::SFCParallel*>(b) != nullptr);
}

// A container that opens a branch of a container of its kind has its open
// item folded into the enclosing one; one that ends such a branch its close
// item.
bool openFolded(Core* item) {
    return containerOf(item) && item->getParent() && item->getPrev().get() == item->getParent() &&
           sameKind(item, item->getParent());
}

bool closeFolded(Core* item) {
    return containerOf(item) && !item->getNext() && item->getParent() && sameKind(item, item->getParent());
}

Core* lastOf(Core* first) {
    Core* last = first;
    while (last->getNext())
        last = last->getNext().get();
    return last;
}

// The item and, for a container, everything in its branches, in chart order.
void collectSubtree(Core* item, std::vector<Core*>& into) {
    into.push_back(item);
    if (auto* container = containerOf(item)) {
        for (auto start = container->getStartItemsBegin(); start != container->getStartItemsEnd(); ++start) {
            for (Core* inner = start->get(); inner; inner = inner->getNext().get())
                collectSubtree(inner, into);
        }
    }
}

} // namespace

// The rules of the graph, read off the chart's nesting: which items a core
// item has in the graph, and what links them.
class Model::GraphRules {
public:
    explicit GraphRules(Model& model) : m_model(model) {}

    ModelItemPtr node(Core* item) const { return m_model.itemFor(item->getPtr()); }
    ModelItemPtr closeNode(Core* container) const {
        return std::static_pointer_cast<OpenItem>(node(container))->pairedClose();
    }
    ModelItemPtr openRep(Core* container) const {
        while (openFolded(container))
            container = container->getParent();
        return node(container);
    }
    ModelItemPtr closeRep(Core* container) const {
        while (closeFolded(container))
            container = container->getParent();
        return closeNode(container);
    }

    // What an edge into `item` reaches: its item or open item, or for a
    // folded container the entries of its branches.
    void entries(Core* item, QList<ModelItemPtr>& into) const {
        auto* container = containerOf(item);
        if (!container || !openFolded(item)) {
            into.append(node(item));
            return;
        }
        for (auto start = container->getStartItemsBegin(); start != container->getStartItemsEnd(); ++start)
            entries(start->get(), into);
    }

    // The successors of the item, or of the close item, of `item`.
    QList<ModelItemPtr> after(Core* item) const {
        QList<ModelItemPtr> successors;
        if (const auto next = item->getNext()) {
            // A jump ends its sequence.
            if (!dynamic_cast<orvogen::sfc::SFCJump*>(item))
                entries(next.get(), successors);
        } else if (Core* parent = item->getParent()) {
            successors.append(closeRep(parent));
        }
        return successors;
    }

    // The predecessor of the item, or of the open item, of `item`.
    QList<ModelItem*> before(Core* item) const {
        const auto previous = item->getPrev();
        if (!previous || dynamic_cast<orvogen::sfc::SFCJump*>(previous.get()))
            return {};
        if (previous.get() == item->getParent())
            return {openRep(previous.get()).get()};
        return {(containerOf(previous.get()) ? closeNode(previous.get()) : node(previous.get())).get()};
    }

    QList<ModelItemPtr> branchEntries(orvogen::sfc::SFCComplex& container) const {
        QList<ModelItemPtr> successors;
        for (auto start = container.getStartItemsBegin(); start != container.getStartItemsEnd(); ++start)
            entries(start->get(), successors);
        return successors;
    }

    // The exits of the branch ends that a container's close item joins, a
    // folded container's in its place.
    void branchEnds(orvogen::sfc::SFCComplex& container, QList<ModelItem*>& into) const {
        for (auto start = container.getStartItemsBegin(); start != container.getStartItemsEnd(); ++start) {
            Core* last = lastOf(start->get());
            if (closeFolded(last))
                branchEnds(*containerOf(last), into);
            else
                into.append((containerOf(last) ? closeNode(last) : node(last)).get());
        }
    }

    // The close items of the containers whose open items are folded into
    // the open item of `container`, its own first.
    void closeItemsOf(orvogen::sfc::SFCComplex& container, QList<ModelItemPtr>& into) const {
        const ModelItemPtr close = closeRep(&container);
        if (!into.contains(close))
            into.append(close);
        for (auto start = container.getStartItemsBegin(); start != container.getStartItemsEnd(); ++start) {
            if (openFolded(start->get()))
                closeItemsOf(*containerOf(start->get()), into);
        }
    }

    // The open items of the containers whose close items are folded into
    // the close item of `container`, its own first.
    void openItemsOf(orvogen::sfc::SFCComplex& container, QList<ModelItem*>& into) const {
        ModelItem* open = openRep(&container).get();
        if (!into.contains(open))
            into.append(open);
        for (auto start = container.getStartItemsBegin(); start != container.getStartItemsEnd(); ++start) {
            Core* last = lastOf(start->get());
            if (closeFolded(last))
                openItemsOf(*containerOf(last), into);
        }
    }

private:
    Model& m_model;
};

ModelItemPtr Model::itemFor(const SFCItemPtr& core) {
    if (!core)
        return nullptr;
    if (ModelItemPtr known = itemOf(core))
        return known;
    ModelItemPtr item;
    orvogen::sfc::SFCItem* raw = core.get();
    if (dynamic_cast<orvogen::sfc::SFCSimple*>(raw)) {
        item = formerItem(core, ItemKind::Step);
        if (!item)
            item = std::make_shared<StepItem>(*this, ItemKind::Step, core);
    } else if (dynamic_cast<orvogen::sfc::SFCTransition*>(raw))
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
// stays the root; an item the core item had before leaves the graph. A step
// that stops being the first item gets its plain step's item back at the next
// relink.
void Model::makeRootItem(const SFCItemPtr& root) {
    if (m_rootItem && m_rootItem->kind() == ItemKind::InitialStep && m_rootItem->orvogenItem() != root) {
        m_pending.push_back(m_rootItem->orvogenItem());
        replaceItem(m_rootItem);
    }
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
        if (known)
            replaceItem(known);
        m_rootItem = formerItem(root, ItemKind::InitialStep);
        if (!m_rootItem)
            m_rootItem = std::make_shared<StepItem>(*this, ItemKind::InitialStep, root);
        m_itemMap[root] = m_rootItem;
    } else {
        m_rootItem = itemFor(root);
    }
}

void Model::replaceItem(const ModelItemPtr& item) {
    unregisterItem(item);
    item->clearEdges();
    m_itemMap.erase(item->orvogenItem());
    m_replacedItems[{item->orvogenItem(), item->kind()}] = item;
}

ModelItemPtr Model::formerItem(const SFCItemPtr& core, ItemKind kind) {
    const auto found = m_replacedItems.find({core, kind});
    if (found == m_replacedItems.end())
        return nullptr;
    ModelItemPtr item = found->second;
    m_replacedItems.erase(found);
    return item;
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

void Model::buildGraph() {
    for (Core* top = m_chart->getRootItem().get(); top; top = top->getNext().get())
        relinkRegion(*top);
}

bool Model::inChart(const Core& item) const {
    const Core* root = m_chart->getRootItem().get();
    // Back through the sequence and out of each branch to the chart's root.
    for (const Core* at = &item; at; at = at->getPrev().get()) {
        if (at == root)
            return true;
    }
    return false;
}

void Model::follow(const SFCItemPtr& item) {
    m_pending.push_back(item);
    if (!m_mergeSuspended)
        relinkPending();
}

void Model::setMergeSuspended(bool suspended) {
    m_mergeSuspended = suspended;
    if (!suspended)
        relinkPending();
}

void Model::relinkPending() {
    std::vector<SFCItemPtr> pending;
    pending.swap(m_pending);
    std::vector<Core*> regions;
    for (const SFCItemPtr& item : pending) {
        if (!inChart(*item))
            continue;
        // A change inside a container reaches no further than the nearest
        // enclosing container whose own lines are folded nowhere.
        Core* region = item->getParent() ? item->getParent() : item.get();
        while (region->getParent() && (openFolded(region) || closeFolded(region)))
            region = region->getParent();
        if (std::find(regions.begin(), regions.end(), region) == regions.end())
            regions.push_back(region);
    }
    for (Core* region : regions)
        relinkRegion(*region);
    // Rows below a change and columns beside it move.
    for (const auto& entry : m_items)
        entry.second->resetLayoutCache();
}

// Everything inside an item, and the links to it from the item before and
// from it to the item after, derived anew; nothing outside changes. Items
// that fold away are withdrawn, those that come back are announced.
void Model::relinkRegion(Core& region) {
    GraphRules rules(*this);
    std::vector<Core*> inside;
    collectSubtree(&region, inside);
    if (const auto previous = region.getPrev()) {
        const ModelItemPtr exit = containerOf(previous.get()) ? rules.closeNode(previous.get())
                                                              : rules.node(previous.get());
        exit->setSuccessors(rules.after(previous.get()));
    }
    if (const auto next = region.getNext())
        rules.node(next.get())->setPredecessors(rules.before(next.get()));

    for (Core* item : inside) {
        const ModelItemPtr node = rules.node(item);
        if (!node)
            continue;
        auto* container = containerOf(item);
        if (!container) {
            node->setSuccessors(rules.after(item));
            node->setPredecessors(rules.before(item));
            registerItem(node);
            continue;
        }
        auto& open = static_cast<OpenItem&>(*node);
        CloseItem& close = *open.pairedClose();
        QList<ModelItemPtr> closeItems;
        if (openFolded(item)) {
            unregisterItem(node);
            open.clearEdges();
        } else {
            open.setSuccessors(rules.branchEntries(*container));
            open.setPredecessors(rules.before(item));
            rules.closeItemsOf(*container, closeItems);
            registerItem(node);
        }
        open.setCloseItems(closeItems);
        QList<ModelItem*> openItems;
        if (closeFolded(item)) {
            unregisterItem(open.pairedClose());
            close.clearEdges();
        } else {
            close.setSuccessors(rules.after(item));
            QList<ModelItem*> ends;
            rules.branchEnds(*container, ends);
            close.setPredecessors(ends);
            rules.openItemsOf(*container, openItems);
            registerItem(open.pairedClose());
        }
        close.setOpenItems(openItems);
    }
}

// An item left the chart with what its branches hold: all of it leaves the
// graph; what stays around it follows.
void Model::followRemoval(const SFCItemPtr& removed) {
    if (removed->getParent())
        m_pending.push_back(removed->getParent()->getPtr());
    std::vector<Core*> gone;
    collectSubtree(removed.get(), gone);
    withdraw(gone);
    if (!m_mergeSuspended)
        relinkPending();
}

// A branch left a container; the rest of its sequence is out of the core's
// reach, so the graph's old links find it.
void Model::followBranchRemoval(Core& container, const SFCItemPtr& start) {
    std::vector<Core*> gone;
    std::set<const ModelItem*> seen;
    std::vector<ModelItemPtr> open;
    if (const ModelItemPtr entry = itemOf(start)) {
        open.push_back(entry);
        if (const auto opening = std::dynamic_pointer_cast<OpenItem>(entry))
            open.push_back(opening->pairedClose());
    }
    while (!open.empty()) {
        const ModelItemPtr item = open.back();
        open.pop_back();
        if (!seen.insert(item.get()).second || inChart(*item->orvogenItem()))
            continue;
        collectSubtree(item->orvogenItem().get(), gone);
        for (const ModelItemPtr& successor : item->successors())
            open.push_back(successor);
    }
    withdraw(gone);
    follow(container.getPtr());
}

void Model::withdraw(const std::vector<Core*>& items) {
    std::vector<ModelItemPtr> leaving;
    for (Core* item : items) {
        const ModelItemPtr node = itemOf(item->getPtr());
        if (!node)
            continue;
        leaving.push_back(node);
        if (const auto open = std::dynamic_pointer_cast<OpenItem>(node))
            leaving.push_back(open->pairedClose());
    }
    // Their neighbours that stay are linked anew. The links of those that go
    // stay as they were: a branch removed later is found through them.
    for (const ModelItemPtr& node : leaving) {
        for (const ModelItem* predecessor : node->predecessors())
            m_pending.push_back(predecessor->orvogenItem());
        for (const ModelItemPtr& successor : node->successors())
            m_pending.push_back(successor->orvogenItem());
        unregisterItem(node);
    }
}

} // namespace tolvane::sfc::model
