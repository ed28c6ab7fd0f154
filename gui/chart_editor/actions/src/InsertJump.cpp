/*
 * Ends a branch with a jump instead of letting it run on to the point where the branches join. The
 * checks walk back from the selected item to the opening of its branch, then look at what reaches
 * the matching close item. The first redo() has the model create the jump, with a transition where
 * one is needed; undo() takes them out and later redos insert the same items again.
 */
#include "tolvane/sfc/model/actions/InsertJump.h"

#include "ChartLinks.h"
#include "orvogen/sfc/Model.h"
#include "orvogen/sfc/SFCJump.h"
#include "tolvane/sfc/model/BranchItems.h"
#include "tolvane/sfc/model/Model.h"

namespace tolvane::sfc::model::actions {

InsertJump::InsertJump(Model& model, const QList<ModelIndex>& selection)
    : Action(model, InsertJumpKind), m_anchorItem(model.item(selection.first())) {
    setText(tr("Insert jump (at end of branch)."));
}

bool InsertJump::isApplicable(const std::shared_ptr<Model>& model, const QList<ModelIndex>& selection) {
    if (!editingAllowed(*model) || selection.size() != 1)
        return false;
    const ModelItemPtr item = model->item(selection.first());
    if (!item || (item->kind() != ItemKind::Step && item->kind() != ItemKind::Transition))
        return false;
    const ModelItemPtr end = branchEndItem(item);
    // The new jump leads to its root step; inside a parallel branch without a
    // step before the jump there is none, and the jump would leave its branch.
    return end && links::findsRootStep(end->orvogenItem(), [](const SFCItemPtr&) { return false; });
}

// Follows first predecessors back until an opening item turns up, whose successor index is the
// branch position. When the result is false, the output arguments are left unchanged.
bool InsertJump::enclosingBranch(const ModelItemPtr& item, OpenItem*& open, ModelItem*& close,
                                 int& position) {
    const orvogen::sfc::SFCItem* container = item->orvogenItem()->getParent();
    if (!container)
        return false;
    const ModelItem* walked = item.get();
    while (ModelItem* predecessor = walked->firstPredecessor()) {
        if (auto* opener = dynamic_cast<OpenItem*>(predecessor)) {
            position = opener->indexOfSuccessor(walked);
            open = opener;
            close = opener->closeItem();
            // An opening item can have several close items, so the one whose core item is the
            // container is preferred; without a match, closeItem() stands.
            for (const ModelItemPtr& candidate : opener->closeItems()) {
                if (candidate->orvogenItem().get() == container) {
                    close = candidate.get();
                    break;
                }
            }
            return true;
        }
        if (auto* closer = dynamic_cast<CloseItem*>(predecessor); closer && !closer->openItems().isEmpty()) {
            // A nested container: go on before its opening.
            ModelItem* nestedOpen = closer->openItems().first();
            // If that opening belongs to the item's own container, the walk continues from its
            // first successor, so that the opening can be met as a predecessor rather than passed
            // over.
            walked = nestedOpen->orvogenItem().get() == container && nestedOpen->successor(0)
                         ? nestedOpen->successor(0).get()
                         : nestedOpen;
            continue;
        }
        walked = predecessor;
    }
    return false;
}

ModelItemPtr InsertJump::branchEndItem(const ModelItemPtr& item) {
    OpenItem* open = nullptr;
    ModelItem* close = nullptr;
    int position = -1;
    if (!enclosingBranch(item, open, close, position) || !close)
        return nullptr;
    const SFCItemPtr last = links::sequenceEnd(item->orvogenItem());
    if (dynamic_cast<orvogen::sfc::SFCJump*>(last.get()))
        return nullptr;
    // At least one other branch must still reach the close item.
    int reaching = 0;
    ModelItemPtr end;
    for (ModelItem* predecessor : close->predecessors()) {
        if (predecessor->kind() != ItemKind::Jump)
            ++reaching;
        if (predecessor->orvogenItem() == last)
            end = predecessor->getPtr();
    }
    // The selected branch is counted too, hence more than one. With two branches of which the
    // other already ends with a jump, the count is 1 and the result is null; with both still open
    // it is 2.
    return reaching > 1 ? end : nullptr;
}

// Valid only after the first redo() has set m_newJump, so undo() must not run before it.
orvogen::sfc::SFCJump& InsertJump::jump() const {
    return static_cast<orvogen::sfc::SFCJump&>(*m_newJump);
}

void InsertJump::redo() {
    if (!m_newJump) {
        model().insertJump(m_anchorItem, m_newJump, m_newTransition, m_endItem);
    } else {
        // The end item found by the first run is used again, so the jump returns to the same
        // place.
        model().insertJumpAfter(m_endItem, m_newJump, m_newTransition);
        // The destination is held weakly; if that step no longer exists, lock() gives null and the
        // jump is set to no destination.
        jump().setJumpDestination(m_destination.lock());
    }
    model().refresh();
}

void InsertJump::undo() {
    // Read before the removal, while the jump still has the destination it had in the chart.
    m_destination = jump().getJumpDestination();
    model().orvogenModel()->removeItem(m_newJump);
    if (m_newTransition)
        model().orvogenModel()->removeItem(m_newTransition);
    model().refresh();
}

} // namespace tolvane::sfc::model::actions
