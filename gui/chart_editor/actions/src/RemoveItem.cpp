/*
 * Takes one item, a pair of items or a whole branch out of a chart as an undoable command. The
 * constructor only reads the chart: it settles what goes and beside which anchor, or at which
 * branch position, undo puts it back. redo and undo then carry out those stored decisions, along a
 * branch path when a container and a branch index were set and along an item path otherwise.
 * isApplicable has to hold before a command is built, because the decisions follow neighbours that
 * it has checked for. It also builds a trial command itself, to ask what the removal would do to
 * the rest of the chart.
 */
#include "tolvane/sfc/model/actions/RemoveItem.h"

#include "ChartLinks.h"
#include "orvogen/sfc/Model.h"
#include "orvogen/sfc/SFCAlternative.h"
#include "orvogen/sfc/SFCJump.h"
#include "orvogen/sfc/SFCParallel.h"
#include "orvogen/sfc/SFCSimple.h"
#include "orvogen/sfc/SFCTransition.h"
#include "tolvane/sfc/model/Model.h"
#include "tolvane/sfc/model/ModelItem.h"
#include "tolvane/sfc/model/actions/InsertJump.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

namespace tolvane::sfc::model::actions {

using links::asContainer;
using links::containerOf;
using links::Ending;
using links::endingOf;
using links::findsRootStep;
using links::liesIn;
using links::opensBranch;
using links::parentOf;
using links::sequenceEnd;
using links::sequenceFrom;
using links::sequenceStart;

namespace {

// Compares the exact dynamic type, so an object of a class derived from Core does not count. A
// null item gives false, which lets callers ask about a neighbour without first checking that
// there is one.
template <class Core> bool removalIs(const SFCItemPtr& item) {
    return item && typeid(*item) == typeid(Core);
}

bool removalIsKind(const ModelItem* item, ItemKind kind) {
    return item && item->kind() == kind;
}

// The steps of a branch other than `step`, the whole branch's held in
// containers not counted.
int otherStepsOfBranch(const SFCItemPtr& step) {
    int steps = 0;
    for (SFCItemPtr item = sequenceStart(step); item; item = item->getNext())
        steps += item != step && removalIs<orvogen::sfc::SFCSimple>(item) ? 1 : 0;
    return steps;
}

// The steps among the items and inside the containers among them.
void collectSteps(const SFCItemPtr& item, SFCItemList& steps) {
    if (removalIs<orvogen::sfc::SFCSimple>(item))
        steps.append(item);
    if (const auto* container = containerOf(item)) {
        for (auto start = container->getStartItemsBegin(); start != container->getStartItemsEnd(); ++start) {
            for (const SFCItemPtr& inner : sequenceFrom(*start))
                collectSteps(inner, steps);
        }
    }
}

} // namespace

// Needs a non-empty selection that isApplicable accepts. Nothing in the chart changes here, so
// isApplicable can build a command merely to question it and drop it again.
RemoveItem::RemoveItem(Model& model, const QList<ModelIndex>& selection, bool wholeBranch)
    : Action(model, RemoveItemKind), m_wholeBranch(wholeBranch) {
    setText(tr("Remove item."));
    // The destinations of all jumps are kept, not just those of removed ones: taking items out and
    // putting them back also changes jumps that stay in the chart.
    for (const ModelItemPtr& item : model.items()) {
        if (item->kind() == ItemKind::Jump)
            m_jumpDestinations[item->orvogenItem()] =
                static_cast<orvogen::sfc::SFCJump&>(*item->orvogenItem()).getJumpDestination();
    }
    m_primaryItem = model.item(selection.first())->orvogenItem();
    if (wholeBranch)
        decideWholeBranch();
    else
        decideItemRemoval();
}

// With fewer than three branches the container cannot outlive the removal, so m_branchIndex and
// m_branchItems describe the branch that stays: for position 0 of two, the index is 1 - 0 = 1.
// With three or more, the index is that of the branch that goes: position 1 of three stays 1. Code
// that reads m_branchIndex has to tell the two cases apart first.
void RemoveItem::decideBranch(const SFCItemPtr& container, int position) {
    m_container = container;
    const auto& branches = asContainer(container);
    if (branches.getNumBranches() < 3) {
        m_anchorBefore = container->getPrev();
        m_branchIndex = 1 - position;
        m_branchItems = sequenceFrom(branches.getStartItem(static_cast<unsigned int>(m_branchIndex)));
    } else {
        m_branchIndex = position;
    }
}

void RemoveItem::decideWholeBranch() {
    m_primaryItem = sequenceStart(m_primaryItem);
    // The getPrev of a branch's first item is the container holding the branch, not an item of the
    // branch. Several tests below rely on this when they ask whether the previous item is a
    // container.
    const SFCItemPtr container = m_primaryItem->getPrev();
    decideBranch(container, asContainer(container).getBranchIndex(m_primaryItem));
    // Here m_branchItems holds the going branch, for undo to put back. With two branches
    // decideBranch has already filled it with the staying one, which must not be overwritten.
    if (asContainer(container).getNumBranches() >= 3)
        m_branchItems = sequenceFrom(m_primaryItem);
}

void RemoveItem::decideItemRemoval() {
    const SFCItemPtr selected = m_primaryItem;
    const SFCItemPtr previous = selected->getPrev();
    const SFCItemPtr next = selected->getNext();
    const SFCItemPtr parent = parentOf(selected);
    const auto positionOf = [](const SFCItemPtr& container, const SFCItemPtr& start) {
        return asContainer(container).getBranchIndex(start);
    };
    if (removalIs<orvogen::sfc::SFCSimple>(selected)) {
        // The step goes with the item above it, so that what stood above that item comes to stand
        // directly before the alternative. The partner is the upper of the two, hence
        // m_partnerFirst, and undo places the step before the alternative and then the partner
        // before the step.
        if (removalIs<orvogen::sfc::SFCAlternative>(next)) {
            m_partnerItem = previous;
            m_anchorAfter = next;
            m_partnerFirst = true;
        } else if (removalIs<orvogen::sfc::SFCParallel>(previous) && next) {
            m_partnerItem = next;
            m_anchorAfter = next->getNext();
        } else if (removalIs<orvogen::sfc::SFCParallel>(previous) && opensBranch(selected)) {
            decideBranch(previous, positionOf(previous, selected));
        } else if (next) {
            m_partnerItem = next;
            m_anchorBefore = previous;
        } else {
            m_partnerItem = previous;
            m_anchorBefore = previous->getPrev();
            m_partnerFirst = true;
        }
    } else if (removalIs<orvogen::sfc::SFCJump>(selected)) {
        // A jump that goes alone is both primary and partner. redoItems and undoItems compare the
        // two so that it is removed and inserted just once.
        m_partnerItem = selected;
        if (removalIs<orvogen::sfc::SFCParallel>(parent)) {
            m_primaryItem = previous;
            m_anchorBefore = previous->getPrev();
        } else {
            m_anchorBefore = previous;
        }
    } else if (removalIs<orvogen::sfc::SFCTransition>(selected)) {
        const bool previousIsStep = removalIs<orvogen::sfc::SFCSimple>(previous);
        if (removalIs<orvogen::sfc::SFCParallel>(parent) && removalIs<orvogen::sfc::SFCJump>(next)) {
            m_partnerItem = next;
            m_anchorBefore = previous;
        } else if (previousIsStep && previous->getPrev()) {
            m_primaryItem = previous;
            m_partnerItem = selected;
            if (removalIs<orvogen::sfc::SFCParallel>(previous->getPrev()) && opensBranch(previous))
                m_anchorAfter = next;
            else
                m_anchorBefore = previous->getPrev();
        } else if (previousIsStep) {
            m_primaryItem = next;
            m_partnerItem = selected;
            m_anchorBefore = previous;
            m_partnerFirst = true;
        } else if (containerOf(previous) && opensBranch(selected)) {
            if (next && !removalIs<orvogen::sfc::SFCJump>(next)) {
                m_partnerItem = next;
                m_anchorAfter = next->getNext();
            } else {
                decideBranch(previous, positionOf(previous, selected));
                // True only when the container has three or more branches, as with two the index
                // names the other branch. The jump below, if there is one, is then removed and
                // restored together with the transition.
                if (m_branchIndex == positionOf(previous, selected))
                    m_partnerItem = next;
            }
        } else if (containerOf(previous)) {
            m_partnerItem = next;
            m_anchorBefore = previous;
        } else if (!previous) {
            // The chart's first item goes alone; undo puts it back before
            // what became the first.
            m_anchorAfter = next;
        }
    }
    // A pair that fills its branch takes the branch with it, so undo puts it
    // back as that branch.
    if (!m_container && m_partnerItem && !m_anchorBefore && !m_anchorAfter && parentOf(m_primaryItem)) {
        if (m_partnerFirst)
            std::swap(m_primaryItem, m_partnerItem);
        m_partnerFirst = false;
        const SFCItemPtr container = parentOf(m_primaryItem);
        decideBranch(container, positionOf(container, m_primaryItem));
    }
}

// True when the container would be dissolved although it is all that its enclosing branch holds.
// The staying branch is put back beside a neighbour of the container, and here there is none in
// that branch.
bool RemoveItem::dissolvesLoneContainer() const {
    return m_container && asContainer(m_container).getNumBranches() < 3 && opensBranch(m_container) &&
           !m_container->getNext();
}

// Looks for a jump that stays while its destination goes and for which findsRootStep, told what is
// going, finds no step to fall back on. Items nested in a removed container count as gone too.
bool RemoveItem::strandsJump() const {
    const SFCItemList removed = removedItems();
    const auto gone = [&removed](const SFCItemPtr& item) {
        return std::any_of(removed.begin(), removed.end(),
                           [&item](const SFCItemPtr& outer) { return liesIn(item, outer); });
    };
    return std::any_of(m_jumpDestinations.begin(), m_jumpDestinations.end(), [&gone](const auto& entry) {
        const auto& [jump, destination] = entry;
        return destination && gone(destination) && !gone(jump) && !findsRootStep(jump, gone);
    });
}

// Checks whether cutting the tail off an alternative's branch would leave it with another kind of
// ending than its sibling branches. It steps back from the last removed item to the first one that
// stays: when the jump goes from T S T J, the second T is compared with the ends of the other
// branches. Endings of kind Nothing agree with all others.
bool RemoveItem::mixesAlternativeEnds() const {
    // Branch removals take whole branches.
    if (m_container && m_branchIndex >= 0)
        return false;
    const SFCItemList removed = removedItems();
    const auto last =
        std::find_if(removed.begin(), removed.end(), [](const SFCItemPtr& item) { return !item->getNext(); });
    if (last == removed.end() || !removalIs<orvogen::sfc::SFCAlternative>(parentOf(*last)))
        return false;
    SFCItemPtr end = *last;
    while (removed.contains(end))
        end = end->getPrev();
    const SFCItemPtr alternative = parentOf(*last);
    if (end == alternative)
        return false;
    const auto ending = endingOf(end);
    const auto& branches = asContainer(alternative);
    for (auto start = branches.getStartItemsBegin(); start != branches.getStartItemsEnd(); ++start) {
        const auto other = endingOf(sequenceEnd(*start));
        if (*start != sequenceStart(*last) && other != Ending::Nothing && ending != Ending::Nothing &&
            other != ending)
            return true;
    }
    return false;
}

bool RemoveItem::isApplicable(const std::shared_ptr<Model>& model, const QList<ModelIndex>& selection,
                              bool wholeBranch) {
    if (!editingAllowed(*model) || selection.size() != 1 || model->itemCount() == 3)
        return false;
    const ModelItemPtr item = model->item(selection.first());
    if (!item)
        return false;
    const SFCItemPtr s = item->orvogenItem();
    const SFCItemPtr previous = s->getPrev();
    const SFCItemPtr next = s->getNext();
    const bool hasParent = s->getParent() != nullptr;
    const auto removable = [&] {
        if (wholeBranch)
            return hasParent && (InsertJump::isApplicable(model, selection) ||
                                 removalIs<orvogen::sfc::SFCJump>(sequenceEnd(s)));
        const ModelItem* first = item->firstPredecessor();
        const ModelItemPtr following = item->successor(0);
        switch (item->kind()) {
        case ItemKind::Jump:
            return hasParent;
        case ItemKind::Step:
            // decideItemRemoval would pair this step with the item above it. When the step opens a
            // parallel branch or follows an alternative, that item is the container, and the whole
            // construct would go with the step.
            if (removalIsKind(following.get(), ItemKind::AlternativeBranchOpen)) {
                if (removalIsKind(first, ItemKind::ParallelBranchOpen) ||
                    removalIsKind(first, ItemKind::AlternativeBranchClose))
                    return false;
            } else if (removalIsKind(first, ItemKind::ParallelBranchOpen) &&
                       removalIsKind(following.get(), ItemKind::Transition) &&
                       removalIsKind(following->successor(0).get(), ItemKind::Jump)) {
                return false;
            }
            if (hasParent && opensBranch(s) && !next)
                return InsertJump::isApplicable(model, selection);
            // A parallel branch that ends in a jump has to keep at least one step of its own;
            // steps inside nested containers do not count.
            return !(removalIs<orvogen::sfc::SFCParallel>(parentOf(s)) &&
                     removalIs<orvogen::sfc::SFCJump>(sequenceEnd(s)) && otherStepsOfBranch(s) == 0);
        case ItemKind::Transition:
            // With the initial step at the head of the chart, the transition is paired with the
            // item below, which would here be a complete construct.
            if (removalIsKind(first, ItemKind::InitialStep) && containerOf(next))
                return false;
            if (!hasParent)
                return !(containerOf(previous) &&
                         (containerOf(next) || removalIs<orvogen::sfc::SFCJump>(next)));
            if (opensBranch(s))
                return next ? !containerOf(next) : InsertJump::isApplicable(model, selection);
            if (opensBranch(previous))
                return !containerOf(next);
            return !(containerOf(previous) && !next);
        default:
            return false;
        }
    };
    if (!removable())
        return false;
    // Built only after the checks above have passed, since the constructor follows neighbours that
    // they establish. The three questions need the finished decisions and leave the chart
    // untouched.
    const RemoveItem removal(*model, selection, wholeBranch);
    return !removal.dissolvesLoneContainer() && !removal.strandsJump() && !removal.mixesAlternativeEnds();
}

// The outermost items that redo takes out; steps nested in them are not listed separately. With
// two branches m_branchIndex names the staying one, so the going branch is 1 - m_branchIndex.
SFCItemList RemoveItem::removedItems() const {
    if (m_container && m_branchIndex >= 0) {
        const auto& branches = asContainer(m_container);
        if (branches.getNumBranches() < 3)
            return sequenceFrom(branches.getStartItem(static_cast<unsigned int>(1 - m_branchIndex)));
        if (m_wholeBranch)
            return m_branchItems;
    }
    SFCItemList items{m_primaryItem};
    if (m_partnerItem && m_partnerItem != m_primaryItem)
        items.append(m_partnerItem);
    return items;
}

// Appends to steps without clearing it first. Nested steps are included, and the result is false
// both when the removal is not applicable and when no step would go.
bool RemoveItem::removedSteps(const std::shared_ptr<Model>& model, const QList<ModelIndex>& selection,
                              QList<ModelIndex>& steps, bool wholeBranch) {
    if (!isApplicable(model, selection, wholeBranch))
        return false;
    SFCItemList removed;
    for (const SFCItemPtr& item : RemoveItem(*model, selection, wholeBranch).removedItems())
        collectSteps(item, removed);
    for (const SFCItemPtr& step : removed) {
        if (const ModelItemPtr item = model->itemOf(step))
            steps.append(item->index());
    }
    return !removed.isEmpty();
}

// Searches forwards from start, through the rest of its sequence and every branch nested there.
// Items before start are not looked at, so passing a branch's first item covers the whole branch.
bool RemoveItem::isWithin(const SFCItemPtr& start, const SFCItemPtr& target) {
    if (!start || !target)
        return false;
    if (start == target)
        return true;
    if (const auto* container = containerOf(start)) {
        for (auto branch = container->getStartItemsBegin(); branch != container->getStartItemsEnd();
             ++branch) {
            if (isWithin(*branch, target))
                return true;
        }
    }
    return isWithin(start->getNext(), target);
}

void RemoveItem::redo() {
    if (m_container && m_branchIndex >= 0)
        redoBranch();
    else
        redoItems();
    model().refresh();
}

void RemoveItem::redoBranch() {
    auto& container = asContainer(m_container);
    if (container.getNumBranches() >= 3) {
        if (m_wholeBranch) {
            removeItems(m_branchItems);
        } else {
            model().orvogenModel()->removeItem(m_primaryItem);
            if (m_partnerItem && m_partnerItem != m_primaryItem)
                model().orvogenModel()->removeItem(m_partnerItem);
        }
        return;
    }
    // The container is dissolved: the going branch stays inside it, the
    // other branch takes the container's place. Jumps into the going branch
    // keep the destinations the moves give them, the others get theirs back.
    const int going = 1 - m_branchIndex;
    const SFCItemPtr goingStart = container.getStartItem(static_cast<unsigned int>(going));
    std::map<SFCItemPtr, SFCItemPtr> kept;
    for (const auto& [jump, destination] : m_jumpDestinations) {
        if (!isWithin(goingStart, destination))
            kept.emplace(jump, destination);
    }
    // The going branch is taken out and put back at the same position. Jumps into it are missing
    // from kept, so they stay with whatever destinations these moves give them.
    const SFCItemList removed = removeSequence(goingStart);
    container.insertBranch(removed.first(), going);
    reinsertSequence(removed.first(), removed);
    removeItems(m_branchItems);
    // Read before the container is removed, as it marks the place the staying branch moves to.
    // Without a following item the place is found from m_anchorBefore.
    const SFCItemPtr after = m_container->getNext();
    model().orvogenModel()->removeItem(m_container);
    if (after)
        model().insertBefore(after, m_branchItems.first());
    else
        m_anchorBefore->insertAfter(m_branchItems.first());
    reinsertSequence(m_branchItems.first(), m_branchItems);
    for (const auto& [jump, destination] : kept)
        static_cast<orvogen::sfc::SFCJump&>(*jump).setJumpDestination(destination);
}

void RemoveItem::redoItems() {
    if (m_primaryItem != m_partnerItem)
        model().orvogenModel()->removeItem(m_primaryItem);
    m_mergedContainer = nullptr;
    if (!m_partnerItem)
        return;
    // A branch left holding only a nested container of its own container's
    // kind takes that container's branches in its place.
    SFCItemPtr inner;
    SFCItemPtr branchStart;
    if (const SFCItemPtr next = m_partnerItem->getNext()) {
        if (!next->getNext() && opensBranch(m_partnerItem)) {
            inner = m_anchorAfter;
            branchStart = m_partnerItem;
        }
    } else if (m_anchorBefore && opensBranch(m_anchorBefore)) {
        inner = m_anchorBefore;
        branchStart = m_anchorBefore;
    }
    const SFCItemPtr outer = branchStart ? parentOf(branchStart) : nullptr;
    if (inner && outer && containerOf(inner) && typeid(*inner) == typeid(*outer)) {
        auto& enclosing = asContainer(outer);
        auto& nested = asContainer(inner);
        // Taken while the branch still starts with branchStart, as inner may be that very item and
        // is removed next. A nested construct with two branches in position 1 puts them at 1 and
        // 2, which moves the old branch, still held by the partner, to 3.
        int position = enclosing.getBranchIndex(branchStart);
        model().orvogenModel()->removeItem(inner);
        m_movedBranches.clear();
        // Each pass takes branch 0, because removing a branch's items removes the branch and the
        // next one moves up.
        while (nested.getNumBranches() > 0) {
            const SFCItemPtr start = nested.getStartItem(0);
            const SFCItemList items = removeSequence(start);
            enclosing.insertBranch(start, position++);
            reinsertSequence(start, items);
            m_movedBranches.append(items);
        }
        m_mergedContainer = inner;
        // Moving the branches sent the jumps in them to their root steps;
        // the destinations they had moved along with them.
        for (const auto& [jump, destination] : m_jumpDestinations) {
            if (destination && destination != m_primaryItem && destination != m_partnerItem)
                static_cast<orvogen::sfc::SFCJump&>(*jump).setJumpDestination(destination);
        }
    }
    // The partner goes last: until then it keeps the old branch from vanishing while others are
    // inserted before it.
    model().orvogenModel()->removeItem(m_partnerItem);
}

void RemoveItem::undo() {
    if (m_container && m_branchIndex >= 0)
        undoBranch();
    else
        undoItems();
    // Runs after the items are back, since a destination may be one of them.
    for (const auto& [jump, destination] : m_jumpDestinations)
        static_cast<orvogen::sfc::SFCJump&>(*jump).setJumpDestination(destination);
    model().refresh();
}

void RemoveItem::undoBranch() {
    auto& container = asContainer(m_container);
    // A dissolved container still holds the going branch and nothing else, while one that had
    // three or more branches has at least two left. The count therefore tells which of
    // redoBranch's ways was taken.
    if (container.getNumBranches() <= 1) {
        // The staying branch stands where the container stood: the container
        // goes back before what follows it when it opened its sequence, the
        // chart's included.
        SFCItemPtr after;
        if (!m_anchorBefore || (containerOf(m_anchorBefore) && m_container->getParent() == m_anchorBefore.get()))
            after = m_branchItems.last()->getNext();
        removeItems(m_branchItems);
        const SFCItemList removed = removeSequence(container.getStartItem(0));
        if (after)
            model().insertBefore(after, m_container);
        else
            m_anchorBefore->insertAfter(m_container);
        const SFCItemPtr& staying = m_branchItems.first();
        // Index 0 means that the staying branch came first, so the order of the two calls restores
        // the original positions. Only the first items are attached here; reinsertSequence adds
        // the rest of each branch.
        if (m_branchIndex == 0) {
            container.appendBranch(staying);
            container.appendBranch(removed.first());
        } else {
            container.appendBranch(removed.first());
            container.appendBranch(staying);
        }
        reinsertSequence(staying, m_branchItems);
        reinsertSequence(removed.first(), removed);
    } else if (m_wholeBranch) {
        container.insertBranch(m_primaryItem, m_branchIndex);
        reinsertSequence(m_primaryItem, m_branchItems);
    } else {
        container.insertBranch(m_primaryItem, m_branchIndex);
        if (m_partnerItem && m_partnerItem != m_primaryItem)
            m_primaryItem->insertAfter(m_partnerItem);
    }
    // The conditions that open branches are read against their surroundings again.
    for (auto start = container.getStartItemsBegin(); start != container.getStartItemsEnd(); ++start) {
        if (auto* transition = dynamic_cast<orvogen::sfc::SFCTransition*>(start->get()))
            transition->refresh();
    }
}

void RemoveItem::undoItems() {
    if (m_partnerItem && m_mergedContainer) {
        // The primary item and the nested container enter the first moved branch before its items
        // are taken out, so that branch survives as the one they originally stood in. The other
        // moved branches disappear from the outer construct as they are emptied into the nested
        // one.
        model().insertBefore(m_movedBranches.first().first(), m_primaryItem);
        if (m_anchorBefore)
            model().insertBefore(m_primaryItem, m_anchorBefore);
        else
            m_primaryItem->insertAfter(m_anchorAfter);
        auto& nested = asContainer(m_mergedContainer);
        for (const SFCItemList& items : m_movedBranches) {
            removeItems(items);
            nested.appendBranch(items.first());
            reinsertSequence(items.first(), items);
        }
    } else if (m_anchorBefore) {
        m_anchorBefore->insertAfter(m_primaryItem);
    } else if (m_anchorAfter) {
        model().insertBefore(m_anchorAfter, m_primaryItem);
    }
    // The partner is placed relative to the primary item, which has to be back in the chart by
    // now.
    if (m_partnerItem && m_partnerItem != m_primaryItem) {
        if (m_partnerFirst)
            model().insertBefore(m_primaryItem, m_partnerItem);
        else
            m_primaryItem->insertAfter(m_partnerItem);
    }
}

} // namespace tolvane::sfc::model::actions
