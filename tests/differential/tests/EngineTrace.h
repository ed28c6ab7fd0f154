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

// The text both sides of the comparison write: integers (and bools) in
// decimal, reals with 17 significant digits (so that every double has its
// own text, -0 included), a NaN as "nan" whatever its sign, a string as "s"
// and the hexadecimal digits of its bytes (so that no blank or line break
// splits it), and "empty" for no value.
std::string valueText(const zeb::core::variant::Variant& value);

// A string's text as valueText writes it.
std::string stringText(const std::string& text);

// A value besides the outputs that a test reads at the end of every period,
// as text (a device's state, for example).
using PeriodRead = std::function<std::string(const orvogen::sim::session::ExecutionSession&)>;

// Runs the project's subprogram "Main", which holds `graph`, for `periods`
// periods under a clock that moves only at the end of each period. The texts
// of `extraReads` follow the outputs in each period's row.
Trace simulate(const std::shared_ptr<orvogen::model::Project>& project, const Graph& graph, unsigned periods,
               const std::vector<PeriodRead>& extraReads = {});

} // namespace differential
