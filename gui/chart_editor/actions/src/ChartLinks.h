#pragma once

// Walks along the links of core chart items that the chart commands share.

#include "orvogen/sfc/SFCAlternative.h"
#include "orvogen/sfc/SFCComplex.h"
#include "orvogen/sfc/SFCItem.h"
#include "orvogen/sfc/SFCJump.h"
#include "orvogen/sfc/SFCParallel.h"
#include "orvogen/sfc/SFCSimple.h"
#include "tolvane/sfc/model/actions/Action.h"

#include <functional>

namespace tolvane::sfc::model::actions::links {

inline orvogen::sfc::SFCComplex* containerOf(const SFCItemPtr& item) {
    return dynamic_cast<orvogen::sfc::SFCComplex*>(item.get());
}

inline orvogen::sfc::SFCComplex& asContainer(const SFCItemPtr& item) {
    return static_cast<orvogen::sfc::SFCComplex&>(*item);
}

// The container whose branch holds the item; null in the top-level sequence.
inline SFCItemPtr parentOf(const SFCItemPtr& item) {
    orvogen::sfc::SFCItem* parent = item->getParent();
    return parent ? parent->getPtr() : nullptr;
}

// Whether the item is the first item of a branch.
inline bool opensBranch(const SFCItemPtr& item) {
    return item->getParent() && item->getPrev().get() == item->getParent();
}

// The first item of the sequence that holds the item.
inline SFCItemPtr sequenceStart(SFCItemPtr item) {
    while (item->getPrev() && !opensBranch(item))
        item = item->getPrev();
    return item;
}

inline SFCItemPtr sequenceEnd(SFCItemPtr item) {
    while (item->getNext())
        item = item->getNext();
    return item;
}

// The item and those after it in its sequence.
inline SFCItemList sequenceFrom(SFCItemPtr item) {
    SFCItemList items;
    for (; item; item = item->getNext())
        items.append(item);
    return items;
}

// Whether `item` is `outer` or lies inside one of the branches of `outer`.
inline bool liesIn(const SFCItemPtr& item, const SFCItemPtr& outer) {
    for (const orvogen::sfc::SFCItem* walked = item.get(); walked; walked = walked->getParent()) {
        if (walked == outer.get())
            return true;
    }
    return false;
}

// Whether the core finds a root step for `item` (the step it sends a jump to
// when the jump's destination leaves the chart or a wrap moves it to another
// parallel branch) once the `gone` items are out: inside a parallel branch
// it looks only at the item and the steps before it, out to the branch's
// start, and finding none leaves a jump there leading out of its branch.
inline bool findsRootStep(const SFCItemPtr& item, const std::function<bool(const SFCItemPtr&)>& gone) {
    const auto parallel = item->getSFCParentParallel(nullptr);
    if (!parallel)
        return true;
    for (SFCItemPtr walked = item; walked && walked != parallel; walked = walked->getPrev()) {
        if (dynamic_cast<orvogen::sfc::SFCSimple*>(walked.get()) && !gone(walked))
            return true;
    }
    return false;
}

// How a sequence's last item leaves it for what follows: as a step (a
// parallel construct too), as a transition, or not at all (a jump, or an
// alternative construct whose branches all end with jumps). An alternative
// construct leaves it as its branches do.
enum class Ending { Step, Transition, Nothing };

inline Ending endingOf(const SFCItemPtr& item) {
    if (dynamic_cast<orvogen::sfc::SFCJump*>(item.get()))
        return Ending::Nothing;
    if (const auto* alternative = dynamic_cast<orvogen::sfc::SFCAlternative*>(item.get())) {
        for (auto start = alternative->getStartItemsBegin(); start != alternative->getStartItemsEnd();
             ++start) {
            if (const Ending ending = endingOf(sequenceEnd(*start)); ending != Ending::Nothing)
                return ending;
        }
        return Ending::Nothing;
    }
    return dynamic_cast<orvogen::sfc::SFCSimple*>(item.get()) ||
                   dynamic_cast<orvogen::sfc::SFCParallel*>(item.get())
               ? Ending::Step
               : Ending::Transition;
}

} // namespace tolvane::sfc::model::actions::links
