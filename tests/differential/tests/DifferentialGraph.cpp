/*
 * Turns a graph of blocks and edges into the text of a project file, and finds the graph's outputs
 * again in the project read from it. Block types are looked up by unit identifier in the unit
 * library's registry, which gives connector names, types and type templates. A block's index in
 * the graph ties the steps together: its name and the id of its type choice derive from it, edges
 * refer to it, and the read subprogram is searched by that name. The registry therefore has to
 * hold the block types before outputs are listed or an edge without a named output is written.
 */
#include "DifferentialGraph.h"

#include "orvogen/model/Project.h"
#include "orvogen/model/TypeRegistry.h"
#include "orvogen/model/TypeTemplate.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/ActorType.h"
#include "orvogen/sdf/ActorTypeRegistry.h"
#include "orvogen/sdf/Connector.h"
#include "orvogen/sdf/ConnectorType.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/SDFGraph.h"
#include "testing/ProjectFiles.h"

#include <algorithm>
#include <set>
#include <sstream>
#include <stdexcept>

namespace differential {

namespace {

std::string typeName(const orvogen::model::Type& type) {
    return type.getXmlId(true).toStdString();
}

// Returns the connectors in iteration order and adds the type templates they use to `shape`. As
// `shape` is shared by the calls for inputs and outputs, a template used on both sides is recorded
// once, at its first use.
template <class Iterator>
std::vector<ConnectorShape> connectorShapes(Iterator begin, Iterator end, BlockShape& shape) {
    std::vector<ConnectorShape> connectors;
    for (auto position = begin; position != end; ++position) {
        const auto& connector = orvogen::sdf::ActorType::ConnectorTypeContainer::valueFromIterator(position);
        const auto& type = connector->getType();
        connectors.push_back({connector->m_name, typeName(*type)});
        // A connector with a plain data type, or with a template already recorded, adds nothing
        // more. The name compared is that of the connector just appended.
        if (!std::dynamic_pointer_cast<orvogen::model::TypeTemplate>(type) ||
            std::any_of(shape.typeTemplates.begin(), shape.typeTemplates.end(),
                        [&](const TypeTemplateShape& known) { return known.name == connectors.back().type; }))
            continue;
        TypeTemplateShape typeTemplate{connectors.back().type, {}};
        for (auto choice = type->getSpecializationsBegin(); choice != type->getSpecializationsEnd(); ++choice)
            typeTemplate.choices.push_back(
                typeName(*orvogen::model::TypeRegistry::singleton().getType(*choice)));
        shape.typeTemplates.push_back(std::move(typeTemplate));
    }
    return connectors;
}

// The first entry of that name wins. A missing name and an empty text both give an empty result,
// which dataType takes as "not bound".
std::string findText(const NamedTexts& texts, const std::string& name) {
    const auto found =
        std::find_if(texts.begin(), texts.end(), [&name](const auto& entry) { return entry.first == name; });
    return found == texts.end() ? "" : found->second;
}

} // namespace

BlockShape shapeOf(const std::string& unitId) {
    const auto type = orvogen::sdf::ActorTypeRegistry::singleton().getType(util::XmlString(unitId));
    if (!type)
        throw std::logic_error("the unit library has no block type " + unitId);
    BlockShape shape;
    shape.inputs = connectorShapes(type->getInConnectorTypesBegin(), type->getInConnectorTypesEnd(), shape);
    shape.outputs =
        connectorShapes(type->getOutConnectorTypesBegin(), type->getOutConnectorTypesEnd(), shape);
    return shape;
}

Block constant(const std::string& type, const std::string& value) {
    // Binds the template T. With an empty value no entry is made, so unitText writes no value
    // expression for the input.
    Block block{units::constant, {{"T", type}}};
    if (!value.empty())
        block.values.emplace_back("value", value);
    return block;
}

std::string dataType(const Block& block, const ConnectorShape& connector) {
    // With T bound to float, a connector of type T gives float and one of type int8 stays int8. A
    // template the block leaves unbound comes back as its own name.
    const std::string bound = findText(block.types, connector.type);
    return bound.empty() ? connector.type : bound;
}

std::string blockName(std::size_t index) {
    return "b" + std::to_string(index);
}

std::vector<Output> outputsOf(const Graph& graph) {
    // A block without outputs adds no entry, so positions in this list are not block indices. An
    // unknown unit identifier throws from shapeOf.
    std::vector<Output> outputs;
    for (std::size_t index = 0; index < graph.blocks.size(); ++index)
        for (const ConnectorShape& output : shapeOf(graph.blocks[index].unitId).outputs)
            outputs.push_back({index, output.name});
    return outputs;
}

std::string outputName(const Output& output) {
    return blockName(output.block) + "." + output.name;
}

namespace {

const char* const subprogramName = "Main";

// Every block has a type choice of its own, so that no connection changes
// the type of another; the reader takes a block's input values only from a
// block that names its choice.
std::string typeChoiceId(std::size_t index) {
    return "spec_" + blockName(index);
}

// The value as the text of an XML attribute; a blank other than the space
// written as a character reference, which attribute normalization keeps.
std::string attributeText(const std::string& value) {
    // One pass over the original characters, so the ampersand of a reference just written is not
    // escaped again. The apostrophe can stay, since the attributes are written in double quotes.
    std::string text;
    for (const char character : value)
        switch (character) {
        case '&':
            text += "&amp;";
            break;
        case '<':
            text += "&lt;";
            break;
        case '>':
            text += "&gt;";
            break;
        case '"':
            text += "&quot;";
            break;
        case '\t':
            text += "&#9;";
            break;
        case '\n':
            text += "&#10;";
            break;
        case '\r':
            text += "&#13;";
            break;
        default:
            text += character;
        }
    return text;
}

std::string unitText(const Graph& graph, std::size_t index) {
    const Block& block = graph.blocks[index];
    // The device instance name must stay directly before the variant name, with one space between:
    // boardProjectText in the display test searches for exactly this pair to move a block to the
    // board. Of these texts only input values are escaped; names and identifiers go in as they
    // are.
    std::string text = "<md:unit md:id=\"" + blockName(index) + "\" md:type=\"" + block.unitId +
                       "\" md:name=\"" + blockName(index) + "\" md:deviceInstanceName=\"" +
                       (block.subDevice.empty() ? block.device : block.subDevice) + "\" md:variantName=\"" +
                       block.unitId + "\" md:utspec=\"" + typeChoiceId(index) + "\">";
    if (!block.values.empty()) {
        text += "<md:inVarExprs>";
        for (const auto& [input, value] : block.values)
            text += "<md:varExpr md:varname=\"" + input + "\" md:value=\"" + attributeText(value) + "\"/>";
        text += "</md:inVarExprs>";
    }
    return text + "</md:unit>";
}

std::string producingOutput(const Graph& graph, const Edge& edge) {
    // For a block type without outputs, at(0) throws std::out_of_range instead of writing an edge
    // from nowhere.
    return edge.output.empty() ? shapeOf(graph.blocks[edge.from].unitId).outputs.at(0).name : edge.output;
}

std::string edgeText(const Graph& graph, std::size_t index) {
    // An edge from 0 to 1 into "in" with default rates, first in the list, becomes edge_0 from
    // b0's first output to b1's "in", with production 1, consumption 1 and delay 0.
    const Edge& edge = graph.edges[index];
    return "<md:edge md:id=\"edge_" + std::to_string(index) + "\" md:prod=\"" +
           std::to_string(edge.production) + "\" md:cons=\"" + std::to_string(edge.consumption) +
           "\" md:delay=\"" + std::to_string(edge.delay) + "\"><md:from md:unit=\"" + blockName(edge.from) +
           "\" md:con=\"" + producingOutput(graph, edge) + "\"/><md:to md:unit=\"" + blockName(edge.to) +
           "\" md:con=\"" + edge.input + "\"/></md:edge>";
}

// The generic device and every other top-level device a block names, each once.
std::string deviceText(const Graph& graph) {
    // The set drops repeats and sorts, so the text does not depend on the order of the blocks.
    // Sub-device names are not listed as instances here, though unitText may refer to them.
    std::set<std::string> devices{"Generic"};
    for (const Block& block : graph.blocks)
        devices.insert(block.device);
    std::string text = "<md:device>";
    for (const std::string& device : devices)
        text += "<md:instance md:deviceType=\"" + device + "\" md:instanceName=\"" + device + "\"/>";
    return text + "</md:device>";
}

} // namespace

std::string projectText(const Graph& graph) {
    std::string text = project_file::modelRootStart() + deviceText(graph) + "<md:utspecs>";
    for (std::size_t index = 0; index < graph.blocks.size(); ++index) {
        // Written even for a block that binds no types, because unitText always refers to the
        // choice by this id.
        text += "<md:utspec md:id=\"" + typeChoiceId(index) + "\">";
        for (const auto& [typeTemplate, type] : graph.blocks[index].types)
            text += "<md:spec md:type=\"" + typeTemplate + "\" md:curr=\"" + type + "\"/>";
        text += "</md:utspec>";
    }
    // The display test's chart refers to this subprogram by the id sdfmodel_main, so the two must
    // change together.
    text += "</md:utspecs><md:sdfs><md:sdf md:name=\"" + std::string(subprogramName) +
            "\" md:id=\"sdfmodel_main\"><md:units>";
    for (std::size_t index = 0; index < graph.blocks.size(); ++index)
        text += unitText(graph, index);
    text += "</md:units><md:edges>";
    for (std::size_t index = 0; index < graph.edges.size(); ++index)
        text += edgeText(graph, index);
    // The empty chart list is the text the display test replaces with a chart of its own; written
    // any other way it would not be found.
    return text + "</md:edges></md:sdf></md:sdfs><md:sfcs/></md:model>";
}

const std::shared_ptr<orvogen::sdf::Model>& subprogramOf(const orvogen::model::Project& project) {
    // Searches by the name projectText gave the subprogram, so the project must come from such a
    // text.
    return orvogen::model::Project::sdfModelFromIterator(
        project.findSDFModel(util::XmlString(subprogramName)));
}

std::vector<std::shared_ptr<orvogen::sdf::Connector>> outputConnectors(const orvogen::sdf::Model& subprogram,
                                                                       const Graph& graph) {
    std::vector<std::shared_ptr<orvogen::sdf::Connector>> connectors;
    // Entry i belongs to entry i of outputsOf. Blocks are found by name, so the order in which the
    // reader stored them does not matter.
    for (const Output& output : outputsOf(graph)) {
        const auto actor = subprogram.getSDFGraph()->getActorByName(util::XmlString(blockName(output.block)));
        if (!actor)
            throw std::logic_error("the subprogram has no block " + blockName(output.block));
        connectors.push_back(actor->getOutConnector(output.name));
    }
    return connectors;
}

std::string describe(const Graph& graph) {
    // Uses only the graph and not the unit library, so a graph with an unknown block type can
    // still be described. An edge without a named output reads like "b0 -> b1.in rates 1/1 delay
    // 0".
    std::ostringstream text;
    for (std::size_t index = 0; index < graph.blocks.size(); ++index) {
        const Block& block = graph.blocks[index];
        text << blockName(index) << ": " << block.unitId;
        for (const auto& [typeTemplate, type] : block.types)
            text << " " << typeTemplate << ":" << type;
        for (const auto& [input, value] : block.values)
            text << " " << input << "=" << value;
        text << "\n";
    }
    for (const Edge& edge : graph.edges)
        text << blockName(edge.from) << (edge.output.empty() ? "" : "." + edge.output) << " -> "
             << blockName(edge.to) << "." << edge.input << " rates " << edge.production << "/"
             << edge.consumption << " delay " << edge.delay << "\n";
    return text.str();
}

} // namespace differential
