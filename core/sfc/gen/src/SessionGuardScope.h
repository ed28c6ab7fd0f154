#pragma once

#include "orvogen/sfc/GuardScope.h"

namespace orvogen::gen::session {
class CodegenSession;
}

namespace orvogen::sfc::gen::detail {

// The variables of a guard during code generation: the interfaces the
// generation session collected for each subprogram, and its project-wide
// interface of global variables. An input interface is in scope so that the
// condition's C generator names it when it refuses it.
class SessionGuardScope : public GuardScope {
public:
    explicit SessionGuardScope(orvogen::gen::session::CodegenSession& session) : m_session(session) {}

    // Adds the subprogram's output interfaces, then its input interfaces of
    // other names, as InterfaceSession::addInterfaces does without
    // uniqueness: a name already in `scope` stays there once when both
    // variables have the same type; throws
    // orvogen::InterfaceTypeMismatchException when not, leaving `scope` as it was.
    void addInterfaceVariables(const std::shared_ptr<orvogen::sdf::Model>& subprogram,
                               orvogen::expr::model::Parser::VariableMap& scope) const override;
    orvogen::expr::model::Parser::VariableMap globalVariables() const override;

private:
    orvogen::gen::session::CodegenSession& m_session;
};

} // namespace orvogen::sfc::gen::detail
