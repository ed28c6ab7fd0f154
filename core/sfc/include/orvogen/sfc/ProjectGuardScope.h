#pragma once

#include "orvogen/sfc/GuardScope.h"

namespace orvogen::model {
class Project;
}

namespace orvogen::sfc {

// The variables of a guard while the project is edited or simulated: the
// project's global variables, and for each subprogram the first input
// connector (by name) of every "ZEB GmbH Output Interface" block and the
// first output connector of every "ZEB GmbH Input Interface" block, under the
// block's name. Blocks of one subprogram that share a name and a type make one
// variable, and an output takes the name before an input; across the
// subprograms of a transition every name must be new.
class ProjectGuardScope : public GuardScope {
public:
    explicit ProjectGuardScope(const orvogen::model::Project& project) : m_project(project) {}

    // Throws orvogen::InterfaceTypeMismatchException for blocks of one
    // subprogram that share a name but not a type, and
    // orvogen::InterfaceNotUniqueException for a name `scope` holds already.
    void addInterfaceVariables(const std::shared_ptr<orvogen::sdf::Model>& subprogram,
                               orvogen::expr::model::Parser::VariableMap& scope) const override;
    orvogen::expr::model::Parser::VariableMap globalVariables() const override;

private:
    const orvogen::model::Project& m_project;
};

} // namespace orvogen::sfc
