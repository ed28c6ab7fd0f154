#pragma once

// A dataflow subprogram of the blocks whose generated code is compared with
// the simulation: which blocks, what feeds their inputs and at which rates,
// and the values of their inputs, written as the text of a project file.

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace orvogen::model {
class Project;
}
namespace orvogen::sdf {
class Connector;
class Model;
} // namespace orvogen::sdf

namespace differential {

enum class BlockKind { Constant, Addition, Subtraction, Multiplication };

// The unit identifier, the directory of its description in the unit
// library, the names of the inputs in the unit's order and the name of the
// one output.
struct BlockShape {
    const char* unitId;
    const char* descriptionDirectory;
    std::vector<std::string> inputs;
    std::string output;
};

const BlockShape& shapeOf(BlockKind kind);

struct Block {
    BlockKind kind;
    // The data type chosen for a constant's value; "double" for the others.
    std::string type = "double";
    // Value texts of inputs, by connector name: what an unconnected input
    // holds, and what a delayed edge hands its consumer before the producer's
    // tokens arrive.
    std::vector<std::pair<std::string, std::string>> values = {};
};

struct Edge {
    std::size_t from;
    std::size_t to;
    std::string input;
    unsigned production = 1;
    unsigned consumption = 1;
    unsigned delay = 0;
};

struct Graph {
    std::vector<Block> blocks;
    std::vector<Edge> edges;
};

// The name of the block at `index`, in the project and in messages.
std::string blockName(std::size_t index);

// A project holding the graph as its one subprogram "Main", its blocks on
// the generic device.
std::string projectText(const Graph& graph);

// The subprogram of a project read from projectText.
const std::shared_ptr<orvogen::sdf::Model>& subprogramOf(const orvogen::model::Project& project);

// The output connector of each block of the graph in the subprogram, in
// block order.
std::vector<std::shared_ptr<orvogen::sdf::Connector>> outputsOf(const orvogen::sdf::Model& subprogram,
                                                                const Graph& graph);

// One line per block and edge, for failure messages.
std::string describe(const Graph& graph);

} // namespace differential
