#include "SessionGuardScope.h"

#include "orvogen/gen/session/CodegenSession.h"
#include "orvogen/gen/session/InterfaceSession.h"

namespace orvogen::sfc::gen::detail {

using orvogen::expr::model::Parser;
using orvogen::gen::session::InterfaceSession;

void SessionGuardScope::addInterfaceVariables(const std::shared_ptr<orvogen::sdf::Model>& subprogram,
                                              Parser::VariableMap& scope) const {
    const auto& sessions = m_session.getOutputInterfaceSessions();
    const auto found = sessions.find(subprogram.get());
    if (found == sessions.end() || !found->second)
        return;
    // The names already in scope are distinct, so taking them over cannot
    // throw; the subprogram's outputs then join by the session's own rule.
    InterfaceSession merged;
    for (const auto& [name, variable] : scope)
        merged.addInterface(name, variable, false);
    merged.addInterfaces(*found->second, false);
    scope = merged.getInterfaces();
}

Parser::VariableMap SessionGuardScope::globalVariables() const {
    return m_session.getInterfaceSession()->getInterfaces();
}

} // namespace orvogen::sfc::gen::detail
