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

void ProjectGuardScope::addInterfaceVariables(const std::shared_ptr<orvogen::sdf::Model>& subprogram,
                                              Parser::VariableMap& scope) const {
    const auto outputInterface =
        orvogen::sdf::ActorTypeRegistry::singleton().getId(util::XmlString("ZEB GmbH Output Interface"));
    const auto& graph = *subprogram->getSDFGraph();
    Parser::VariableMap outputs;
    for (auto [vertex, end] = boost::vertices(graph.getGraph()); vertex != end; ++vertex) {
        const std::shared_ptr<orvogen::sdf::Actor>& actor = graph.getActor(*vertex);
        if (actor->getTypeId() != outputInterface || actor->getNumInConnectors() == 0)
            continue;
        const std::shared_ptr<orvogen::sdf::Connector>& connector =
            actor->getInConnectorsSortedBegin()->second;
        const std::string name = actor->getName().toStdString();
        const auto [entry, added] = outputs.emplace(name, connector);
        if (!added && *entry->second->getType() != *connector->getType())
            throw orvogen::InterfaceTypeMismatchException(name, entry->second->getType(),
                                                          connector->getType());
    }
    for (const auto& [name, variable] : outputs) {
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
