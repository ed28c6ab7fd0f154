/*
 * Compares two arithmetic subtrees to give a truth value, which makes it the node where a Boolean
 * tree passes over into arithmetic ones. The shared base holds both operands; the six final
 * classes differ in their type and in the visit operation that acceptGenerator calls, so a visitor
 * learns the relation from the method it lands in. In "a + 1 < b", a LessExpression holds an
 * AddExpression on the left and a variable leaf on the right. All six answer false to both
 * precedence questions.
 */
#pragma once

#include "orvogen/expr/model/ArithExpression.h"
#include "orvogen/expr/model/BooleanExpression.h"

#include <memory>

namespace orvogen::expr::model {

// A truth value from comparing two numbers; comparisons do not chain.
class ComparisonExpression : public BooleanExpression {
public:
    // The caller gets shared ownership, so a subtree kept this way outlives the node.
    std::shared_ptr<ArithExpression> getLeft() const { return m_left; }
    std::shared_ptr<ArithExpression> getRight() const { return m_right; }

protected:
    ComparisonExpression(std::shared_ptr<ArithExpression> left, std::shared_ptr<ArithExpression> right);

private:
    const std::shared_ptr<ArithExpression> m_left;
    const std::shared_ptr<ArithExpression> m_right;
};

// left < right
class LessExpression final : public ConcreteExpression<LessExpression, ComparisonExpression,
                                                       &gen::ExprVisitor::visitLessExpression, false, false> {
    // The constructor is inherited as protected, and create in the base template calls it, so the
    // base needs this friendship; the same holds for the five classes below.
    friend ConcreteExpression;
    using ConcreteExpression::ConcreteExpression;
};

// left <= right
class LessEqualExpression final
    : public ConcreteExpression<LessEqualExpression, ComparisonExpression,
                                &gen::ExprVisitor::visitLessEqualExpression, false, false> {
    friend ConcreteExpression;
    using ConcreteExpression::ConcreteExpression;
};

// left > right
class GreaterExpression final
    : public ConcreteExpression<GreaterExpression, ComparisonExpression,
                                &gen::ExprVisitor::visitGreaterExpression, false, false> {
    friend ConcreteExpression;
    using ConcreteExpression::ConcreteExpression;
};

// left >= right
class GreaterEqualExpression final
    : public ConcreteExpression<GreaterEqualExpression, ComparisonExpression,
                                &gen::ExprVisitor::visitGreaterEqualExpression, false, false> {
    friend ConcreteExpression;
    using ConcreteExpression::ConcreteExpression;
};

// left == right
class EqualExpression final
    : public ConcreteExpression<EqualExpression, ComparisonExpression,
                                &gen::ExprVisitor::visitEqualExpression, false, false> {
    friend ConcreteExpression;
    using ConcreteExpression::ConcreteExpression;
};

// left != right
class InequalExpression final
    : public ConcreteExpression<InequalExpression, ComparisonExpression,
                                &gen::ExprVisitor::visitInequalExpression, false, false> {
    friend ConcreteExpression;
    using ConcreteExpression::ConcreteExpression;
};

} // namespace orvogen::expr::model
