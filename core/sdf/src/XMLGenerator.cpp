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

// Names are UTF-16 literals (u"md:id"): a large save writes hundreds of
// thousands of them, and converting each from 8-bit text showed in its profile.
void setAttribute(DOMElement* element, const XMLCh* name, const XMLCh* value) {
    element->setAttributeNS(modelNamespace(), name, value);
}

void setAttribute(DOMElement* element, const XMLCh* name, unsigned value) {
    setAttribute(element, name, util::XmlString(value));
}

DOMElement* create(xercesc::DOMDocument* document, const XMLCh* name) {
    return document->createElementNS(modelNamespace(), name);
}

// One md:varExpr for `variable`, with its value when `value` is set and its
// properties in the order given.
template <class Variable>
DOMElement* variableExpression(xercesc::DOMDocument* document, Variable& variable, bool value,
                               std::initializer_list<std::pair<const XMLCh*, Variant>> properties) {
    DOMElement* const expression = create(document, u"md:varExpr");
    if (value)
        setAttribute(expression, u"md:value", util::XmlString(variable.read().toString()));
    setAttribute(expression, u"md:varname", util::XmlString(variable.getVarName()));
    for (const auto& [name, propertyValue] : properties) {
        DOMElement* const property = create(document, u"md:varProperty");
        setAttribute(property, u"md:name", name);
        setAttribute(property, u"md:value", util::XmlString(propertyValue.toString()));
        expression->appendChild(property);
    }
    return expression;
}

} // namespace

XMLGenerator::XMLGenerator(DOMElement* parent,
                           std::shared_ptr<orvogen::gen::session::SerializationIdSession> session)
    : orvoutil::gen::XMLGenerator(parent), m_current(parent), m_session(std::move(session)) {}

void XMLGenerator::visitModel(std::shared_ptr<Model> model) {
    DOMElement* const program = create(baseDocument(), u"md:sdf");
    m_current->appendChild(program);
    setAttribute(program, u"md:name", model->getName());
    setAttribute(program, u"md:id", util::XmlString(model->getIdentifier(*m_session)));
    DOMElement* const enclosing = m_current;
    m_current = program;
    model->getSDFGraph()->acceptGenerator(*this);
    m_current = enclosing;
}

void XMLGenerator::visitSDFGraph(std::shared_ptr<SDFGraph> graph) {
    DOMElement* const units = create(baseDocument(), u"md:units");
    m_current->appendChild(units);
    DOMElement* const edges = create(baseDocument(), u"md:edges");
    m_current->appendChild(edges);

    DOMElement* const enclosing = m_current;
    m_current = units;
    const SDFGraph::Graph& g = graph->getGraph();
    for (const SDFGraph::Vertex vertex : boost::make_iterator_range(boost::vertices(g)))
        graph->getActor(vertex)->acceptGenerator(*this);
    m_current = enclosing;

    // The units are written first, so the ends name exactly their md:id.
    for (const SDFGraph::Edge edge : boost::make_iterator_range(boost::edges(g))) {
        DOMElement* const element = create(baseDocument(), u"md:edge");
        edges->appendChild(element);
        setAttribute(element, u"md:id", util::XmlString(m_session->addEdge(graph->getEdgeId(edge))));
        setAttribute(element, u"md:prod", graph->getProduction(edge));
        setAttribute(element, u"md:cons", graph->getConsumption(edge));
        setAttribute(element, u"md:delay", graph->getDelay(edge));
        DOMElement* const from = create(baseDocument(), u"md:from");
        element->appendChild(from);
        setAttribute(from, u"md:unit",
                     util::XmlString(graph->getActor(boost::source(edge, g))->getIdentifier(*m_session)));
        setAttribute(from, u"md:con", util::XmlString(graph->getEdgeOutConnector(edge)->getVarName()));
        DOMElement* const to = create(baseDocument(), u"md:to");
        element->appendChild(to);
        setAttribute(to, u"md:unit",
                     util::XmlString(graph->getActor(boost::target(edge, g))->getIdentifier(*m_session)));
        setAttribute(to, u"md:con", util::XmlString(graph->getEdgeInConnector(edge)->getVarName()));
    }
}

void XMLGenerator::visitActor(std::shared_ptr<Actor> actor) {
    DOMElement* const unit = create(baseDocument(), u"md:unit");
    setAttribute(unit, u"md:id", util::XmlString(actor->getIdentifier(*m_session)));
    setAttribute(unit, u"md:type", actor->getActorTypeSpecialization()->getActorType()->getXmlId());
    setAttribute(unit, u"md:name", actor->getName());
    const ActorDevice* const device = actor->getDeviceInstance();
    setAttribute(unit, u"md:deviceInstanceName", device ? device->instanceName() : util::XmlString());
    setAttribute(unit, u"md:variantName", util::XmlString(actor->getVariantName()));

    if (actor->getNumStateVariables() != 0) {
        DOMElement* const container = create(baseDocument(), u"md:stateVarExprs");
        for (auto entry = actor->getStateVariablesBegin(); entry != actor->getStateVariablesEnd(); ++entry) {
            StateVariable& variable = *Actor::stateVariableFromIterator(entry);
            container->appendChild(variableExpression(baseDocument(), variable, false,
                                                      {{u"debug", variable.getProperty("debug")}}));
        }
        unit->appendChild(container);
    }
    const auto connectors = [this, unit](const XMLCh* name, Actor::connector_iterator begin,
                                         Actor::connector_iterator end, bool values) {
        DOMElement* const container = create(baseDocument(), name);
        for (auto entry = begin; entry != end; ++entry) {
            Connector& connector = *Actor::connectorFromIterator(entry);
            container->appendChild(variableExpression(baseDocument(), connector, values,
                                                      {{u"visible", Variant::fromBool(connector.isVisible())},
                                                       {u"debug", connector.getProperty("debug")}}));
        }
        unit->appendChild(container);
    };
    // Output values are produced by the block and never stored.
    if (actor->getNumInConnectors() != 0)
        connectors(u"md:inVarExprs", actor->getInConnectorsBegin(), actor->getInConnectorsEnd(), true);
    if (actor->getNumOutConnectors() != 0)
        connectors(u"md:outVarExprs", actor->getOutConnectorsBegin(), actor->getOutConnectorsEnd(), false);

    if (const auto& specialization = actor->getActorTypeSpecialization())
        setAttribute(unit, u"md:utspec", util::XmlString(specialization->getIdentifier(*m_session, nullptr)));
    m_current->appendChild(unit);
}

void XMLGenerator::visitActorTypeSpecialization(std::shared_ptr<ActorTypeSpecialization> specialization) {
    DOMElement* const choices = create(baseDocument(), u"md:utspec");
    setAttribute(choices, u"md:id", util::XmlString(specialization->getIdentifier(*m_session, nullptr)));
    const orvogen::model::TypeRegistry& types = specialization->getTypes();
    for (auto entry = types.getByXmlIdBegin(); entry != types.getByXmlIdEnd(); ++entry) {
        DOMElement* const spec = create(baseDocument(), u"md:spec");
        choices->appendChild(spec);
        setAttribute(spec, u"md:type", entry->second->getXmlId(true));
        setAttribute(spec, u"md:curr", entry->second->getXmlId(false));
    }
    m_current->appendChild(choices);
}

void XMLGenerator::visitSDFScheduleNode(std::shared_ptr<SDFScheduleNode>) {}

} // namespace orvogen::sdf
