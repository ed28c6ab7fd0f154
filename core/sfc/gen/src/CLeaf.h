#pragma once

#include "zeb/core/variant/Type.h"

#include <memory>
#include <string>

namespace orvogen::model {
class Variable;
}

namespace orvogen::gen::session {
class CodegenSession;
}

namespace orvogen::expr::gen::detail {

class CTypeNames;

// A variable of an expression as C: the prefixed name of the port or global
// variable through which the generated program keeps it, or, for a constant
// or any other variable, its current value. `type` is the type of the value
// the evaluator reads for it.
struct CLeaf {
    std::string text;
    zeb::core::variant::Type type;
};

// Throws util::Exception, naming the reason, for a variable generated code
// cannot read: an input interface, a state variable, an output interface or
// global variable without port, an output interface whose port holds several
// values, a value C cannot hold.
CLeaf cLeafOf(const std::shared_ptr<orvogen::model::Variable>& variable,
              const orvogen::gen::session::CodegenSession& session, CTypeNames& typeNames);

} // namespace orvogen::expr::gen::detail
