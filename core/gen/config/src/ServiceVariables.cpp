#include "ServiceVariables.h"

#include "orvogen/gen/session/CodegenSession.h"
#include "orvogen/model/PrimitiveType.h"
#include "orvogen/model/TypeRegistry.h"
#include "orvogen/model/Variable.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/ActorType.h"
#include "orvogen/sdf/ActorTypeSpecialization.h"
#include "orvogen/sdf/Connector.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/SDFGraph.h"
#include "orvogen/sdf/StateVariable.h"
#include "orvogen/sdf/gen/session/ActorTypeSpecializationSession.h"
#include "orvogen/sdf/gen/session/ConfigurationSession.h"
#include "orvogen/sdf/gen/session/PortMappingSession.h"
#include "orvoutil/Log.h"
#include "util/Exception.h"
#include "util/InQuotes.h"

#include <boost/range/iterator_range.hpp>

namespace orvogen::gen {

namespace {

const util::XmlString& serviceInterfaceUnit() {
    static const util::XmlString id("HNT Service Interface");
    return id;
}

bool hasConnectedEdges(const std::shared_ptr<orvogen::sdf::Connector>& connector) {
    return connector && connector->getNumConnectedEdges() > 0;
}

// The block a state variable or connector belongs to; null for other variables.
const orvogen::sdf::Actor* actorOfServiceVariable(const orvogen::model::Variable& variable) {
    if (const auto* state = dynamic_cast<const orvogen::sdf::StateVariable*>(&variable))
        return state->getActor().get();
    if (const auto* connector = dynamic_cast<const orvogen::sdf::Connector*>(&variable))
        return connector->getActor().get();
    return nullptr;
}

// A value the service can send as bytes: a text is a pointer on the board,
// and a type of width 0 has no size at all.
bool hasFixedSize(const orvogen::model::PrimitiveType& type) {
    static const util::XmlString text("string");
    return type.getWidth() != 0 && type.getXmlId(true) != text;
}

// An access mode of no known meaning grants nothing.
ServiceAccess accessOfServiceVariable(const orvogen::model::Variable& variable) {
    switch (static_cast<int>(variable.accessMode())) {
    case orvogen::model::VariableType::ReadOnly:
        return ServiceAccess::read;
    case orvogen::model::VariableType::ReadWrite:
        return ServiceAccess::readWrite;
    default:
        return ServiceAccess::none;
    }
}

} // namespace

void ServiceVariableCollector::collect(const std::shared_ptr<orvogen::sdf::Model>& subprogram,
                                       const std::function<void(const orvogen::sdf::Model&)>& needsHeader) {
    if (m_session.isServiceLevelDebug())
        collectStates(*subprogram);
    if (m_session.isServiceLevelService())
        collectServiceInterfaces(*subprogram, needsHeader);
    if (m_session.isServiceLevelDebug())
        collectPorts(*subprogram, needsHeader);
}

void ServiceVariableCollector::collectStates(const orvogen::sdf::Model& subprogram) {
    auto& specializations = *m_session.getActorTypeSpecializationSession(&subprogram);
    for (const auto& set : specializations.getConfigurationSession()->getConfigurationSets()) {
        for (auto entry = set.beginInOrder(); entry != set.endInOrder(); ++entry) {
            const auto& variables = (*entry)->second;
            for (auto variable = variables.beginInOrder(); variable != variables.endInOrder(); ++variable) {
                const orvogen::sdf::Actor* actor = actorOfServiceVariable(***variable);
                add(**variable, subprogram, actor ? specializations.getInstanceIndex(actor) : 0,
                    accessOfServiceVariable(***variable));
            }
        }
    }
}

void ServiceVariableCollector::collectServiceInterfaces(
    const orvogen::sdf::Model& subprogram,
    const std::function<void(const orvogen::sdf::Model&)>& needsHeader) {
    const orvogen::sdf::SDFGraph& graph = *subprogram.getSDFGraph();
    for (const auto vertex : boost::make_iterator_range(boost::vertices(graph.getGraph()))) {
        const orvogen::sdf::Actor& block = *graph.getActor(vertex);
        if (block.getActorTypeSpecialization()->getActorType()->getXmlId() != serviceInterfaceUnit())
            continue;
        const auto defaultValue = block.getInConnector("default_value");
        const auto value = block.getOutConnector("value");
        // The generation report tells the service tool the same access.
        const auto readOnly = block.getInConnector("read_only");
        const ServiceAccess access =
            readOnly && readOnly->read().toBool() ? ServiceAccess::read : ServiceAccess::readWrite;
        if (hasConnectedEdges(value)) {
            if (hasConnectedEdges(defaultValue))
                orvoutil::Log::singleton() << orvoutil::Log::Warning
                                           << "Service interface currently does not support both reading and "
                                              "writing a service variable!"
                                           << '\n';
            add(value, subprogram, ServiceVariableGroup::noIndex, access);
        } else if (hasConnectedEdges(defaultValue)) {
            add(defaultValue, subprogram, ServiceVariableGroup::noIndex, access);
        } else {
            orvoutil::Log::singleton()
                << orvoutil::Log::Note << "Ignoring unconnected service variable!" << '\n';
        }
        needsHeader(subprogram);
    }
}

void ServiceVariableCollector::collectPorts(
    const orvogen::sdf::Model& subprogram,
    const std::function<void(const orvogen::sdf::Model&)>& needsHeader) {
    const auto& ports = *m_session.getPortMappingSession();
    const orvogen::sdf::SDFGraph& graph = *subprogram.getSDFGraph();
    const auto addWithPort = [&](const std::shared_ptr<orvogen::sdf::Connector>& connector) {
        if (!ports.findPort(connector))
            return;
        add(connector, subprogram, ServiceVariableGroup::noIndex, accessOfServiceVariable(*connector));
        needsHeader(subprogram);
    };
    for (const auto vertex : boost::make_iterator_range(boost::vertices(graph.getGraph()))) {
        const orvogen::sdf::Actor& block = *graph.getActor(vertex);
        for (auto entry = block.getInConnectorsBegin(); entry != block.getInConnectorsEnd(); ++entry)
            addWithPort(orvogen::sdf::Actor::connectorFromIterator(entry));
        for (auto entry = block.getOutConnectorsBegin(); entry != block.getOutConnectorsEnd(); ++entry)
            addWithPort(orvogen::sdf::Actor::connectorFromIterator(entry));
    }
}

void ServiceVariableCollector::add(const std::shared_ptr<orvogen::model::Variable>& variable,
                                   const orvogen::sdf::Model& subprogram, std::uint32_t index,
                                   ServiceAccess access) {
    const util::XmlString& typeId = variable->getType()->getXmlId(false);
    const auto type = std::dynamic_pointer_cast<orvogen::model::PrimitiveType>(
        orvogen::model::TypeRegistry::singleton().getType(typeId));
    if (!type)
        throw util::Exception(
            "Only primive data types are currently supported in code generation, but type \"" +
            typeId.toStdString() + "\" is not primitive!");
    if (!hasFixedSize(*type)) {
        const orvogen::sdf::Actor* actor = actorOfServiceVariable(*variable);
        orvoutil::Log::singleton() << orvoutil::Log::Note
                                   << "Not offered to the service: " << util::inQuotes(variable->getVarName())
                                   << " of block "
                                   << util::inQuotes(actor ? actor->getName().toStdString() : std::string())
                                   << " in subprogram " << util::inQuotes(subprogram.getName().toStdString())
                                   << " has the type " << util::inQuotes(typeId.toStdString())
                                   << ", which has no fixed size." << '\n';
        return;
    }
    ServiceVariableGroup& group = m_variables[{type->getCIdentifier(), access}];
    group.width = type->getWidth();
    group.variables[variable] = {&subprogram, index};
}

} // namespace orvogen::gen
