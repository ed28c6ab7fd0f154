#pragma once

#include <memory>
#include <string>
#include <vector>

namespace orvogen::sfc {
class Model;
class SFCItem;
class SFCSimple;
} // namespace orvogen::sfc

namespace orvogen::sfc::gen::detail {

// Where an item stands, as messages name it: after SFC item "Init" (the
// nearest step before it), or at the start of the chart.
std::string placeOf(const SFCItem& item);

// The item that runs after `item` once it is done: its next item, or at the
// end of a branch the item after the innermost container that has one;
// empty at the end of the chart. The chart interpreter goes on the same way.
std::shared_ptr<SFCItem> itemAfter(const SFCItem& item);

// The steps with a subprogram that the chart leaves running
// (SFCSimple::isLeftRunning). In chart order, branches in branch order.
std::vector<std::shared_ptr<SFCSimple>> stepsLeftRunning(const Model& chart);

// Parallel branches cannot be written as the one sequence of item functions
// the board runs: throws util::Exception naming where they stand.
[[noreturn]] void refuseParallelBranches(const SFCItem& parallel);
// The same for the first parallel container of the chart, if it has one.
void refuseParallelBranches(const Model& chart);

} // namespace orvogen::sfc::gen::detail
