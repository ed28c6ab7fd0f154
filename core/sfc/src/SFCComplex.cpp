/*
 * Keeps the branches of a container as an ordered list of their start items. A start item has the
 * container as parent and as prev, and the rest of its branch hangs on its next link, so the list
 * and these links have to change together. The branch methods see to that and build on small
 * helpers that change the list under the lock.
 */
#include "orvogen/sfc/SFCComplex.h"

#include "orvogen/model/Program.h"
#include "orvogen/sfc/Model.h"

#include <algorithm>

namespace orvogen::sfc {

using orvogen::observer::DataRole;
using zeb::core::variant::Variant;

SFCComplex::SFCComplex(Model* model) : SFCItem(model) {}

SFCComplex::~SFCComplex() = default;

std::shared_ptr<SFCItem> SFCComplex::getStartItem(unsigned int index) const {
    return index < m_startItems.size() ? m_startItems[index] : nullptr;
}

// Finds start items only: an item further along a branch gives -1, as does one from elsewhere.
int SFCComplex::getBranchIndex(const std::shared_ptr<const SFCItem>& item) const {
    const auto found = std::find(m_startItems.begin(), m_startItems.end(), item);
    return found == m_startItems.end() ? -1 : static_cast<int>(found - m_startItems.begin());
}

// The start items change under the container's lock, like every link, since
// the interpreter reads them while the chart runs.
void SFCComplex::startItemsInsert(const std::shared_ptr<SFCItem>& item, unsigned int index) {
    {
        orvogen::model::Program::ScopedLock lock;
        getSFCParentProgram()->getExclusiveLock(lock);
        // An index beyond the end is cut down to the end, so 7 with two branches inserts at 2.
        m_startItems.insert(m_startItems.begin() + std::min<std::size_t>(index, m_startItems.size()), item);
    }
    // setParent takes a lock of its own, chosen by the parent the item had so far, so it is called
    // after the container's lock is released.
    item->setParent(this);
}

void SFCComplex::startItemsAppend(const std::shared_ptr<SFCItem>& item) {
    startItemsInsert(item, getNumBranches());
}

void SFCComplex::startItemsRemove(unsigned int index) {
    orvogen::model::Program::ScopedLock lock;
    getSFCParentProgram()->getExclusiveLock(lock);
    m_startItems.erase(m_startItems.begin() + index);
}

// A negative index appends. The next link of the item is cleared, so items that are to follow it
// have to be added afterwards.
void SFCComplex::insertBranch(const std::shared_ptr<SFCItem>& item, int index) {
    startItemsInsert(item, index < 0 ? getNumBranches() : static_cast<unsigned int>(index));
    item->setPrev(getPtr());
    item->setNext(nullptr);
    getModel()->addSFCSimpleToProject(item);
    notify(DataRole::BranchAdded, item.get(), Variant::fromInt(index));
}

void SFCComplex::appendBranch(const std::shared_ptr<SFCItem>& item) {
    startItemsAppend(item);
    item->setPrev(getPtr());
    item->setNext(nullptr);
    getModel()->addSFCSimpleToProject(item);
    notify(DataRole::BranchAdded, item.get(), Variant::fromInt(-1));
}

// An item that starts no branch gives -1, which the overload below ignores.
void SFCComplex::removeBranch(std::shared_ptr<SFCItem> item) {
    removeBranch(getBranchIndex(item));
}

void SFCComplex::removeBranch(int index) {
    if (index < 0 || index >= static_cast<int>(m_startItems.size()))
        return;
    // Keeps the item alive, as the list may hold the last reference and the links are still to be
    // cleared.
    const std::shared_ptr<SFCItem> item = m_startItems[static_cast<std::size_t>(index)];
    startItemsRemove(static_cast<unsigned int>(index));
    item->setPrev(nullptr);
    item->setNext(nullptr);
    // Comes last, because the two setters above find their lock through the parent.
    item->setParent(nullptr);
    notify(DataRole::BranchRemoved, item.get(), Variant());
}

// Removes the first item of a branch and lets the second take its index; a branch of one item goes
// altogether. An index out of range makes at() throw.
void SFCComplex::removeBranchStartItem(int index) {
    const std::shared_ptr<SFCItem> start = m_startItems.at(static_cast<std::size_t>(index));
    const std::shared_ptr<SFCItem> next = start->getNext();
    if (!next) {
        removeBranch(index);
        return;
    }
    {
        orvogen::model::Program::ScopedLock lock;
        getSFCParentProgram()->getExclusiveLock(lock);
        m_startItems[static_cast<std::size_t>(index)] = next;
    }
    next->setPrev(getPtr());
}

void SFCComplex::insertBranchStartItem(const std::shared_ptr<SFCItem>& item, int index) {
    const std::shared_ptr<SFCItem> start = m_startItems.at(static_cast<std::size_t>(index));
    item->setNext(start);
    start->setPrev(item);
    // The list is switched last, when the new start already leads on to the old one.
    orvogen::model::Program::ScopedLock lock;
    getSFCParentProgram()->getExclusiveLock(lock);
    m_startItems[static_cast<std::size_t>(index)] = item;
}

} // namespace orvogen::sfc
