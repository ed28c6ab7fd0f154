#include "tolvane/sfc/model/actions/InsertStepTransition.h"

#include "orvogen/sfc/Model.h"
#include "tolvane/sfc/model/Model.h"
#include "tolvane/sfc/model/ModelItem.h"

namespace tolvane::sfc::model::actions {

InsertStepTransition::InsertStepTransition(Model& model, const QList<ModelIndex>& selection, bool after)
    : Action(model, InsertStepTransitionKind), m_anchorItem(model.item(selection.first())), m_after(after) {
    setText(tr("Insert step transition (%1).").arg(after ? tr("after") : tr("before")));
}

bool InsertStepTransition::isApplicable(const std::shared_ptr<Model>& model,
                                        const QList<ModelIndex>& selection, bool after) {
    if (!editingAllowed(*model) || selection.size() != 1)
        return false;
    const ModelItemPtr item = model->item(selection.first());
    if (!item)
        return false;
    switch (item->kind()) {
    case ItemKind::InitialStep:
        return after;
    case ItemKind::Step:
        return true;
    case ItemKind::Jump:
        return !after;
    case ItemKind::Transition:
        break;
    default:
        return false;
    }
    if (after)
        return true;
    // Before a transition the pair goes before the one plain item above it,
    // which must not be the initial step. Above a transition that follows a
    // branch construct it would stand between the construct and the
    // transition, where a step cannot follow the one and a transition cannot
    // precede the other.
    const QVariantList predecessors = model->data(item->index(), DataRole::Predecessors).toList();
    if (predecessors.size() != 1)
        return false;
    const ModelIndex above(predecessors.first().toUInt());
    const auto aboveKind = static_cast<ItemKind>(model->data(above, DataRole::Kind).toInt());
    return aboveKind != ItemKind::InitialStep && aboveKind != ItemKind::ParallelBranchClose &&
           aboveKind != ItemKind::AlternativeBranchClose &&
           model->data(above, DataRole::Successors).toList().size() == 1;
}

// The first redo makes the step and the transition, later ones put the same
// two back.
void InsertStepTransition::redo() {
    if (!m_newStep)
        model().insertStepTransition(m_anchorItem, !m_after, m_newStep, m_newTransition);
    else
        model().insertPair(m_anchorItem, !m_after, m_newStep, m_newTransition);
    model().refresh();
}

void InsertStepTransition::undo() {
    model().orvogenModel()->removeItem(m_newStep);
    model().orvogenModel()->removeItem(m_newTransition);
    model().refresh();
}

} // namespace tolvane::sfc::model::actions
