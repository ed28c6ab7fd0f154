/*
 * Hands both arithmetic operands to a comparison node, moving the pointers so that no reference
 * count changes here.
 */
#include "orvogen/expr/model/ComparisonExpression.h"

namespace orvogen::expr::model {

ComparisonExpression::ComparisonExpression(std::shared_ptr<ArithExpression> left,
                                           std::shared_ptr<ArithExpression> right)
    : m_left(std::move(left)), m_right(std::move(right)) {}

} // namespace orvogen::expr::model
