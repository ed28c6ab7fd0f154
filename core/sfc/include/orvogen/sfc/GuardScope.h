#pragma once

#include "orvogen/expr/model/Parser.h"

#include <memory>

namespace orvogen::sdf {
class Model;
}

namespace orvogen::sfc {

// Where the guard of a transition finds the variables it may name: the
// interfaces of the subprograms of the steps it leaves, and the global
// variables. Code generation answers from its session; editing and simulation
// from the project (ProjectGuardScope).
class GuardScope {
public:
    GuardScope() = default;
    GuardScope(const GuardScope&) = delete;
    GuardScope& operator=(const GuardScope&) = delete;
    virtual ~GuardScope() = default;

    // Adds the interface variables of one subprogram to `scope`; throws the
    // interface exceptions of the core library when names clash.
    virtual void addInterfaceVariables(const std::shared_ptr<orvogen::sdf::Model>& subprogram,
                                       orvogen::expr::model::Parser::VariableMap& scope) const = 0;
    virtual orvogen::expr::model::Parser::VariableMap globalVariables() const = 0;
};

} // namespace orvogen::sfc
