#pragma once

#include "orvogen/expr/model/ConcreteExpression.h"
#include "orvoutil/gen/Generatable.h"
#include "util/SharedForThisEnabled.h"

#include <memory>

namespace orvogen::model {
class Variable;
}

namespace orvogen::expr::model {

// An expression that stands for a number. Trees never change once built, have
// no back links and may share subtrees.
class ArithExpression : public util::SharedForThisEnabled<ArithExpression>,
                        public orvoutil::gen::Generatable {
public:
    ArithExpression(const ArithExpression&) = delete;
    ArithExpression& operator=(const ArithExpression&) = delete;
    ~ArithExpression() override;

    // Whether the operator binds at least as tightly as multiplication.
    virtual bool hasHighPrecedence() const = 0;
    // Whether the node, written as an operand of another, may need parentheses.
    virtual bool needsParentheses() const = 0;

protected:
    ArithExpression() = default;
};

class BinaryArithExpression : public ArithExpression {
public:
    std::shared_ptr<ArithExpression> getLeft() const { return m_left; }
    std::shared_ptr<ArithExpression> getRight() const { return m_right; }

protected:
    BinaryArithExpression(std::shared_ptr<ArithExpression> left, std::shared_ptr<ArithExpression> right);

private:
    const std::shared_ptr<ArithExpression> m_left;
    const std::shared_ptr<ArithExpression> m_right;
};

class UnaryArithExpression : public ArithExpression {
public:
    std::shared_ptr<ArithExpression> getOperand() const { return m_operand; }

protected:
    explicit UnaryArithExpression(std::shared_ptr<ArithExpression> operand);

private:
    const std::shared_ptr<ArithExpression> m_operand;
};

// A leaf: the current value of a numeric variable, read when the tree is
// evaluated or generated.
class ArithLeaf : public ArithExpression {
public:
    std::shared_ptr<orvogen::model::Variable> getVariable() const { return m_variable; }

protected:
    explicit ArithLeaf(std::shared_ptr<orvogen::model::Variable> variable);

private:
    const std::shared_ptr<orvogen::model::Variable> m_variable;
};

// left + right
class AddExpression final : public ConcreteExpression<AddExpression, BinaryArithExpression,
                                                      &gen::ExprVisitor::visitAddExpression, false, true> {
    friend ConcreteExpression;
    using ConcreteExpression::ConcreteExpression;
};

// left - right
class SubExpression final : public ConcreteExpression<SubExpression, BinaryArithExpression,
                                                      &gen::ExprVisitor::visitSubExpression, false, true> {
    friend ConcreteExpression;
    using ConcreteExpression::ConcreteExpression;
};

// left * right
class MultExpression final : public ConcreteExpression<MultExpression, BinaryArithExpression,
                                                       &gen::ExprVisitor::visitMultExpression, true, true> {
    friend ConcreteExpression;
    using ConcreteExpression::ConcreteExpression;
};

// left / right
class DivExpression final : public ConcreteExpression<DivExpression, BinaryArithExpression,
                                                      &gen::ExprVisitor::visitDivExpression, true, true> {
    friend ConcreteExpression;
    using ConcreteExpression::ConcreteExpression;
};

// left % right
class ModExpression final : public ConcreteExpression<ModExpression, BinaryArithExpression,
                                                      &gen::ExprVisitor::visitModExpression, true, true> {
    friend ConcreteExpression;
    using ConcreteExpression::ConcreteExpression;
};

// - operand
class UnaryMinusExpression final
    : public ConcreteExpression<UnaryMinusExpression, UnaryArithExpression,
                                &gen::ExprVisitor::visitUnaryMinusExpression, false, true> {
    friend ConcreteExpression;
    using ConcreteExpression::ConcreteExpression;
};

// A variable of a numeric type, or a numeric constant.
class ArithVariableExpression final
    : public ConcreteExpression<ArithVariableExpression, ArithLeaf,
                                &gen::ExprVisitor::visitArithVariableExpression, true, false> {
    friend ConcreteExpression;
    using ConcreteExpression::ConcreteExpression;
};

} // namespace orvogen::expr::model
