/*
 * Writes a model, its graph, its actors and its type specializations as nested md: elements below
 * a given parent. The visits hand over through acceptGenerator: the model opens md:sdf and passes
 * on to the graph, which has each actor write itself and then writes the edges on its own. All of
 * them share one writer, where each start needs its matching end, or later elements would land at
 * the wrong depth. They also share one session, which supplies the identifiers by which edges
 * refer to units.
 */
#include "orvogen/sdf/XMLGenerator.h"

#include "orvogen/gen/session/SerializationIdSession.h"
#include "orvogen/model/Type.h"
#include "orvogen/model/TypeRegistry.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/ActorDevice.h"
#include "orvogen/sdf/ActorType.h"
#include "orvogen/sdf/ActorTypeSpecialization.h"
#include "orvogen/sdf/Connector.h"
#include "orvogen/sdf/ConnectorTypeInfo.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/SDFGraph.h"
#include "orvogen/sdf/StateVariable.h"
#include "util/XmlString.h"

#include <string>

namespace orvogen::sdf {

namespace {

using zeb::core::variant::Variant;

// One md:varExpr for `variable`, with its value when `value` is set and its
// properties in the order given.
template <class Variable>
void variableExpression(util::XmlWriter& writer, Variable& variable, bool value,
                        std::initializer_list<std::pair<const char*, Variant>> properties) {
    // For an output "y" written without its value, this gives one md:varExpr with md:varname "y"
    // and no md:value, holding one md:varProperty for "visible" and one for "debug".
    writer.start("md:varExpr");
    if (value)
        writer.attribute("md:value", variable.read().toString());
    writer.attribute("md:varname", variable.getVarName());
    for (const auto& [name, propertyValue] : properties) {
        writer.start("md:varProperty");
        writer.attribute("md:name", std::string(name));
        writer.attribute("md:value", propertyValue.toString());
        writer.end();
    }
    writer.end();
}

} // namespace

// The parent goes to the base class and to the writer alike, and the visits here write through the
// writer. The session is used without a null check, so it must be set.
XMLGenerator::XMLGenerator(xercesc::DOMElement* parent,
                           std::shared_ptr<orvogen::gen::session::SerializationIdSession> session)
    : orvoutil::gen::XMLGenerator(parent), m_writer(parent), m_session(std::move(session)) {}

void XMLGenerator::visitModel(std::shared_ptr<Model> model) {
    m_writer.start("md:sdf");
    m_writer.attribute("md:name", model->getName());
    m_writer.attribute("md:id", model->getIdentifier(*m_session));
    model->getSDFGraph()->acceptGenerator(*this);
    m_writer.end();
}

// Both md:units and md:edges are written even for an empty graph.
void XMLGenerator::visitSDFGraph(std::shared_ptr<SDFGraph> graph) {
    const SDFGraph::Graph& g = graph->getGraph();
    m_writer.start("md:units");
    for (const SDFGraph::Vertex vertex : boost::make_iterator_range(boost::vertices(g)))
        graph->getActor(vertex)->acceptGenerator(*this);
    m_writer.end();

    // The units are written first, so the ends name exactly their md:id.
    m_writer.start("md:edges");
    for (const SDFGraph::Edge edge : boost::make_iterator_range(boost::edges(g))) {
        m_writer.start("md:edge");
        // The identifier written for an edge is what the session returns for the graph's own edge
        // id, not that id itself.
        m_writer.attribute("md:id", m_session->addEdge(graph->getEdgeId(edge)));
        m_writer.attribute("md:prod", graph->getProduction(edge));
        m_writer.attribute("md:cons", graph->getConsumption(edge));
        m_writer.attribute("md:delay", graph->getDelay(edge));
        m_writer.start("md:from");
        // An end needs both attributes: two blocks of the same type each have an output "y", so
        // the connector name alone would not tell them apart.
        m_writer.attribute("md:unit", graph->getActor(boost::source(edge, g))->getIdentifier(*m_session));
        m_writer.attribute("md:con", graph->getEdgeOutConnector(edge)->getVarName());
        m_writer.end();
        m_writer.start("md:to");
        m_writer.attribute("md:unit", graph->getActor(boost::target(edge, g))->getIdentifier(*m_session));
        m_writer.attribute("md:con", graph->getEdgeInConnector(edge)->getVarName());
        m_writer.end();
        m_writer.end();
    }
    m_writer.end();
}

void XMLGenerator::visitActor(std::shared_ptr<Actor> actor) {
    m_writer.start("md:unit");
    m_writer.attribute("md:id", actor->getIdentifier(*m_session));
    m_writer.attribute("md:type", actor->getActorTypeSpecialization()->getActorType()->getXmlId());
    m_writer.attribute("md:name", actor->getName());
    const ActorDevice* const device = actor->getDeviceInstance();
    // An actor without a device gets an empty attribute rather than none at all.
    m_writer.attribute("md:deviceInstanceName", device ? device->instanceName() : util::XmlString());
    const char* const variant = actor->getVariantName();
    // A std::string must not be built from a null pointer, so a missing variant name is turned
    // into an empty one first.
    m_writer.attribute("md:variantName", std::string(variant ? variant : ""));
    // Named before the variables: an element's attributes precede its
    // children in the text.
    if (const auto& specialization = actor->getActorTypeSpecialization())
        m_writer.attribute("md:utspec", specialization->getIdentifier(*m_session, nullptr));

    // A group is left out altogether when the actor has no variables of that kind; the same holds
    // for the inputs and outputs below.
    if (actor->getNumStateVariables() != 0) {
        m_writer.start("md:stateVarExprs");
        for (auto entry = actor->getStateVariablesBegin(); entry != actor->getStateVariablesEnd(); ++entry) {
            StateVariable& variable = *Actor::stateVariableFromIterator(entry);
            // With false for the value, read is not called: a state variable is stored by its name
            // and its debug property, without its content.
            variableExpression(m_writer, variable, false, {{"debug", variable.getProperty("debug")}});
        }
        m_writer.end();
    }
    // Inputs and outputs differ only in the element name, the range and whether values are stored,
    // so one helper writes both. Callers check for an empty range beforehand, because the helper
    // opens its element regardless.
    const auto connectors = [this](const char* name, Actor::connector_iterator begin,
                                   Actor::connector_iterator end, bool values) {
        m_writer.start(name);
        for (auto entry = begin; entry != end; ++entry) {
            Connector& connector = *Actor::connectorFromIterator(entry);
            variableExpression(m_writer, connector, values,
                               {{"visible", Variant::fromBool(connector.isVisible())},
                                {"debug", connector.getProperty("debug")}});
        }
        m_writer.end();
    };
    // Output values are produced by the block and never stored.
    if (actor->getNumInConnectors() != 0)
        connectors("md:inVarExprs", actor->getInConnectorsBegin(), actor->getInConnectorsEnd(), true);
    if (actor->getNumOutConnectors() != 0)
        connectors("md:outVarExprs", actor->getOutConnectorsBegin(), actor->getOutConnectorsEnd(), false);
    m_writer.end();
}

void XMLGenerator::visitActorTypeSpecialization(std::shared_ptr<ActorTypeSpecialization> specialization) {
    m_writer.start("md:utspec");
    // The same call as for md:utspec in visitActor, with the same session, which lets a unit be
    // matched to its table of types.
    m_writer.attribute("md:id", specialization->getIdentifier(*m_session, nullptr));
    const orvogen::model::TypeRegistry& types = specialization->getTypes();
    // Each type of the specialization gives one md:spec with two names, from getXmlId(true) and
    // getXmlId(false). An entry is written even when the two agree.
    for (auto entry = types.getByXmlIdBegin(); entry != types.getByXmlIdEnd(); ++entry) {
        m_writer.start("md:spec");
        m_writer.attribute("md:type", entry->second->getXmlId(true));
        m_writer.attribute("md:curr", entry->second->getXmlId(false));
        m_writer.end();
    }
    m_writer.end();
}

// Schedule nodes add nothing to the document.
void XMLGenerator::visitSDFScheduleNode(std::shared_ptr<SDFScheduleNode>) {}

} // namespace orvogen::sdf
