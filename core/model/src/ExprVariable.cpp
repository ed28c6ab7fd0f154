/*
 * Makes expression variables that take their initial type from their variable type, are read-only
 * and refuse any choice of type.
 */
#include "orvogen/expr/model/Variable.h"

namespace orvogen::expr::model {

std::shared_ptr<Variable>
Variable::create(const std::shared_ptr<orvogen::model::VariableType>& variableType) {
    return std::shared_ptr<Variable>(new Variable(variableType));
}

// variableType is dereferenced while the base is built, so it must not be null.
Variable::Variable(const std::shared_ptr<orvogen::model::VariableType>& variableType)
    : orvogen::model::Variable(variableType, variableType->getType(),
                               orvogen::model::VariableType::ReadOnly) {}

Variable::~Variable() = default;

bool Variable::canSelectType() const {
    return false;
}

} // namespace orvogen::expr::model
