/*
 * Shared groundwork for chart commands: a check that editing is allowed, and helpers that take
 * runs of core items out of the chart and link them back in. A command keeps the list a removal
 * was given or returned and later passes it to the reinsertion, which rebuilds the links from the
 * list's order.
 */
#include "tolvane/sfc/model/actions/Action.h"

#include "orvogen/sfc/Model.h"
#include "orvogen/sfc/SFCComplex.h"
#include "orvogen/sfc/SFCItem.h"
#include "tolvane/sfc/model/Model.h"

namespace tolvane::sfc::model::actions {

Action::Action(Model& model, int kind, bool flag)
    : tolvane::project::actions::Action(kind, flag), m_model(model) {}

bool Action::editingAllowed(const Model& model) {
    return model.project()->getMode() != tolvane::project::Project::DebuggingMode;
}

SFCItemList Action::removeSequence(const SFCItemPtr& first) {
    SFCItemList items;
    m_model.setMergeSuspended(true);
    for (SFCItemPtr item = first; item;) {
        items.append(item);
        // The successor is read before the removal, which takes the item out of its links.
        SFCItemPtr next = item->getNext();
        m_model.orvogenModel()->removeItem(item);
        item = std::move(next);
    }
    // Merging is switched on unconditionally here, so a caller that suspended it itself finds it
    // active again.
    m_model.setMergeSuspended(false);
    return items;
}

void Action::removeItems(const SFCItemList& items) {
    m_model.setMergeSuspended(true);
    for (const SFCItemPtr& item : items)
        m_model.orvogenModel()->removeItem(item);
    m_model.setMergeSuspended(false);
}

void Action::reinsertContainer(const SFCItemPtr& container, const SFCItemPtr& anchor) {
    auto& branches = static_cast<orvogen::sfc::SFCComplex&>(*container);
    QList<SFCItemList> sequences;
    // Index 0 is read each time because emptying a branch has to drop it from the container; the
    // loop ends on that.
    while (branches.getNumBranches() > 0)
        sequences.append(removeSequence(branches.getStartItem(0)));
    anchor->insertAfter(container);
    for (const SFCItemList& sequence : sequences) {
        branches.appendBranch(sequence.first());
        reinsertSequence(sequence.first(), sequence);
    }
}

void Action::reinsertSequence(const SFCItemPtr& first, const SFCItemList& items) {
    SFCItemPtr previous = first;
    for (const SFCItemPtr& item : items) {
        // The caller has already placed the first item; it only serves as the anchor for the
        // second.
        if (item == first)
            continue;
        if (dynamic_cast<orvogen::sfc::SFCComplex*>(item.get()))
            reinsertContainer(item, previous);
        else
            previous->insertAfter(item);
        previous = item;
    }
}

} // namespace tolvane::sfc::model::actions
