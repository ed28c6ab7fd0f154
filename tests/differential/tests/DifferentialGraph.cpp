#include "DifferentialGraph.h"

#include "orvogen/model/Project.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/Connector.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/SDFGraph.h"
#include "testing/ProjectFiles.h"

#include <sstream>
#include <stdexcept>

namespace differential {

const BlockShape& shapeOf(BlockKind kind) {
    static const BlockShape constant{"ZEB GmbH Constant", "Constant.unit", {"value"}, "out"};
    static const BlockShape addition{
        "ZEB GmbH Addition",
        "Addition.unit",
        {"summand1", "summand2", "summand3", "summand4", "summand5", "summand6", "summand7", "summand8"},
        "sum"};
    static const BlockShape subtraction{"ZEB GmbH Subtraction",
                                        "Subtraction.unit",
                                        {"subtrahend", "minuend1", "minuend2", "minuend3", "minuend4",
                                         "minuend5", "minuend6", "minuend7", "minuend8"},
                                        "difference"};
    static const BlockShape multiplication{
        "ZEB GmbH Multiplication", "Multiplication.unit", {"factor1", "factor2"}, "product"};
    switch (kind) {
    case BlockKind::Constant:
        return constant;
    case BlockKind::Addition:
        return addition;
    case BlockKind::Subtraction:
        return subtraction;
    case BlockKind::Multiplication:
        return multiplication;
    }
    throw std::logic_error("unknown block kind");
}

std::string blockName(std::size_t index) {
    return "b" + std::to_string(index);
}

namespace {

const char* const subprogramName = "Main";

// Every block has a type choice of its own, so that no connection changes
// the type of another; the reader takes a block's input values only from a
// block that names its choice.
std::string typeChoiceId(std::size_t index) {
    return "spec_" + blockName(index);
}

std::string unitText(const Graph& graph, std::size_t index) {
    const Block& block = graph.blocks[index];
    const char* unitId = shapeOf(block.kind).unitId;
    std::string text = "<md:unit md:id=\"" + blockName(index) + "\" md:type=\"" + unitId + "\" md:name=\"" +
                       blockName(index) + "\" md:deviceInstanceName=\"Generic\" md:variantName=\"" + unitId +
                       "\" md:utspec=\"" + typeChoiceId(index) + "\">";
    if (!block.values.empty()) {
        text += "<md:inVarExprs>";
        for (const auto& [input, value] : block.values)
            text += "<md:varExpr md:varname=\"" + input + "\" md:value=\"" + value + "\"/>";
        text += "</md:inVarExprs>";
    }
    return text + "</md:unit>";
}

std::string edgeText(const Graph& graph, std::size_t index) {
    const Edge& edge = graph.edges[index];
    return "<md:edge md:id=\"edge_" + std::to_string(index) + "\" md:prod=\"" +
           std::to_string(edge.production) + "\" md:cons=\"" + std::to_string(edge.consumption) +
           "\" md:delay=\"" + std::to_string(edge.delay) + "\"><md:from md:unit=\"" + blockName(edge.from) +
           "\" md:con=\"" + shapeOf(graph.blocks[edge.from].kind).output + "\"/><md:to md:unit=\"" +
           blockName(edge.to) + "\" md:con=\"" + edge.input + "\"/></md:edge>";
}

} // namespace

std::string projectText(const Graph& graph) {
    std::string text = project_file::openingWithGenericDevice() + "<md:utspecs>";
    for (std::size_t index = 0; index < graph.blocks.size(); ++index) {
        text += "<md:utspec md:id=\"" + typeChoiceId(index) + "\">";
        if (graph.blocks[index].kind == BlockKind::Constant)
            text += "<md:spec md:type=\"T\" md:curr=\"" + graph.blocks[index].type + "\"/>";
        text += "</md:utspec>";
    }
    text += "</md:utspecs><md:sdfs><md:sdf md:name=\"" + std::string(subprogramName) +
            "\" md:id=\"sdfmodel_main\"><md:units>";
    for (std::size_t index = 0; index < graph.blocks.size(); ++index)
        text += unitText(graph, index);
    text += "</md:units><md:edges>";
    for (std::size_t index = 0; index < graph.edges.size(); ++index)
        text += edgeText(graph, index);
    return text + "</md:edges></md:sdf></md:sdfs><md:sfcs/></md:model>";
}

const std::shared_ptr<orvogen::sdf::Model>& subprogramOf(const orvogen::model::Project& project) {
    return orvogen::model::Project::sdfModelFromIterator(
        project.findSDFModel(util::XmlString(subprogramName)));
}

std::vector<std::shared_ptr<orvogen::sdf::Connector>> outputsOf(const orvogen::sdf::Model& subprogram,
                                                                const Graph& graph) {
    std::vector<std::shared_ptr<orvogen::sdf::Connector>> outputs;
    for (std::size_t index = 0; index < graph.blocks.size(); ++index) {
        const auto actor = subprogram.getSDFGraph()->getActorByName(util::XmlString(blockName(index)));
        if (!actor)
            throw std::logic_error("the subprogram has no block " + blockName(index));
        outputs.push_back(actor->getOutConnector(shapeOf(graph.blocks[index].kind).output));
    }
    return outputs;
}

std::string describe(const Graph& graph) {
    std::ostringstream text;
    for (std::size_t index = 0; index < graph.blocks.size(); ++index) {
        const Block& block = graph.blocks[index];
        text << blockName(index) << ": " << shapeOf(block.kind).unitId << " (" << block.type << ")";
        for (const auto& [input, value] : block.values)
            text << " " << input << "=" << value;
        text << "\n";
    }
    for (const Edge& edge : graph.edges)
        text << blockName(edge.from) << " -> " << blockName(edge.to) << "." << edge.input << " rates "
             << edge.production << "/" << edge.consumption << " delay " << edge.delay << "\n";
    return text.str();
}

} // namespace differential
