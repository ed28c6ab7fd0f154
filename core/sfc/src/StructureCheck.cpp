// The structural check of a chart: the shape that the editing commands keep
// and that the simulator and the generator rely on.

#include "orvogen/sfc/Model.h"
#include "orvogen/sfc/SFCAlternative.h"
#include "orvogen/sfc/SFCComplex.h"
#include "orvogen/sfc/SFCJump.h"
#include "orvogen/sfc/SFCParallel.h"
#include "orvogen/sfc/SFCSimple.h"
#include "orvogen/sfc/SFCTransition.h"
#include "util/InQuotes.h"

#include <set>
#include <string>
#include <vector>

namespace orvogen::sfc {

namespace {

bool isStep(const SFCItem* item) {
    return dynamic_cast<const SFCSimple*>(item) != nullptr;
}

bool isJump(const SFCItem* item) {
    return dynamic_cast<const SFCJump*>(item) != nullptr;
}

bool isParallel(const SFCItem* item) {
    return dynamic_cast<const SFCParallel*>(item) != nullptr;
}

// What an item stands for in the alternation of steps and transitions, at
// its start and at its end: a parallel construct starts and ends as a step
// (a transition after it leaves the last steps of its branches), an
// alternative construct starts as a transition (those that open its
// branches) and ends as its branches end. A jump ends nothing.
enum class Stands { Step, Transition, Nothing };

Stands atStart(const SFCItem* item) {
    if (isJump(item))
        return Stands::Nothing;
    return isStep(item) || isParallel(item) ? Stands::Step : Stands::Transition;
}

const SFCItem* sequenceEnd(const SFCItem* item) {
    while (item->getNext())
        item = item->getNext().get();
    return item;
}

Stands atEnd(const SFCItem* item) {
    const auto* alternative = dynamic_cast<const SFCAlternative*>(item);
    if (!alternative)
        return atStart(item);
    for (auto start = alternative->getStartItemsBegin(); start != alternative->getStartItemsEnd(); ++start) {
        if (const Stands end = atEnd(sequenceEnd(start->get())); end != Stands::Nothing)
            return end;
    }
    return Stands::Nothing;
}

std::string describe(const SFCItem* item) {
    if (const auto* step = dynamic_cast<const SFCSimple*>(item))
        return "step " + util::inQuotes(step->getName());
    if (const auto* transition = dynamic_cast<const SFCTransition*>(item))
        return "transition " + util::inQuotes(transition->getExprStr());
    if (const auto* jump = dynamic_cast<const SFCJump*>(item)) {
        const std::shared_ptr<SFCItem> destination = jump->getJumpDestination();
        if (const auto* step = dynamic_cast<const SFCSimple*>(destination.get()))
            return "jump to " + util::inQuotes(step->getName());
        return "jump to " + (destination ? describe(destination.get()) : util::inQuotes("RETURN"));
    }
    return isParallel(item) ? "parallel construct" : "alternative construct";
}

// The first item of the branch or sequence that holds `item`.
const SFCItem* sequenceStart(const SFCItem* item) {
    const SFCItem* first = item;
    for (auto previous = first->getPrev(); previous && previous.get() != first->getParent();
         previous = first->getPrev())
        first = previous.get();
    return first;
}

// Where an item stands, for a reader: its branch and that branch's
// construct, out to the chart's top-level sequence.
std::string placeOf(const SFCItem* item) {
    const SFCItem* container = item->getParent();
    if (!container)
        return "in the top-level sequence";
    const int branch =
        static_cast<const SFCComplex*>(container)->getBranchIndex(sequenceStart(item)->getPtr());
    const auto before = container->getPrev();
    const std::string anchor = before && before.get() != container->getParent()
                                   ? "after " + describe(before.get())
                                   : "that opens its sequence";
    return "in branch " + std::to_string(branch + 1) + " of the " + describe(container) + " " + anchor + " " +
           placeOf(container);
}

class StructureCheck {
public:
    explicit StructureCheck(const Model& chart) : m_chart(chart) {}

    std::string run() {
        const std::shared_ptr<SFCItem> root = m_chart.getRootItem();
        if (!root)
            return {};
        if (root->getPrev() || root->getParent())
            return "the chart's first item, " + describe(root.get()) + ", is linked into another sequence";
        std::string fault = sequence(root.get(), nullptr);
        return fault.empty() ? jumps() : fault;
    }

private:
    // The sequence from `first` on, the first item of a branch of `container`
    // or of the top-level sequence.
    std::string sequence(const SFCItem* first, const SFCItem* container) {
        const SFCItem* previous = nullptr;
        for (const SFCItem* item = first; item; previous = item, item = item->getNext().get()) {
            const SFCItem* expectedPrev = previous ? previous : container;
            if (item->getParent() != container || item->getPrev().get() != expectedPrev)
                return describe(item) + " " + placeOf(item) + " is linked to the wrong neighbour";
            if (std::string fault = previous ? order(previous, item) : opening(item, container); !fault.empty())
                return fault + " " + placeOf(item);
            if (isStep(item))
                m_steps.insert(item);
            if (const auto* jump = dynamic_cast<const SFCJump*>(item))
                m_jumps.push_back(jump);
            if (const auto* inner = dynamic_cast<const SFCComplex*>(item)) {
                if (inner->getNumBranches() < 2)
                    return describe(item) + " " + placeOf(item) + " has fewer than two branches";
                for (auto start = inner->getStartItemsBegin(); start != inner->getStartItemsEnd(); ++start) {
                    if (std::string fault = sequence(start->get(), item); !fault.empty())
                        return fault;
                    const Stands end = atEnd(sequenceEnd(start->get()));
                    if (!isParallel(item) && end != Stands::Nothing && end != atEnd(item))
                        return describe(item) + " " + placeOf(item) +
                               " has branches that end with a step and branches that end with a transition";
                }
            }
        }
        return {};
    }

    // Whether `item` may open a branch of `container` (none in the top-level
    // sequence): a parallel branch opens with a step, an alternative one with
    // the transition that chooses it.
    static std::string opening(const SFCItem* item, const SFCItem* container) {
        if (!container || atStart(item) == (isParallel(container) ? Stands::Step : Stands::Transition))
            return {};
        return describe(item) + " opens a branch that must open with " +
               (isParallel(container) ? "a step" : "a transition");
    }

    // Whether `item` may follow `previous`: steps and transitions alternate, a
    // transition leads to a jump and a jump ends its sequence. A step may be
    // followed directly by a jump or a step, and alternative branches that
    // end with steps by a step; the chart then runs on from the one to the
    // other. A parallel construct stands between transitions.
    static std::string order(const SFCItem* previous, const SFCItem* item) {
        const std::string pair = describe(item) + " follows " + describe(previous);
        const Stands before = atEnd(previous);
        if (isJump(previous))
            return pair + ", which ends its sequence";
        if (before == Stands::Nothing)
            return pair + ", whose branches all end with jumps";
        if (isJump(item))
            return before == Stands::Transition || isStep(previous) ? std::string()
                                                                    : pair + " without a transition between them";
        if (before == Stands::Transition && atStart(item) == Stands::Transition)
            return pair + " without a step between them";
        if (before == Stands::Step && atStart(item) == Stands::Step && (isParallel(previous) || isParallel(item)))
            return pair + " without a transition between them";
        return {};
    }

    // Every jump leads to a step of the chart in its own parallel branch, or,
    // outside every parallel branch, to a step outside them or back to the start.
    std::string jumps() const {
        for (const SFCJump* jump : m_jumps) {
            int branch = -1;
            const auto parallel = jump->getSFCParentParallel(&branch);
            const std::shared_ptr<SFCItem> destination = jump->getJumpDestination();
            if (!destination) {
                if (parallel)
                    return describe(jump) + " " + placeOf(jump) + " leaves its parallel branch";
                continue;
            }
            if (!m_steps.count(destination.get()))
                return describe(jump) + " " + placeOf(jump) + " leads to no step of the chart";
            int destinationBranch = -1;
            if (destination->getSFCParentParallel(&destinationBranch) != parallel || destinationBranch != branch)
                return describe(jump) + " " + placeOf(jump) + " leads to a step outside its own branch, " +
                       placeOf(destination.get());
        }
        return {};
    }

    const Model& m_chart;
    std::set<const SFCItem*> m_steps;
    std::vector<const SFCJump*> m_jumps;
};

} // namespace

std::string Model::structureFault() const {
    return StructureCheck(*this).run();
}

} // namespace orvogen::sfc
