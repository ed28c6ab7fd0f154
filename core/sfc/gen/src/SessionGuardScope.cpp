#include "SessionGuardScope.h"

#include "orvogen/Exceptions.h"
#include "orvogen/gen/session/CodegenSession.h"
#include "orvogen/gen/session/InterfaceSession.h"
#include "orvogen/model/Variable.h"

namespace orvogen::sfc::gen::detail {

using orvogen::expr::model::Parser;

void SessionGuardScope::addInterfaceVariables(const std::shared_ptr<orvogen::sdf::Model>& subprogram,
                                              Parser::VariableMap& scope) const {
    const auto& sessions = m_session.getOutputInterfaceSessions();
    const auto found = sessions.find(subprogram.get());
    if (found == sessions.end() || !found->second)
        return;
    for (const auto& [name, variable] : found->second->getInterfaces()) {
        const auto [entry, added] = scope.emplace(name, variable);
        if (!added && *entry->second->getType() != *variable->getType())
            throw orvogen::InterfaceTypeMismatchException(name, entry->second->getType(),
                                                          variable->getType());
    }
}

Parser::VariableMap SessionGuardScope::globalVariables() const {
    const auto& interfaces = m_session.getInterfaceSession()->getInterfaces();
    return Parser::VariableMap(interfaces.begin(), interfaces.end());
}

} // namespace orvogen::sfc::gen::detail
