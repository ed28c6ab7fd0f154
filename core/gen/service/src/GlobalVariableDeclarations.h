#pragma once

// What the global header and source both say of each global variable.

#include <memory>
#include <string>
#include <vector>

namespace orvogen::model {
class Variable;
}

namespace orvogen::gen {

namespace session {
class CodegenSession;
}

struct GlobalVariableDeclaration {
    std::string name;  // the variable's name in the project
    std::string cType; // through the current tool chain
    std::string cName; // the prefix and the port's identifier
    std::shared_ptr<orvogen::model::Variable> variable;
};

// The variables of the session's project-wide interface in name order.
// Throws util::Exception for a variable without port, orvogen::TypeNotMapped
// for a data type the tool chain does not map.
std::vector<GlobalVariableDeclaration> globalVariableDeclarations(session::CodegenSession& session);

// The comment line that opens both files.
inline const char* const globalVariablesComment = "/* Global variables */";

} // namespace orvogen::gen
