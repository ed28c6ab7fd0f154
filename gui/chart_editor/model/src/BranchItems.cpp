/*
 * Works out where the opening and closing lines of branches lie and how wide they are, from the
 * graph's links and the core chart's nesting. An open item's successors can include entries of
 * containers folded into it, so widths are summed per branch of the core container, not per
 * successor. The column of a branch is the open item's column plus the widths of the branches
 * before it. A close item goes by the open items and predecessors linked to it.
 */
#include "tolvane/sfc/model/BranchItems.h"

#include "orvogen/sfc/SFCItem.h"
#include "tolvane/sfc/model/Model.h"

#include <algorithm>

namespace tolvane::sfc::model {

ModelItem* OpenItem::closeItem() const {
    // The list is empty while this open item is folded into another, so the paired close item
    // answers instead.
    return m_closeItems.isEmpty() ? m_pairedClose.get() : m_closeItems.first().get();
}

ModelItem* OpenItem::lastCloseItem() const {
    ModelItem* last = nullptr;
    for (const ModelItemPtr& close : m_closeItems) {
        if (!last || close->row() > last->row())
            last = close.get();
    }
    return last ? last : m_pairedClose.get();
}

// Measures one branch of the container and moves i past all the entries it used. A folded
// container counts as one branch: its own branches are summed, then compared with what follows it.
// Two inner branches of width 1 followed by an item of width 3 give 3, not 2 or 5.
int OpenItem::branchWidth(const orvogen::sfc::SFCItem* container, int& i, int end,
                          const ModelItem* stop) const {
    const ModelItemPtr entry = successor(i);
    const orvogen::sfc::SFCItem* start = entry->orvogenItem().get();
    // The container folded in here whose branch the entry starts.
    const orvogen::sfc::SFCItem* folded = start;
    while (folded->getParent() && folded->getParent() != container)
        folded = folded->getParent();
    if (start->getParent() == container || !folded->getParent()) {
        ++i;
        return entry->width();
    }
    const auto foldedPtr = folded->getPtr();
    int width = 0;
    while (i < end && successor(i)->orvogenItem()->hasAncestor(foldedPtr))
        width += branchWidth(folded, i, end, stop);
    // With the last entry inside this folded container, only the distance to that entry counts, so
    // the items after the container must not widen it.
    if (stop && stop->orvogenItem()->hasAncestor(foldedPtr))
        return width;
    for (auto next = folded->getNext(); next; next = next->getNext()) {
        if (const ModelItemPtr item = model().itemOf(next))
            width = std::max(width, item->width());
    }
    return width;
}

int OpenItem::width() const {
    const int count = static_cast<int>(successors().size());
    int width = 0;
    for (int i = 0; i < count;)
        width += branchWidth(orvogenItem().get(), i, count, nullptr);
    return width;
}

// The distance in columns from the first branch to the last.
int OpenItem::columnSpan() const {
    const int count = static_cast<int>(successors().size());
    if (count == 0)
        return width();
    const ModelItem* last = successors().last().get();
    // The last branch's own width does not count: direct branches of widths 2, 1 and 4 give a span
    // of 3.
    int span = 0;
    for (int i = 0; i < count - 1;)
        span += branchWidth(orvogenItem().get(), i, count - 1, last);
    return span;
}

int OpenItem::columnOfBranch(const ModelItem* entry) const {
    const int position = indexOfSuccessor(entry);
    int offset = 0;
    for (int i = 0; i < position;)
        offset += branchWidth(orvogenItem().get(), i, position, nullptr);
    return column() + offset;
}

int CloseItem::column() const {
    // A close item with no branch ends to go by stands under its single open item.
    if (predecessors().isEmpty() && m_openItems.size() == 1)
        return m_openItems.first()->column();
    return generalColumn();
}

// From the leftmost to the rightmost branch end; jumps after the first do not
// widen the line.
int CloseItem::columnSpan() const {
    int low = 0;
    int high = 0;
    bool first = true;
    for (const ModelItem* predecessor : predecessors()) {
        if (!first && predecessor->kind() == ItemKind::Jump)
            continue;
        const int column = predecessor->column();
        low = first ? column : std::min(low, column);
        high = first ? column : std::max(high, column);
        first = false;
    }
    return high - low;
}

int AlternativeBranchCloseItem::height() const {
    const ModelItemPtr next = successor(0);
    return next && next->kind() == ItemKind::ParallelBranchOpen ? 0 : 1;
}

} // namespace tolvane::sfc::model
