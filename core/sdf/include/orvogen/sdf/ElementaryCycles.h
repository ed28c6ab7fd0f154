#pragma once

#include "orvogen/sdf/SDFGraphTypes.h"

#include <cstddef>
#include <set>
#include <vector>

namespace orvogen::sdf {

// The sequence c0, ..., ck-1 stands for the elementary cycle
// c0 -> c1 -> ... -> ck-1 -> c0, where c0 has the smallest vertex index of the
// cycle; a self-loop is the one-element sequence of its vertex. Parallel
// edges make no further cycles: one sequence stands for them all.
using Cycle = std::vector<SDFVertex>;
using CycleList = std::set<Cycle>;

// Adds every elementary cycle of the graph to `cycles` (Johnson's method,
// vertices ordered by index, each search kept inside one strong component) and
// returns the list's size. The number of cycles can grow exponentially with
// the graph.
std::size_t findElementaryCycles(const SDFAdjacencyList& graph, CycleList& cycles);

} // namespace orvogen::sdf
