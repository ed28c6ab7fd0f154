#pragma once

#include "orvogen/sdf/SDFGraphTypes.h"
#include "orvogen/sdf/SDFScheduler.h"
#include "util/graph/filter/FilterPredicate.h"

#include <boost/rational.hpp>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace orvogen::model {
class Program;
}

namespace orvogen::sdf {

// Firings of an actor per period relative to others: always in lowest terms
// with a positive denominator; 0/1 while not yet determined.
using SDFRate = boost::rational<std::int64_t>;
// By vertex index.
using SDFRateMap = std::map<std::uint32_t, SDFRate>;

// Solves the balance equations of a synchronous dataflow graph for the
// smallest positive repetition counts and simulates one period with token
// counts, which gives a flat schedule: a loop node with count 1 whose leaves
// fire the actors in execution order. Counts and tokens have 64 bits; what
// leaves them throws orvogen::SDFScheduleOverflow, an edge with production
// or consumption 0 orvogen::SDFZeroRate, a period of more firings than the
// limit orvogen::SDFTooManyFirings, and unbalanced rates or
// a period that cannot complete (too few delays on a cycle)
// orvogen::SDFInconsistentGraph.
class SDFValidScheduler : public SDFScheduler {
public:
    // The most firings one period may take, unless the project's generic
    // setting maximumFiringsSetting says otherwise. A cycle may make every
    // firing a leaf of its own, so the schedule grows with the firings;
    // programs of hundreds of thousands of blocks stay below this, while a
    // single huge rate is refused before its schedule fills the memory.
    static constexpr std::uint64_t defaultMaximumFirings = 1000000;
    static const std::string maximumFiringsSetting;

    // No node for a graph without vertices.
    std::shared_ptr<SDFScheduleNode> schedule(std::shared_ptr<SDFGraph> graph) override;

    // The one-period schedule of the view; the root's program is `program`.
    static std::shared_ptr<SDFScheduleNode> validSchedule(orvogen::model::Program* program,
                                                          const util::graph::filter::GraphView& view);
    // Enters the repetition count of every vertex of the view, per weakly
    // connected component the smallest positive integers that balance it.
    static void repetitionVector(const util::graph::filter::GraphView& view, SDFRateMap& rates);
    static void repetitionVector(const SDFAdjacencyList& graph, SDFRateMap& rates);
    // Gives `vertex` the rate and spreads rates depth first, out-edges before
    // in-edges, to every vertex still at 0/1. Each vertex is set once, when
    // first reached; the balance check comes afterwards.
    static void propagateRate(const util::graph::filter::GraphView& view, SDFRateMap& rates, SDFVertex vertex,
                              SDFRate rate);
};

} // namespace orvogen::sdf
