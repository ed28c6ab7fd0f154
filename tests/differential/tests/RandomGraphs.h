#pragma once

// Random consistent dataflow graphs of the compared block types, the same
// for the same seed.

#include "DifferentialGraph.h"

namespace differential {

struct RandomGraph {
    Graph graph;
    unsigned periods;
};

// 3 to 12 blocks, each output feeding inputs of its own data type, with
// input values from a table of integers, fractions, negatives and the
// extremes of every type, run for 20 to 50 periods. Cycles are closed with as
// many delayed tokens as the consumer takes in a period. With `multirate`,
// every block fires 1 to 4 times a period and the rates of each edge balance
// them (up to 4 tokens), and edges without a cycle may carry delays too;
// without it, every rate is 1, a cycle's delayed edge leads back to a block
// that the schedule must fire before the edge's producer and hands over 0
// first.
RandomGraph randomGraph(unsigned seed, bool multirate);

} // namespace differential
