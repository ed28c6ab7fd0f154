/*
 * Answers questions about the order and nesting of a chart's items for the code that writes the
 * chart as C. The searches follow getNext through a sequence and call themselves for the branches
 * of a container, so they meet items in chart order; the way out of a branch goes through
 * getParent instead. Parallel containers are reported by exception, with the position in words.
 */
#include "ChartStructure.h"

#include "orvogen/sfc/Model.h"
#include "orvogen/sfc/SFCParallel.h"
#include "orvogen/sfc/SFCSimple.h"
#include "util/Exception.h"
#include "util/InQuotes.h"

namespace orvogen::sfc::gen::detail {

namespace {

// The first parallel container from `item` on, inside branches included.
const SFCItem* findParallelFrom(const std::shared_ptr<SFCItem>& first) {
    for (std::shared_ptr<SFCItem> item = first; item; item = item->getNext()) {
        // Tested before any branch is entered, so of nested parallel containers the outermost is
        // reported.
        if (dynamic_cast<const SFCParallel*>(item.get()))
            return item.get();
        if (const auto* container = dynamic_cast<const SFCComplex*>(item.get())) {
            for (auto branch = container->getStartItemsBegin(); branch != container->getStartItemsEnd();
                 ++branch) {
                if (const SFCItem* found = findParallelFrom(*branch))
                    return found;
            }
        }
    }
    return nullptr;
}

void collectStepsLeftRunning(const std::shared_ptr<SFCItem>& first,
                             std::vector<std::shared_ptr<SFCSimple>>& steps) {
    for (std::shared_ptr<SFCItem> item = first; item; item = item->getNext()) {
        if (auto step = std::dynamic_pointer_cast<SFCSimple>(item)) {
            // Moving is fine here: `step` is a pointer of its own, and the loop goes on from
            // `item`.
            if (step->getSDFModel() && step->isLeftRunning())
                steps.push_back(std::move(step));
        } else if (const auto* container = dynamic_cast<const SFCComplex*>(item.get())) {
            for (auto branch = container->getStartItemsBegin(); branch != container->getStartItemsEnd();
                 ++branch)
                collectStepsLeftRunning(*branch, steps);
        }
    }
}

} // namespace

std::vector<std::shared_ptr<SFCSimple>> stepsLeftRunning(const Model& chart) {
    std::vector<std::shared_ptr<SFCSimple>> steps;
    collectStepsLeftRunning(chart.getRootItem(), steps);
    return steps;
}

std::string placeOf(const SFCItem& item) {
    // The search starts before the item, so a step is not named as its own position; items other
    // than steps are passed over.
    for (std::shared_ptr<SFCItem> before = item.getPrev(); before; before = before->getPrev()) {
        if (const auto* step = dynamic_cast<const SFCSimple*>(before.get()))
            return "after SFC item " + util::inQuotes(step->getName().toStdString());
    }
    return "at the start of the chart";
}

std::shared_ptr<SFCItem> itemAfter(const SFCItem& item) {
    if (std::shared_ptr<SFCItem> next = item.getNext())
        return next;
    // With an alternative inside a branch of another, the end of the inner branch tries the inner
    // container's next item first, then the outer one's.
    for (const SFCItem* container = item.getParent(); container; container = container->getParent()) {
        if (std::shared_ptr<SFCItem> next = container->getNext())
            return next;
    }
    return nullptr;
}

void refuseParallelBranches(const SFCItem& parallel) {
    throw util::Exception("Code generation for SFCParallel items is currently not supported: the chart has "
                          "parallel branches " +
                          placeOf(parallel) + "!");
}

void refuseParallelBranches(const Model& chart) {
    if (const SFCItem* parallel = findParallelFrom(chart.getRootItem()))
        refuseParallelBranches(*parallel);
}

} // namespace orvogen::sfc::gen::detail
