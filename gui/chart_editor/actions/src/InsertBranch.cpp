/*
 * Puts a new branch beside the selected items; derived classes supply the container and the
 * branch's first item. The ends of the selection are first lifted to one common sequence. If they
 * fill a whole branch, the container around it gets another branch; otherwise the range is taken
 * out and wrapped in a new container next to the new branch, and jump destinations are repaired.
 * The first redo() settles which case holds and creates the items; later undo() and redo() calls
 * move those same items, so the two must alternate.
 */
#include "tolvane/sfc/model/actions/InsertBranch.h"

#include "ChartLinks.h"
#include "orvogen/sfc/Model.h"
#include "orvogen/sfc/SFCComplex.h"
#include "orvogen/sfc/SFCJump.h"
#include "tolvane/sfc/model/Model.h"
#include "tolvane/sfc/model/ModelItem.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace tolvane::sfc::model::actions {

using links::asContainer;
using links::sequenceStart;

namespace {

// The containers that hold an item, outermost first, and the item itself.
std::vector<SFCItemPtr> enclosingChain(const SFCItemPtr& item) {
    // The chain holds at least the item itself, which lets widenToSequence() subtract one from its
    // size.
    std::vector<SFCItemPtr> chain{item};
    for (orvogen::sfc::SFCItem* parent = item->getParent(); parent; parent = parent->getParent())
        chain.insert(chain.begin(), parent->getPtr());
    return chain;
}

// The most constructs nested in one another among the items from `first` to
// `last` of one sequence, counted from that sequence.
int deepestNesting(const SFCItemPtr& first, const SFCItemPtr& last) {
    int deepest = 0;
    // The first item of each sequence still to walk, with the constructs around it.
    std::vector<std::pair<const orvogen::sfc::SFCItem*, int>> sequences;
    const auto walk = [&deepest, &sequences](const orvogen::sfc::SFCItem* from, const orvogen::sfc::SFCItem* to,
                                             int around) {
        // The walk stops after `to`, or at the end of the sequence when `to` is null, as it is for
        // nested branches.
        for (const orvogen::sfc::SFCItem* item = from; item; item = item == to ? nullptr : item->getNext().get()) {
            const auto* container = dynamic_cast<const orvogen::sfc::SFCComplex*>(item);
            if (!container)
                continue;
            deepest = std::max(deepest, around + 1);
            for (auto start = container->getStartItemsBegin(); start != container->getStartItemsEnd(); ++start)
                sequences.emplace_back(start->get(), around + 1);
        }
    };
    // A range with one container that holds another in a branch gives 1 here; the branch starts
    // are queued with depth 1, and walking them finds the inner container and gives 2.
    walk(first.get(), last.get(), 0);
    while (!sequences.empty()) {
        const auto [start, around] = sequences.back();
        sequences.pop_back();
        walk(start, nullptr, around);
    }
    return deepest;
}

} // namespace

InsertBranch::InsertBranch(Model& model, int kind, const QList<ModelIndex>& selection, bool right)
    : Action(model, kind), m_right(right), m_firstItem(model.item(selection.first())->orvogenItem()),
      m_lastItem(model.item(selection.last())->orvogenItem()) {
    setText(tr("Insert branch (%1).").arg(right ? tr("right") : tr("left")));
    widenToSequence(m_firstItem, m_lastItem);
}

void InsertBranch::widenToSequence(SFCItemPtr& first, SFCItemPtr& last) {
    if (first == last)
        return;
    const std::vector<SFCItemPtr> firstChain = enclosingChain(first);
    const std::vector<SFCItemPtr> lastChain = enclosingChain(last);
    std::size_t shared = 0;
    while (shared < firstChain.size() && shared < lastChain.size() && firstChain[shared] == lastChain[shared])
        ++shared;
    // The first entries that differ are siblings in the deepest shared container. With chains P,
    // A, s and P, t, one entry is shared, so the ends become A and t. If one item contains the
    // other, its chain is used up and the index is held at its last entry, the container itself.
    first = firstChain[std::min(shared, firstChain.size() - 1)];
    last = lastChain[std::min(shared, lastChain.size() - 1)];
}

// Items in different sequences are compared through their ancestors in the innermost container
// they share, so a step nested in a construct precedes whatever follows that construct.
bool InsertBranch::precedes(const SFCItemPtr& a, const SFCItemPtr& b) {
    SFCItemPtr first = a;
    SFCItemPtr last = b;
    widenToSequence(first, last);
    return last->hasPredecessor(first);
}

// Reduces three or more selected items to the two outermost in chart order, whatever order they
// were picked in. Picked as C, A, B from a sequence A, B, C, the pair starts as A and C, and B
// changes neither end. An item unrelated to the current ends is passed over, and the result is
// empty if no pair is ever found.
QList<ModelIndex> InsertBranch::outerSelection(const Model& model, const QList<ModelIndex>& selection) {
    if (selection.size() < 3)
        return selection;
    QList<SFCItemPtr> items;
    for (const ModelIndex& index : selection) {
        const ModelItemPtr item = model.item(index);
        items.append(item ? item->orvogenItem() : nullptr);
    }
    const auto related = [&items](int a, int b) {
        return items[a] && items[b] && precedes(items[a], items[b]);
    };
    int min = 0;
    int max = -1;
    for (int i = 1; i < items.size(); ++i) {
        if (max < 0) {
            if (related(min, i)) {
                max = i;
            } else if (related(i, min)) {
                max = min;
                min = i;
            }
        } else if (related(i, min)) {
            min = i;
        } else if (related(max, i)) {
            max = i;
        }
    }
    if (max < 0)
        return {};
    return {selection[min], selection[max]};
}

bool InsertBranch::isApplicable(const std::shared_ptr<Model>& model, const QList<ModelIndex>& selection,
                                ItemKind kind) {
    if (!editingAllowed(*model))
        return false;
    const QList<ModelIndex> outer = outerSelection(*model, selection);
    if (outer.isEmpty() || outer.size() > 2)
        return false;
    const ModelItemPtr firstItem = model->item(outer.first());
    const ModelItemPtr lastItem = model->item(outer.last());
    if (!firstItem || !lastItem || firstItem->kind() != kind || lastItem->kind() != kind)
        return false;
    SFCItemPtr first = firstItem->orvogenItem();
    SFCItemPtr last = lastItem->orvogenItem();
    widenToSequence(first, last);
    const ModelItemPtr widenedFirst = model->itemOf(first);
    const ModelItemPtr widenedLast = model->itemOf(last);
    // The kind is tested again because widening may have replaced a selected item by a container
    // around it. Different parents remain when one end contains the other.
    if (!widenedFirst || !widenedLast || widenedFirst->kind() != kind || widenedLast->kind() != kind ||
        first->getParent() != last->getParent())
        return false;
    const orvogen::sfc::SFCItem* parent = first->getParent();
    if (!parent)
        return true;
    const auto& container = static_cast<const orvogen::sfc::SFCComplex&>(*parent);
    // Two ends with the same parent can still sit in different branches, and such a range could
    // not be taken out as one sequence.
    return container.getBranchIndex(sequenceStart(first)) == container.getBranchIndex(sequenceStart(last));
}

// The first item of a branch has the container itself as its predecessor, so this holds when the
// range starts there and nothing follows its last item. It never holds in the top-level sequence,
// where the parent is null.
bool InsertBranch::spansWholeBranch() const {
    const SFCItemPtr previous = m_firstItem->getPrev();
    return previous && dynamic_cast<orvogen::sfc::SFCComplex*>(previous.get()) &&
           m_firstItem->getParent() == previous.get() && !m_lastItem->getNext();
}

QString InsertBranch::refusal() const {
    // Once redo() has decided, its stored answer counts: after a wrap the range fills a branch of
    // the new container, so asking again would wrongly report a whole branch. A further branch in
    // an existing container adds no nesting and is not refused.
    if (m_decided ? m_wholeBranch : spansWholeBranch())
        return QString();
    int around = 0;
    for (const orvogen::sfc::SFCItem* parent = m_firstItem->getParent(); parent; parent = parent->getParent())
        ++around;
    // The one added is the new container. A range inside one construct that itself holds two
    // nested constructs gives 1 + 1 + 2 = 4.
    const int nesting = around + 1 + deepestNesting(m_firstItem, m_lastItem);
    if (nesting <= orvogen::sfc::Model::maximumNesting)
        return QString();
    return tr("The branch is not inserted: the chart would hold %1 constructs nested in one another, more "
              "than the %2 a chart may hold.")
        .arg(nesting)
        .arg(orvogen::sfc::Model::maximumNesting);
}

// A jump keeps its destination only if both lie in the same branch of the same parallel construct,
// or both outside any. If wrapping leaves the jump in branch 0 and its destination in branch 1,
// the jump goes to its root step.
void InsertBranch::revalidateJump(const SFCItemPtr& jump) {
    auto& core = static_cast<orvogen::sfc::SFCJump&>(*jump);
    int jumpBranch = -1;
    const auto jumpParallel = core.getSFCParentParallel(&jumpBranch);
    int destinationBranch = -1;
    const SFCItemPtr destination = core.getJumpDestination();
    const auto destinationParallel =
        destination ? destination->getSFCParentParallel(&destinationBranch) : nullptr;
    if (jumpParallel != destinationParallel || jumpBranch != destinationBranch)
        core.setJumpDestination(core.getRootStep());
}

void InsertBranch::recordJumps() {
    for (const ModelItemPtr& item : model().items()) {
        if (item->kind() == ItemKind::Jump)
            m_jumpDestinations[item->orvogenItem()] =
                static_cast<orvogen::sfc::SFCJump&>(*item->orvogenItem()).getJumpDestination();
    }
}

void InsertBranch::restoreJumps() {
    for (const auto& [jump, destination] : m_jumpDestinations)
        static_cast<orvogen::sfc::SFCJump&>(*jump).setJumpDestination(destination);
}

void InsertBranch::redo() {
    const SFCItemPtr previous = m_firstItem->getPrev();
    if (!m_decided) {
        m_decided = true;
        m_wholeBranch = spansWholeBranch();
    }
    if (m_wholeBranch) {
        orvogen::sfc::SFCComplex& container = asContainer(previous);
        if (!m_branchItem) {
            const int position = container.getBranchIndex(m_firstItem);
            m_branchItem = createBranchItem();
            container.insertBranch(m_branchItem, m_right ? position + 1 : position);
            // The index is read back from the container so that later redos put the branch where
            // it first landed.
            m_branchIndex = container.getBranchIndex(m_branchItem);
        } else {
            container.insertBranch(m_branchItem, m_branchIndex);
        }
        model().refresh();
        return;
    }
    // Taking the range out retargets the jumps into it; they get their
    // destinations back once it is in place, as far as those stay reachable.
    recordJumps();
    const SFCItemPtr next = m_lastItem->getNext();
    // Also true at the very start of the chart, where predecessor and parent are both null. The
    // container then has no item to follow and goes before `next` instead.
    const bool atStart = previous.get() == m_firstItem->getParent();
    // The range is collected backwards from its last item, stopping at the start of the sequence
    // at the latest.
    SFCItemList range{m_lastItem};
    while (range.first() != m_firstItem && range.first()->getPrev() &&
           range.first()->getPrev().get() != range.first()->getParent())
        range.prepend(range.first()->getPrev());
    removeItems(range);
    // undo() leaves the new branch inside the container it takes out, so a later redo finds the
    // container through the branch item.
    const SFCItemPtr container = m_branchItem ? m_branchItem->getParent()->getPtr() : createContainer();
    if (atStart)
        model().insertBefore(next, container);
    else
        previous->insertAfter(container);
    if (!m_branchItem) {
        // On the first run the range becomes branch 0 and the new branch goes to 1 for right or 0
        // for left. On later runs the container already holds the new branch, so the range goes to
        // 0 or 1 instead, which gives the same order.
        asContainer(container).appendBranch(m_firstItem);
        reinsertSequence(m_firstItem, range);
        m_branchItem = createBranchItem();
        asContainer(container).insertBranch(m_branchItem, m_right ? 1 : 0);
    } else {
        asContainer(container).insertBranch(m_firstItem, m_right ? 0 : 1);
        reinsertSequence(m_firstItem, range);
    }
    restoreJumps();
    for (const auto& entry : m_jumpDestinations)
        revalidateJump(entry.first);
    model().refresh();
}

void InsertBranch::undo() {
    const SFCItemPtr container = m_branchItem->getParent()->getPtr();
    if (m_wholeBranch) {
        asContainer(container).removeBranch(m_branchItem);
    } else {
        // The neighbours are read while the container is still linked; they are where the range
        // returns.
        const SFCItemPtr previous = container->getPrev();
        const SFCItemPtr next = container->getNext();
        const bool opened = container->getParent() == previous.get();
        // The range leaves the container before the container leaves the chart, while the new
        // branch stays in it for the next redo.
        const SFCItemList range = removeSequence(m_firstItem);
        model().orvogenModel()->removeItem(container);
        if (opened)
            model().insertBefore(next, m_firstItem);
        else
            previous->insertAfter(m_firstItem);
        reinsertSequence(m_firstItem, range);
    }
    // This brings back the destinations recorded before the wrap, including those redo() sent to a
    // root step. Adding a branch to an existing container records none, so nothing changes there.
    restoreJumps();
    model().refresh();
}

} // namespace tolvane::sfc::model::actions
