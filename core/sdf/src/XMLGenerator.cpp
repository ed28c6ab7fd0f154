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
#include "util/XmlVocabulary.h"

#include <string>
#include <xercesc/dom/DOMDocument.hpp>

namespace orvogen::sdf {

namespace {

using xercesc::DOMElement;
using zeb::core::variant::Variant;

const util::XmlString& modelNamespace() {
    static const util::XmlString name(util::vocabularyNamespace("model"));
    return name;
}

void setAttribute(DOMElement* element, const char* name, const util::XmlString& value) {
    element->setAttributeNS(modelNamespace(), util::XmlString(name), value);
}

void setAttribute(DOMElement* element, const char* name, unsigned value) {
    setAttribute(element, name, util::XmlString(std::to_string(value)));
}

DOMElement* create(xercesc::DOMDocument* document, const char* name) {
    return document->createElementNS(modelNamespace(), util::XmlString(name));
}

// One md:varExpr for `variable`, with its value when `value` is set and its
// properties in the order given.
template <class Variable>
DOMElement* variableExpression(xercesc::DOMDocument* document, Variable& variable, bool value,
                               std::initializer_list<std::pair<const char*, Variant>> properties) {
    DOMElement* const expression = create(document, "md:varExpr");
    if (value)
        setAttribute(expression, "md:value", util::XmlString(variable.read().toString()));
    setAttribute(expression, "md:varname", util::XmlString(variable.getVarName()));
    for (const auto& [name, propertyValue] : properties) {
        DOMElement* const property = create(document, "md:varProperty");
        setAttribute(property, "md:name", util::XmlString(name));
        setAttribute(property, "md:value", util::XmlString(propertyValue.toString()));
        expression->appendChild(property);
    }
    return expression;
}

} // namespace

XMLGenerator::XMLGenerator(DOMElement* parent,
                           std::shared_ptr<orvogen::gen::session::SerializationIdSession> session)
    : orvoutil::gen::XMLGenerator(parent), m_current(parent), m_session(std::move(session)) {}

void XMLGenerator::visitModel(std::shared_ptr<Model> model) {
    DOMElement* const program = create(baseDocument(), "md:sdf");
    m_current->appendChild(program);
    setAttribute(program, "md:name", model->getName());
    setAttribute(program, "md:id", util::XmlString(model->getIdentifier(*m_session)));
    DOMElement* const enclosing = m_current;
    m_current = program;
    model->getSDFGraph()->acceptGenerator(*this);
    m_current = enclosing;
}

void XMLGenerator::visitSDFGraph(std::shared_ptr<SDFGraph> graph) {
    DOMElement* const units = create(baseDocument(), "md:units");
    m_current->appendChild(units);
    DOMElement* const edges = create(baseDocument(), "md:edges");
    m_current->appendChild(edges);

    DOMElement* const enclosing = m_current;
    m_current = units;
    const SDFGraph::Graph& g = graph->getGraph();
    for (const SDFGraph::Vertex vertex : boost::make_iterator_range(boost::vertices(g)))
        graph->getActor(vertex)->acceptGenerator(*this);
    m_current = enclosing;

    // The units are written first, so the ends name exactly their md:id.
    for (const SDFGraph::Edge edge : boost::make_iterator_range(boost::edges(g))) {
        DOMElement* const element = create(baseDocument(), "md:edge");
        edges->appendChild(element);
        setAttribute(element, "md:id", util::XmlString(m_session->addEdge(graph->getEdgeId(edge))));
        setAttribute(element, "md:prod", graph->getProduction(edge));
        setAttribute(element, "md:cons", graph->getConsumption(edge));
        setAttribute(element, "md:delay", graph->getDelay(edge));
        DOMElement* const from = create(baseDocument(), "md:from");
        element->appendChild(from);
        setAttribute(from, "md:unit",
                     util::XmlString(graph->getActor(boost::source(edge, g))->getIdentifier(*m_session)));
        setAttribute(from, "md:con", util::XmlString(graph->getEdgeOutConnector(edge)->getVarName()));
        DOMElement* const to = create(baseDocument(), "md:to");
        element->appendChild(to);
        setAttribute(to, "md:unit",
                     util::XmlString(graph->getActor(boost::target(edge, g))->getIdentifier(*m_session)));
        setAttribute(to, "md:con", util::XmlString(graph->getEdgeInConnector(edge)->getVarName()));
    }
}

void XMLGenerator::visitActor(std::shared_ptr<Actor> actor) {
    DOMElement* const unit = create(baseDocument(), "md:unit");
    setAttribute(unit, "md:id", util::XmlString(actor->getIdentifier(*m_session)));
    setAttribute(unit, "md:type", actor->getActorTypeSpecialization()->getActorType()->getXmlId());
    setAttribute(unit, "md:name", actor->getName());
    const ActorDevice* const device = actor->getDeviceInstance();
    setAttribute(unit, "md:deviceInstanceName", device ? device->instanceName() : util::XmlString());
    setAttribute(unit, "md:variantName", util::XmlString(actor->getVariantName()));

    if (actor->getNumStateVariables() != 0) {
        DOMElement* const container = create(baseDocument(), "md:stateVarExprs");
        for (auto entry = actor->getStateVariablesBegin(); entry != actor->getStateVariablesEnd(); ++entry) {
            StateVariable& variable = *Actor::stateVariableFromIterator(entry);
            container->appendChild(variableExpression(baseDocument(), variable, false,
                                                      {{"debug", variable.getProperty("debug")}}));
        }
        unit->appendChild(container);
    }
    const auto connectors = [this, unit](const char* name, Actor::connector_iterator begin,
                                         Actor::connector_iterator end, bool values) {
        DOMElement* const container = create(baseDocument(), name);
        for (auto entry = begin; entry != end; ++entry) {
            Connector& connector = *Actor::connectorFromIterator(entry);
            container->appendChild(
                variableExpression(baseDocument(), connector, values,
                                   {{"visible", Variant::fromBool(connector.getInfo()->isVisible())},
                                    {"debug", connector.getProperty("debug")}}));
        }
        unit->appendChild(container);
    };
    // Output values are produced by the block and never stored.
    if (actor->getNumInConnectors() != 0)
        connectors("md:inVarExprs", actor->getInConnectorsBegin(), actor->getInConnectorsEnd(), true);
    if (actor->getNumOutConnectors() != 0)
        connectors("md:outVarExprs", actor->getOutConnectorsBegin(), actor->getOutConnectorsEnd(), false);

    if (const auto& specialization = actor->getActorTypeSpecialization())
        setAttribute(unit, "md:utspec", util::XmlString(specialization->getIdentifier(*m_session, nullptr)));
    m_current->appendChild(unit);
}

void XMLGenerator::visitActorTypeSpecialization(std::shared_ptr<ActorTypeSpecialization> specialization) {
    DOMElement* const choices = create(baseDocument(), "md:utspec");
    setAttribute(choices, "md:id", util::XmlString(specialization->getIdentifier(*m_session, nullptr)));
    const orvogen::model::TypeRegistry& types = specialization->getTypes();
    for (auto entry = types.getByXmlIdBegin(); entry != types.getByXmlIdEnd(); ++entry) {
        DOMElement* const spec = create(baseDocument(), "md:spec");
        choices->appendChild(spec);
        setAttribute(spec, "md:type", entry->second->getXmlId(true));
        setAttribute(spec, "md:curr", entry->second->getXmlId(false));
    }
    m_current->appendChild(choices);
}

void XMLGenerator::visitSDFScheduleNode(std::shared_ptr<SDFScheduleNode>) {}

} // namespace orvogen::sdf
