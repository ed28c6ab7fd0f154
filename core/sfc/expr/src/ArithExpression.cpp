/*
 * Stores the operands and variables of arithmetic nodes, whose concrete classes are built through
 * create.
 */
#include "orvogen/expr/model/ArithExpression.h"

#include "orvogen/model/Variable.h"

namespace orvogen::expr::model {

// Releasing a root releases its operands in turn; a subtree that another tree shares stays alive.
ArithExpression::~ArithExpression() = default;

BinaryArithExpression::BinaryArithExpression(std::shared_ptr<ArithExpression> left,
                                             std::shared_ptr<ArithExpression> right)
    : m_left(std::move(left)), m_right(std::move(right)) {}

UnaryArithExpression::UnaryArithExpression(std::shared_ptr<ArithExpression> operand)
    : m_operand(std::move(operand)) {}

ArithLeaf::ArithLeaf(std::shared_ptr<orvogen::model::Variable> variable) : m_variable(std::move(variable)) {}

} // namespace orvogen::expr::model
