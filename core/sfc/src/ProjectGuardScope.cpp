#include "orvogen/sfc/ProjectGuardScope.h"

#include "orvogen/Exceptions.h"
#include "orvogen/model/Project.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/ActorTypeRegistry.h"
#include "orvogen/sdf/Connector.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/SDFGraph.h"

namespace orvogen::sfc {

using orvogen::expr::model::Parser;

namespace {

// The interface blocks of one unit type in the subprogram, by block name: the
// first connector of the side `connectors` gives. Blocks of one name share it
// when their types agree.
template <typename Connectors>
Parser::VariableMap interfacesOf(const orvogen::sdf::SDFGraph& graph, const char* unit,
                                 Connectors connectors) {
    const auto typeId = orvogen::sdf::ActorTypeRegistry::singleton().getId(util::XmlString(unit));
    Parser::VariableMap interfaces;
    for (auto [vertex, end] = boost::vertices(graph.getGraph()); vertex != end; ++vertex) {
        const std::shared_ptr<orvogen::sdf::Actor>& actor = graph.getActor(*vertex);
        if (actor->getTypeId() != typeId)
            continue;
        const std::shared_ptr<orvogen::sdf::Connector> connector = connectors(*actor);
        if (!connector)
            continue;
        const std::string name = actor->getName().toStdString();
        const auto [entry, added] = interfaces.emplace(name, connector);
        if (!added && *entry->second->getType() != *connector->getType())
            throw orvogen::InterfaceTypeMismatchException(name, entry->second->getType(),
                                                          connector->getType());
    }
    return interfaces;
}

} // namespace

void ProjectGuardScope::addInterfaceVariables(const std::shared_ptr<orvogen::sdf::Model>& subprogram,
                                              Parser::VariableMap& scope) const {
    const auto& graph = *subprogram->getSDFGraph();
    Parser::VariableMap interfaces =
        interfacesOf(graph, "ZEB GmbH Output Interface", [](const orvogen::sdf::Actor& actor) {
            return actor.getNumInConnectors()
                       ? orvogen::sdf::Actor::connectorFromIterator(actor.getInConnectorsSortedBegin())
                       : std::shared_ptr<orvogen::sdf::Connector>();
        });
    // An input of a name an output of the subprogram bears is left to the
    // output: the two do not clash, as in code generation.
    interfaces.merge(interfacesOf(graph, "ZEB GmbH Input Interface", [](const orvogen::sdf::Actor& actor) {
        return actor.getNumOutConnectors()
                   ? orvogen::sdf::Actor::connectorFromIterator(actor.getOutConnectorsSortedBegin())
                   : std::shared_ptr<orvogen::sdf::Connector>();
    }));
    for (const auto& [name, variable] : interfaces) {
        if (!scope.emplace(name, variable).second)
            throw orvogen::InterfaceNotUniqueException(name);
    }
}

Parser::VariableMap ProjectGuardScope::globalVariables() const {
    Parser::VariableMap variables;
    for (auto entry = m_project.getGlobalVariablesBegin(); entry != m_project.getGlobalVariablesEnd();
         ++entry)
        variables.emplace(orvogen::model::Project::globalVariableNameFromIterator(entry),
                          orvogen::model::Project::globalVariableFromIterator(entry));
    return variables;
}

} // namespace orvogen::sfc
