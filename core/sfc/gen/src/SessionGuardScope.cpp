#include "SessionGuardScope.h"

#include "orvogen/gen/session/CodegenSession.h"
#include "orvogen/gen/session/InterfaceSession.h"

namespace orvogen::sfc::gen::detail {

using orvogen::expr::model::Parser;
using orvogen::gen::session::InterfaceSession;

namespace {

const InterfaceSession* sessionOf(const orvogen::gen::session::InterfaceSessionMap& sessions,
                                  const orvogen::sdf::Model* subprogram) {
    const auto found = sessions.find(subprogram);
    return found == sessions.end() ? nullptr : found->second.get();
}

} // namespace

void SessionGuardScope::addInterfaceVariables(const std::shared_ptr<orvogen::sdf::Model>& subprogram,
                                              Parser::VariableMap& scope) const {
    const InterfaceSession* outputs = sessionOf(m_session.getOutputInterfaceSessions(), subprogram.get());
    const InterfaceSession* inputs = sessionOf(m_session.getInputInterfaceSessions(), subprogram.get());
    if (!outputs && !inputs)
        return;
    // The names already in scope are distinct, so taking them over cannot
    // throw; the subprogram's interfaces then join by the session's own rule.
    InterfaceSession merged;
    for (const auto& [name, variable] : scope)
        merged.addInterface(name, variable, false);
    if (outputs)
        merged.addInterfaces(*outputs, false);
    if (inputs)
        for (const auto& [name, variable] : *inputs)
            if (!outputs || !outputs->findInterface(name))
                merged.addInterface(name, variable, false);
    scope = merged.getInterfaces();
}

Parser::VariableMap SessionGuardScope::globalVariables() const {
    return m_session.getInterfaceSession()->getInterfaces();
}

} // namespace orvogen::sfc::gen::detail
