#pragma once

// Graphs that probe one block type: for the bindings of its type templates,
// rows of input values, each row one block whose inputs constants of the
// input's type feed, or sequences of them that change from period to period,
// and whose outputs feed constants (so that every output has a buffer to
// compare).

#include "DifferentialGraph.h"

#include <string>
#include <vector>

namespace differential {

// The values a constant of the data type takes to probe a block: the
// boundaries of the type, 0, -0, NaN and the infinities where the type has
// them, and ordinary values (fractions, negatives) between.
const std::vector<std::string>& probeValues(const std::string& type);

// One block with the value texts of each input, in the unit's order: one
// value the input holds in every period, or a sequence of values it runs
// through, one per period and over again; the k-th input of a row takes each
// value of its sequence for 2^k periods (at most 4), so that the inputs of a
// row change at different times and meet in many combinations.
struct ProbeRow {
    Block block;
    std::vector<std::vector<std::string>> values;
};

// Rows of the bindings of a block type's type templates.
struct Probe {
    std::vector<ProbeRow> rows;
};

// The rows of every binding of the block type's type templates to a type the
// probe values cover, in one probe: its graph is generated and compiled once.
// With up to two inputs, the rows cross all probe values of the inputs; with
// more, each input runs through its probe values while the others hold
// ordinary values, and a row holds each probe value in all inputs of its type
// at once. Rows of sequences follow: ordinary values, the type's boundaries,
// the values that are not finite; a block with state shows on them what it
// carries from one period to the next.
Probe probeOf(const std::string& unitId);

// The graph of the probe's rows with the given indices. Values that are not
// finite, which C has no constants for, are computed: in double precision,
// converted by a type cast for an input of another type.
Graph probeGraph(const Probe& probe, const std::vector<std::size_t>& rows);

// The block type, its bindings and "input=value" of each input of the row,
// for messages.
std::string describeRow(const Probe& probe, std::size_t row);

} // namespace differential
