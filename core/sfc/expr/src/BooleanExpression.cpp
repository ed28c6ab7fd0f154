/*
 * Moves operands or a variable into Boolean nodes, whose const members then stay fixed for the
 * node's lifetime.
 */
#include "orvogen/expr/model/BooleanExpression.h"

#include "orvogen/model/Variable.h"

namespace orvogen::expr::model {

BooleanExpression::~BooleanExpression() = default;

// Both operands must be truth values themselves; a comparison qualifies because
// ComparisonExpression derives from BooleanExpression.
BinaryBooleanExpression::BinaryBooleanExpression(std::shared_ptr<BooleanExpression> left,
                                                 std::shared_ptr<BooleanExpression> right)
    : m_left(std::move(left)), m_right(std::move(right)) {}

UnaryBooleanExpression::UnaryBooleanExpression(std::shared_ptr<BooleanExpression> operand)
    : m_operand(std::move(operand)) {}

BooleanLeaf::BooleanLeaf(std::shared_ptr<orvogen::model::Variable> variable)
    : m_variable(std::move(variable)) {}

} // namespace orvogen::expr::model
