// The chart controller's insertions of new steps, transitions and jumps.

#include "orvogen/sfc/Model.h"
#include "orvogen/sfc/SFCComplex.h"
#include "orvogen/sfc/SFCJump.h"
#include "orvogen/sfc/SFCSimple.h"
#include "orvogen/sfc/SFCTransition.h"
#include "tolvane/sfc/model/Model.h"
#include "tolvane/sfc/model/ModelItem.h"
#include "tolvane/sfc/model/actions/InsertJump.h"
#include "util/XTime.h"

#include <QSettings>

namespace tolvane::sfc::model {

SFCItemPtr Model::createStep() const {
    // Without the setting a new step gets no time at all.
    const double seconds = QSettings().value(QStringLiteral("Models/SDF/DefaultTimeSlice")).toDouble();
    return orvogen::sfc::SFCSimple::create(m_chart.get(), util::XTime(seconds));
}

void Model::insertStepTransition(const ModelItemPtr& item, bool before, SFCItemPtr& step,
                                 SFCItemPtr& transition) {
    step = createStep();
    transition = orvogen::sfc::SFCTransition::create(m_chart.get());
    insertPair(item, before, step, transition);
}

void Model::insertPair(const ModelItemPtr& item, bool before, const SFCItemPtr& step,
                       const SFCItemPtr& transition) {
    const SFCItemPtr& core = item->orvogenItem();
    const bool isTransition = item->kind() == ItemKind::Transition;
    if (!before) {
        const SFCItemPtr next = core->getNext();
        if (isTransition) {
            core->insertAfter(step);
            step->insertAfter(transition);
        } else if (dynamic_cast<orvogen::sfc::SFCTransition*>(next.get())) {
            next->insertAfter(step);
            step->insertAfter(transition);
        } else {
            core->insertAfter(transition);
            transition->insertAfter(step);
        }
        return;
    }
    // Before: the pair goes in front of the anchor, which is the item itself
    // except for a transition after a plain item, where it is that item; a
    // new first item of a branch takes the branch's place in its container.
    SFCItemPtr anchor = core;
    const SFCItemPtr previous = core->getPrev();
    if (isTransition && previous && !dynamic_cast<orvogen::sfc::SFCComplex*>(previous.get()))
        anchor = previous;
    insertBefore(anchor, transition);
    insertBefore(transition, step);
}

void Model::insertBefore(const SFCItemPtr& anchor, const SFCItemPtr& item) {
    const bool first = m_chart->getRootItem() == anchor;
    anchor->insertBefore(item);
    if (first)
        m_chart->setRootItem(item);
}

void Model::insertJump(const ModelItemPtr& item, SFCItemPtr& jump, SFCItemPtr& transition,
                       ModelItemPtr& endItem) {
    endItem = actions::InsertJump::branchEndItem(item);
    transition =
        endItem->kind() == ItemKind::Step ? orvogen::sfc::SFCTransition::create(m_chart.get()) : nullptr;
    jump = orvogen::sfc::SFCJump::create(m_chart.get(), endItem->orvogenItem()->getRootStep());
    insertJumpAfter(endItem, jump, transition);
}

void Model::insertJumpAfter(const ModelItemPtr& endItem, const SFCItemPtr& jump,
                            const SFCItemPtr& transition) {
    const SFCItemPtr& end = endItem->orvogenItem();
    if (transition) {
        end->insertAfter(transition);
        transition->insertAfter(jump);
    } else {
        end->insertAfter(jump);
    }
}

} // namespace tolvane::sfc::model
