#pragma once

// What the simulation engine computes for a graph: the value of every
// output at the end of every period.

#include "DifferentialGraph.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orvogen::model {
class Project;
}
namespace orvogen::sim::session {
class ExecutionSession;
}
namespace zeb::core::variant {
class Variant;
}

namespace differential {

// Per period, the text of the value of each output of outputsOf(graph), in
// that order.
using Trace = std::vector<std::vector<std::string>>;

// A value besides the outputs that a test reads at the end of every period,
// as text (a device's state, for example).
using PeriodRead = std::function<std::string(const orvogen::sim::session::ExecutionSession&)>;

// Runs the project's subprogram "Main", which holds `graph`, for `periods`
// periods under a clock that moves only at the end of each period. The texts
// of `extraReads` follow the outputs in each period's row.
Trace simulate(const std::shared_ptr<orvogen::model::Project>& project, const Graph& graph, unsigned periods,
               const std::vector<PeriodRead>& extraReads = {});

// How many runs simulate has made in this test program: a test that counts
// them shows work repeated where one run would serve.
unsigned engineRuns();

} // namespace differential
