/*
 * Links chart items into chains and finds out where an item stands in the chart. An item owns its
 * successor through m_next, so a chain lives as long as its first item is held, and each change
 * has to set the links in both directions. The setters lock the program that getSFCParentProgram
 * finds. The first item of a branch has its container as prev, so a walk backwards leaves the
 * branch and goes on in the outer chain.
 */
#include "orvogen/sfc/SFCItem.h"

#include "orvogen/sfc/Model.h"
#include "orvogen/sfc/SFCComplex.h"
#include "orvogen/sfc/SFCParallel.h"
#include "orvogen/sfc/SFCSimple.h"

namespace orvogen::sfc {

using orvogen::observer::DataRole;
using zeb::core::variant::Variant;

SFCItem::SFCItem(Model* model) : m_model(model) {}

SFCItem::~SFCItem() {
    // Releases the items this one owns one after the other, so that a long
    // sequence does not release itself recursively.
    std::shared_ptr<SFCItem> next = std::move(m_next);
    // Stops at an item that is also held elsewhere, which lives on with its successors. For the
    // others m_next is moved out first, so their own destructors find nothing to release.
    while (next && next.use_count() == 1) {
        std::shared_ptr<SFCItem> following = std::move(next->m_next);
        next = std::move(following);
    }
}

void SFCItem::setNext(std::shared_ptr<SFCItem> next) {
    orvogen::model::Program::ScopedLock lock;
    getSFCParentProgram()->getExclusiveLock(lock);
    m_next = std::move(next);
}

void SFCItem::setPrev(const std::shared_ptr<SFCItem>& prev) {
    orvogen::model::Program::ScopedLock lock;
    getSFCParentProgram()->getExclusiveLock(lock);
    m_prev = prev;
}

void SFCItem::setParent(SFCItem* parent) {
    orvogen::model::Program::ScopedLock lock;
    getSFCParentProgram()->getExclusiveLock(lock);
    m_parent = parent;
}

// Finds the program whose lock covers the links of the item: the nearest parallel, or else the
// chart. The search begins with the item itself, so a parallel answers for its own links.
orvogen::model::Program* SFCItem::getSFCParentProgram() {
    for (SFCItem* item = this; item; item = item->m_parent) {
        if (auto* parallel = dynamic_cast<SFCParallel*>(item))
            return parallel;
    }
    return m_model;
}

// Puts the item between this one and its successor: B inserted after A in A, C gives A, B, C.
void SFCItem::insertAfter(const std::shared_ptr<SFCItem>& item) {
    orvogen::model::Program::ScopedLock lock;
    getSFCParentProgram()->getExclusiveLock(lock);
    // Set first, since the setters called on the item choose their lock by its parent.
    item->setParent(m_parent);
    // Kept before setNext overwrites m_next, which may be the last reference to the successor.
    const std::shared_ptr<SFCItem> next = m_next;
    setNext(item);
    item->setPrev(getPtr());
    // If nothing follows, the item keeps the next link it came with, so that link has to be right
    // beforehand.
    if (next) {
        item->setNext(next);
        next->setPrev(item);
    }
    m_model->addSFCSimpleToProject(item);
    notify(DataRole::ItemInsertedAfter, item.get(), Variant());
    m_model->itemInserted(item);
}

void SFCItem::insertBefore(const std::shared_ptr<SFCItem>& item) {
    orvogen::model::Program::ScopedLock lock;
    getSFCParentProgram()->getExclusiveLock(lock);
    item->setParent(m_parent);
    const std::shared_ptr<SFCItem> prev = getPrev();
    setPrev(item);
    item->setNext(getPtr());
    if (prev) {
        auto* container = dynamic_cast<SFCComplex*>(prev.get());
        // In front of the first item of a branch, the list of start items has to change. Setting
        // the container's next link would put the item behind the container instead.
        if (container && container == m_parent)
            container->insertBranchStartItem(item, container->getBranchIndex(getPtr()));
        else
            prev->setNext(item);
        item->setPrev(prev);
    }
    m_model->addSFCSimpleToProject(item);
    notify(DataRole::ItemInsertedBefore, item.get(), Variant());
    m_model->itemInserted(item);
}

// A null item counts as an ancestor of every item, and an item counts as its own. hasPredecessor
// answers false for null.
bool SFCItem::hasAncestor(const std::shared_ptr<const SFCItem>& item) const {
    if (!item)
        return true;
    for (const SFCItem* ancestor = this; ancestor; ancestor = ancestor->m_parent) {
        if (ancestor == item.get())
            return true;
    }
    return false;
}

bool SFCItem::hasDescendant(const std::shared_ptr<const SFCItem>& item) const {
    return item && item->hasAncestor(getPtr());
}

// The walk also passes from the start of a branch to its container, so the container and the items
// before it are predecessors of all items in the branch.
bool SFCItem::hasPredecessor(const std::shared_ptr<const SFCItem>& item) const {
    if (!item)
        return false;
    for (std::shared_ptr<const SFCItem> predecessor = getPtr(); predecessor;
         predecessor = predecessor->getPrev()) {
        if (predecessor == item)
            return true;
    }
    return false;
}

bool SFCItem::hasSuccessor(const std::shared_ptr<const SFCItem>& item) const {
    return item && item->hasPredecessor(getPtr());
}

std::shared_ptr<const SFCItem> SFCItem::getSFCParentParallel(int* branchIndex) const {
    if (branchIndex)
        *branchIndex = -1;
    // Without neighbours the item is either not linked or alone in the root chain, as even a lone
    // item in a branch has its container as prev.
    if (!getPrev() && !m_next)
        return nullptr;
    for (const SFCItem* item = this; item; item = item->m_parent) {
        const auto* parallel = dynamic_cast<const SFCParallel*>(item->m_parent);
        if (!parallel)
            continue;
        const std::shared_ptr<const SFCItem> container = parallel->getPtr();
        // The parent link is not enough: the prev links must lead back to the parallel too. This
        // also ensures that the loop below ends.
        if (!item->hasPredecessor(container))
            return nullptr;
        if (branchIndex) {
            // Here item is the one directly inside the parallel, perhaps an alternative around
            // this item. Its prev links lead to the start of the branch, whose index is wanted.
            std::shared_ptr<const SFCItem> start = item->getPtr();
            while (start->getPrev() != container)
                start = start->getPrev();
            *branchIndex = parallel->getBranchIndex(start);
        }
        return container;
    }
    return nullptr;
}

std::shared_ptr<SFCItem> SFCItem::getRootStep() const {
    const std::shared_ptr<const SFCItem> parallel = getSFCParentParallel(nullptr);
    // A jump to the root item would lead to no step when the chart starts
    // with a transition.
    if (!parallel)
        return m_model->getInitialState();
    // Walks back to the parallel and overwrites the result with each step it meets, so the one
    // nearest the start of the branch remains. From S2 in S1, T, S2 it takes S2 first and then S1.
    // Null if it meets no step.
    std::shared_ptr<SFCItem> step;
    for (std::shared_ptr<SFCItem> item = std::const_pointer_cast<SFCItem>(getPtr()); item && item != parallel;
         item = item->getPrev()) {
        if (dynamic_cast<SFCSimple*>(item.get()))
            step = item;
    }
    return step;
}

} // namespace orvogen::sfc
