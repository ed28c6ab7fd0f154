#pragma once

#include "orvogen/sfc/SFCItem.h"

#include <memory>
#include <vector>

namespace orvogen::sfc {

// A branch container: zero or more branches, each a sequence that starts with
// its start item. The branch index is the position among the start items.
class SFCComplex : public SFCItem {
public:
    using StartItems = std::vector<std::shared_ptr<SFCItem>>;
    using start_item_iterator = StartItems::const_iterator;

    ~SFCComplex() override;

    unsigned int getNumBranches() const { return static_cast<unsigned int>(m_startItems.size()); }
    // Empty when there is no branch `index`.
    std::shared_ptr<SFCItem> getStartItem(unsigned int index) const;
    start_item_iterator getStartItemsBegin() const { return m_startItems.begin(); }
    start_item_iterator getStartItemsEnd() const { return m_startItems.end(); }
    static std::shared_ptr<SFCItem> startItemFromIterator(start_item_iterator entry) { return *entry; }
    // The index of the branch that `item` starts; -1 when it starts none.
    int getBranchIndex(const std::shared_ptr<const SFCItem>& item) const;

    // Makes `item` start item `index` (appended when `index` is beyond the
    // branches) with this container as parent; links and announces nothing.
    void startItemsInsert(const std::shared_ptr<SFCItem>& item, unsigned int index);
    // Forgets start item `index`, which must exist; links and announces nothing.
    void startItemsRemove(unsigned int index);

    // Adds a branch of `item` alone at `index` (appended beyond the branches),
    // cutting off a chain `item` carries, and announces BranchAdded with `index`.
    void insertBranch(const std::shared_ptr<SFCItem>& item, int index);
    // The same at the end, announcing BranchAdded with -1.
    void appendBranch(const std::shared_ptr<SFCItem>& item);
    // Removes the branch that `item` starts, unlinking `item` (and so releasing
    // the rest of the branch), and announces BranchRemoved; nothing when `item`
    // starts no branch.
    void removeBranch(std::shared_ptr<SFCItem> item);
    // The same for branch `index`; nothing when there is no such branch.
    void removeBranch(int index);
    // Makes the second item of branch `index` its start item, leaving the first
    // one linked as it was; removes a branch of one item with removeBranch.
    void removeBranchStartItem(int index);
    // Puts `item` in front of branch `index` as its start item; sets neither its
    // prev nor its parent and announces nothing.
    void insertBranchStartItem(const std::shared_ptr<SFCItem>& item, int index);

protected:
    explicit SFCComplex(Model* model);

    // Appends `item` as a start item with this container as parent.
    void startItemsAppend(const std::shared_ptr<SFCItem>& item);

private:
    StartItems m_startItems;
};

} // namespace orvogen::sfc
