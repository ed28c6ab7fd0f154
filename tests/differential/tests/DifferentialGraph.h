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

// Unit identifiers of the block types the hand-made, random and probe graphs
// use.
namespace units {
inline const std::string constant = "ZEB GmbH Constant";
inline const std::string addition = "ZEB GmbH Addition";
inline const std::string subtraction = "ZEB GmbH Subtraction";
inline const std::string multiplication = "ZEB GmbH Multiplication";
inline const std::string typeCast = "ZEB GmbH Type Cast";
inline const std::string summation = "ZEB GmbH Summation";
inline const std::string modulo = "ZEB GmbH Modulo";
inline const std::string multiplexer = "ZEB GmbH Multiplexer";
} // namespace units

// An input or output of a block type: its name and its data type, or the
// name of the type template it takes its type from.
struct ConnectorShape {
    std::string name;
    std::string type;
};

struct TypeTemplateShape {
    std::string name;
    // The data types it may be bound to, by name.
    std::vector<std::string> choices;
};

// A block type as the unit library describes it, connectors in the unit's
// order.
struct BlockShape {
    std::vector<ConnectorShape> inputs;
    std::vector<ConnectorShape> outputs;
    std::vector<TypeTemplateShape> typeTemplates;
};

// Throws std::logic_error when the unit library has no such block type.
BlockShape shapeOf(const std::string& unitId);

using NamedTexts = std::vector<std::pair<std::string, std::string>>;

struct Block {
    std::string unitId;
    // The data type bound to each type template, by template name.
    NamedTexts types = {};
    // Value texts of inputs, by connector name: what an unconnected input
    // holds, and what a delayed edge hands its consumer before the producer's
    // tokens arrive.
    NamedTexts values = {};
    // The top-level device the block belongs to: its type's id, which is
    // also the instance's name ("Trenvik Vesk" for the board's I/O blocks),
    // and, for a block of one of its sub-devices, that sub-device's instance
    // name ("Trenvik Vesk Lumbrel Vesk").
    std::string device = "Generic";
    std::string subDevice = "";
};

// A constant of data type `type`, holding `value` unless that is empty.
Block constant(const std::string& type, const std::string& value = "");

// The data type of the connector on the block: its own, or the one the
// block binds to its type template.
std::string dataType(const Block& block, const ConnectorShape& connector);

struct Edge {
    std::size_t from;
    std::size_t to;
    std::string input;
    unsigned production = 1;
    unsigned consumption = 1;
    unsigned delay = 0;
    // The producer's output; empty for its first one.
    std::string output = "";
};

struct Graph {
    std::vector<Block> blocks;
    std::vector<Edge> edges;
};

// The name of the block at `index`, in the project and in messages.
std::string blockName(std::size_t index);

// One output of one block of a graph.
struct Output {
    std::size_t block;
    std::string name;
};

// Every output of every block, in block order and, within a block, in the
// unit's order: the order of a trace's values.
std::vector<Output> outputsOf(const Graph& graph);

// "b<index>.<output>", for messages.
std::string outputName(const Output& output);

// A project holding the graph as its one subprogram "Main", its blocks on
// the devices they name.
std::string projectText(const Graph& graph);

// The subprogram of a project read from projectText.
const std::shared_ptr<orvogen::sdf::Model>& subprogramOf(const orvogen::model::Project& project);

// The connectors of outputsOf(graph) in the subprogram, in that order.
std::vector<std::shared_ptr<orvogen::sdf::Connector>> outputConnectors(const orvogen::sdf::Model& subprogram,
                                                                       const Graph& graph);

// One line per block and edge, for failure messages.
std::string describe(const Graph& graph);

} // namespace differential
