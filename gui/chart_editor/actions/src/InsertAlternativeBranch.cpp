/*
 * Supplies the two pieces that branch insertion needs for alternative constructs: a new branch
 * starts with a single transition, and a range that does not fill a whole branch is wrapped in a
 * new alternative container.
 */
#include "tolvane/sfc/model/actions/InsertAlternativeBranch.h"

#include "orvogen/sfc/Model.h"
#include "orvogen/sfc/SFCAlternative.h"
#include "orvogen/sfc/SFCTransition.h"
#include "tolvane/sfc/model/Model.h"

namespace tolvane::sfc::model::actions {

InsertAlternativeBranch::InsertAlternativeBranch(Model& model, const QList<ModelIndex>& selection, bool right)
    : InsertBranch(model, InsertAlternativeBranchKind, selection, right) {}

SFCItemPtr InsertAlternativeBranch::createBranchItem() {
    return orvogen::sfc::SFCTransition::create(model().orvogenModel().get());
}

SFCItemPtr InsertAlternativeBranch::createContainer() {
    return orvogen::sfc::SFCAlternative::create(model().orvogenModel().get());
}

} // namespace tolvane::sfc::model::actions
