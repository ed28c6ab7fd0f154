#pragma once

#include "zeb/core/variant/Variant.h"

#include <memory>

namespace orvogen::model {
class Variable;
}

namespace orvogen::expr::sim {

// A running project's values as the expression evaluator reads them: the
// project's execution session serves global variables and the variables of
// running dataflow programs.
class RunSession {
public:
    RunSession() = default;
    RunSession(const RunSession&) = delete;
    RunSession& operator=(const RunSession&) = delete;
    virtual ~RunSession() = default;

    // Fills `value` with the run's current value of the variable and answers
    // true; false, leaving `value` alone, when the run holds none for it.
    virtual bool read(const std::shared_ptr<orvogen::model::Variable>& variable,
                      zeb::core::variant::Variant& value) const = 0;
};

} // namespace orvogen::expr::sim
