#include "tolvane/sfc/model/actions/InsertParallelBranch.h"

#include "ChartLinks.h"
#include "orvogen/sfc/Model.h"
#include "orvogen/sfc/SFCJump.h"
#include "orvogen/sfc/SFCParallel.h"
#include "orvogen/sfc/SFCSimple.h"
#include "tolvane/sfc/model/Model.h"
#include "tolvane/sfc/model/ModelItem.h"

#include <algorithm>
#include <utility>

namespace tolvane::sfc::model::actions {

InsertParallelBranch::InsertParallelBranch(Model& model, const QList<ModelIndex>& selection, bool right)
    : InsertBranch(model, InsertParallelBranchKind, selection, right) {}

bool InsertParallelBranch::isApplicable(const std::shared_ptr<Model>& model,
                                        const QList<ModelIndex>& selection) {
    if (!InsertBranch::isApplicable(model, selection, ItemKind::Step))
        return false;
    SFCItemPtr first = model->item(selection.first())->orvogenItem();
    SFCItemPtr last = model->item(selection.last())->orvogenItem();
    widenToSequence(first, last);
    const auto parallel = first->getSFCParentParallel(nullptr);
    if (!parallel)
        return true;
    if (first != last && !last->hasPredecessor(first))
        std::swap(first, last);
    // A jump outside the range to a step in it goes to its root step, a step
    // before the jump in its own parallel branch and outside the range.
    SFCItemList range;
    for (SFCItemPtr item = first; item != last; item = item->getNext())
        range.append(item);
    range.append(last);
    const auto wrapped = [&range](const SFCItemPtr& item) {
        return std::any_of(range.begin(), range.end(),
                           [&item](const SFCItemPtr& outer) { return links::liesIn(item, outer); });
    };
    for (const ModelItemPtr& item : model->items()) {
        if (item->kind() != ItemKind::Jump)
            continue;
        const SFCItemPtr jump = item->orvogenItem();
        const SFCItemPtr destination = static_cast<orvogen::sfc::SFCJump&>(*jump).getJumpDestination();
        if (destination && wrapped(destination) && !wrapped(jump) && !links::findsRootStep(jump, wrapped))
            return false;
    }
    if (!dynamic_cast<orvogen::sfc::SFCJump*>(links::sequenceEnd(last).get()))
        return true;
    // The branch ends with a jump: a step of it must stay outside the range,
    // or the branch would hold nothing to run.
    const auto isStep = [](const SFCItemPtr& item) {
        return dynamic_cast<orvogen::sfc::SFCSimple*>(item.get());
    };
    int steps = 0;
    for (SFCItemPtr item = first->getPrev(); item && item != parallel; item = item->getPrev())
        steps += isStep(item) ? 1 : 0;
    for (SFCItemPtr item = last->getNext(); item; item = item->getNext())
        steps += isStep(item) ? 1 : 0;
    return steps > 0;
}

SFCItemPtr InsertParallelBranch::createBranchItem() {
    return model().createStep();
}

SFCItemPtr InsertParallelBranch::createContainer() {
    return orvogen::sfc::SFCParallel::create(model().orvogenModel().get());
}

} // namespace tolvane::sfc::model::actions
