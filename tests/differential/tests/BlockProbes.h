#pragma once

// Graphs that probe one block type: for the bindings of its type templates,
// rows of input values, each row one block whose inputs constants of the
// input's type feed and whose outputs feed constants (so that every output
// has a buffer to compare).

#include "DifferentialGraph.h"

#include <string>
#include <vector>

namespace differential {

// The values a constant of the data type takes to probe a block: the
// boundaries of the type, 0, -0, NaN and the infinities where the type has
// them, and ordinary values (fractions, negatives) between.
const std::vector<std::string>& probeValues(const std::string& type);

// One block with a value text per input, in the unit's order.
struct ProbeRow {
    Block block;
    std::vector<std::string> values;
};

// Rows of one binding of a block type's first type template, across the
// bindings of its other type templates.
struct Probe {
    std::vector<ProbeRow> rows;
};

// A probe per binding of the block type's first type template (one when it
// has none), each row binding every type template to a type the probe
// values cover. With up to two inputs, the rows cross all probe values of the
// inputs; with more, each input runs through its probe values while the
// others hold ordinary values, and a row holds each probe value in all inputs
// of its type at once.
std::vector<Probe> probesOf(const std::string& unitId);

// The graph of the probe's rows with the given indices. Values that are not
// finite, which C has no constants for, are computed: in double precision,
// converted by a type cast for an input of another type.
Graph probeGraph(const Probe& probe, const std::vector<std::size_t>& rows);

// The block type, its bindings and "input=value" of each input of the row,
// for messages.
std::string describeRow(const Probe& probe, std::size_t row);

} // namespace differential
