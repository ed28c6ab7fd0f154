// The structural check of a chart: the shape that the editing commands keep
// and that the simulator and the generator rely on. It walks the chart once,
// without recursion, so that its time and stack grow with the items alone.

#include "ItemDescription.h"
#include "orvogen/sfc/Model.h"
#include "orvogen/sfc/SFCAlternative.h"
#include "orvogen/sfc/SFCComplex.h"
#include "orvogen/sfc/SFCJump.h"
#include "orvogen/sfc/SFCParallel.h"
#include "orvogen/sfc/SFCSimple.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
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

// The first item of the branch or sequence that holds `item`.
const SFCItem* sequenceStart(const SFCItem* item) {
    const SFCItem* first = item;
    for (auto previous = first->getPrev(); previous && previous.get() != first->getParent();
         previous = first->getPrev())
        first = previous.get();
    return first;
}

// Where an item stands, for a reader: its branch and that branch's
// construct, out to the chart's top-level sequence, or out `levels` constructs.
std::string placeOf(const SFCItem* item, int levels = -1) {
    std::string place;
    for (const SFCItem* inner = item; levels != 0; --levels) {
        const SFCItem* container = inner->getParent();
        if (!container)
            return place + "in the top-level sequence";
        const int branch =
            static_cast<const SFCComplex*>(container)->getBranchIndex(sequenceStart(inner)->getPtr());
        const auto before = container->getPrev();
        const std::string anchor = before && before.get() != container->getParent()
                                       ? "after " + describe(before.get())
                                       : "that opens its sequence";
        place +=
            "in branch " + std::to_string(branch + 1) + " of the " + describe(container) + " " + anchor + " ";
        inner = container;
    }
    return place + "...";
}

// The parallel branch that holds an item: its construct (null outside every
// parallel branch) and its index.
using ParallelBranch = std::pair<const SFCItem*, int>;

class StructureCheck {
public:
    explicit StructureCheck(const Model& chart) : m_chart(chart) {}

    std::string run() {
        const std::shared_ptr<SFCItem> root = m_chart.getRootItem();
        if (!root)
            return {};
        if (root->getPrev() || root->getParent())
            return "the chart's first item, " + describe(root.get()) + ", is linked into another sequence";
        std::string fault = sequences(root.get());
        return fault.empty() ? jumps() : fault;
    }

private:
    // A sequence being walked: the top-level one or a branch of `container`.
    struct Walk {
        const SFCItem* container;
        unsigned int branch;
        ParallelBranch parallel;
        const SFCItem* item;
        const SFCItem* previous = nullptr;
    };

    // Walks every sequence depth first: a construct's branches in order, then
    // the items after it. The first fault found, or empty.
    std::string sequences(const SFCItem* root) {
        std::vector<Walk> walks{{nullptr, 0, {nullptr, -1}, root}};
        while (!walks.empty()) {
            Walk& walk = walks.back();
            const SFCItem* item = walk.item;
            if (!item) {
                if (std::string fault = branchEnded(walks); !fault.empty())
                    return fault;
                continue;
            }
            if (std::string fault = checkItem(walk); !fault.empty())
                return fault;
            walk.previous = item;
            walk.item = item->getNext().get();
            if (const auto* inner = dynamic_cast<const SFCComplex*>(item)) {
                if (inner->getNumBranches() < 2)
                    return describe(item) + " " + placeOf(item) + " has fewer than two branches";
                if (walks.size() > static_cast<std::size_t>(Model::maximumNesting))
                    return describe(item) + " " + placeOf(item, 1) + " makes " +
                           std::to_string(walks.size()) +
                           " constructs nested in one another, more than the " +
                           std::to_string(Model::maximumNesting) + " a chart may hold";
                walks.push_back(branchWalk(item, 0, walk.parallel));
            }
        }
        return {};
    }

    static Walk branchWalk(const SFCItem* container, unsigned int branch, ParallelBranch parallel) {
        if (isParallel(container))
            parallel = {container, static_cast<int>(branch)};
        return {container, branch, parallel,
                static_cast<const SFCComplex*>(container)->getStartItem(branch).get()};
    }

    // At the end of a branch: how its construct ends so far, then its next
    // branch or, after the last, the items after the construct.
    std::string branchEnded(std::vector<Walk>& walks) {
        const Walk ended = walks.back();
        walks.pop_back();
        if (!ended.container)
            return {};
        const auto* container = static_cast<const SFCComplex*>(ended.container);
        const Stands end = atEnd(ended.previous);
        if (!isParallel(container) && end != Stands::Nothing) {
            const auto [known, first] = m_alternativeEnds.emplace(container, end);
            if (!first && known->second != end)
                return describe(container) + " " + placeOf(container) +
                       " has branches that end with a step and branches that end with a transition";
        }
        if (ended.branch + 1 < container->getNumBranches()) {
            const ParallelBranch outside = walks.back().parallel;
            walks.push_back(branchWalk(container, ended.branch + 1, outside));
        }
        return {};
    }

    // The links of the walk's current item and its place after the one before.
    std::string checkItem(const Walk& walk) {
        const SFCItem* item = walk.item;
        if (!m_reached.insert(item).second)
            return "the chart's links lead back to " + describe(item) + ", which they reach twice";
        const SFCItem* expectedPrev = walk.previous ? walk.previous : walk.container;
        if (item->getParent() != walk.container || item->getPrev().get() != expectedPrev)
            return describe(item) + " " + placeOf(item) + " is linked to the wrong neighbour";
        if (std::string fault = walk.previous ? order(walk.previous, item) : opening(item, walk.container);
            !fault.empty())
            return fault + " " + placeOf(item);
        if (isStep(item))
            m_steps.emplace(item, walk.parallel);
        if (const auto* jump = dynamic_cast<const SFCJump*>(item))
            m_jumps.emplace_back(jump, walk.parallel);
        return {};
    }

    // How an item ends a sequence; an alternative construct's branches are
    // all walked before anything after it is checked.
    Stands atEnd(const SFCItem* item) const {
        if (!dynamic_cast<const SFCAlternative*>(item))
            return atStart(item);
        const auto known = m_alternativeEnds.find(item);
        return known == m_alternativeEnds.end() ? Stands::Nothing : known->second;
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
    std::string order(const SFCItem* previous, const SFCItem* item) const {
        const std::string pair = describe(item) + " follows " + describe(previous);
        const Stands before = atEnd(previous);
        if (isJump(previous))
            return pair + ", which ends its sequence";
        if (before == Stands::Nothing)
            return pair + ", whose branches all end with jumps";
        if (isJump(item))
            return before == Stands::Transition || isStep(previous)
                       ? std::string()
                       : pair + " without a transition between them";
        if (before == Stands::Transition && atStart(item) == Stands::Transition)
            return pair + " without a step between them";
        if (before == Stands::Step && atStart(item) == Stands::Step &&
            (isParallel(previous) || isParallel(item)))
            return pair + " without a transition between them";
        return {};
    }

    // Every jump leads to a step of the chart in its own parallel branch, or,
    // outside every parallel branch, to a step outside them or back to the start.
    std::string jumps() const {
        for (const auto& [jump, branch] : m_jumps) {
            const std::shared_ptr<SFCItem> destination = jump->getJumpDestination();
            if (!destination) {
                if (branch.first)
                    return describe(jump) + " " + placeOf(jump) + " leaves its parallel branch";
                continue;
            }
            const auto step = m_steps.find(destination.get());
            if (step == m_steps.end())
                return describe(jump) + " " + placeOf(jump) + " leads to no step of the chart";
            if (step->second != branch)
                return describe(jump) + " " + placeOf(jump) + " leads to a step outside its own branch, " +
                       placeOf(destination.get());
        }
        return {};
    }

    const Model& m_chart;
    std::unordered_set<const SFCItem*> m_reached;
    std::unordered_map<const SFCItem*, ParallelBranch> m_steps;
    std::vector<std::pair<const SFCJump*, ParallelBranch>> m_jumps;
    // How each alternative construct walked so far ends: as its first branch
    // that ends with a step or a transition.
    std::unordered_map<const SFCItem*, Stands> m_alternativeEnds;
};

} // namespace

std::string Model::structureFault() const {
    return StructureCheck(*this).run();
}

} // namespace orvogen::sfc
