#pragma once

#include "orvogen/expr/model/ConcreteExpression.h"
#include "orvoutil/gen/Generatable.h"
#include "util/SharedForThisEnabled.h"

#include <memory>

namespace orvogen::model {
class Variable;
}

namespace orvogen::expr::model {

// An expression that stands for a truth value; a transition condition is one.
// Trees never change once built, have no back links and may share subtrees.
class BooleanExpression : public util::SharedForThisEnabled<BooleanExpression>,
                          public orvoutil::gen::Generatable {
public:
    BooleanExpression(const BooleanExpression&) = delete;
    BooleanExpression& operator=(const BooleanExpression&) = delete;
    ~BooleanExpression() override;

    // Whether the operator binds at least as tightly as a conjunction.
    virtual bool hasHighPrecedence() const = 0;
    // Whether the node, written as an operand of another, may need parentheses.
    virtual bool needsParentheses() const = 0;

protected:
    BooleanExpression() = default;
};

class BinaryBooleanExpression : public BooleanExpression {
public:
    std::shared_ptr<BooleanExpression> getLeft() const { return m_left; }
    std::shared_ptr<BooleanExpression> getRight() const { return m_right; }

protected:
    BinaryBooleanExpression(std::shared_ptr<BooleanExpression> left,
                            std::shared_ptr<BooleanExpression> right);

private:
    const std::shared_ptr<BooleanExpression> m_left;
    const std::shared_ptr<BooleanExpression> m_right;
};

class UnaryBooleanExpression : public BooleanExpression {
public:
    std::shared_ptr<BooleanExpression> getOperand() const { return m_operand; }

protected:
    explicit UnaryBooleanExpression(std::shared_ptr<BooleanExpression> operand);

private:
    const std::shared_ptr<BooleanExpression> m_operand;
};

// A leaf: the current value of a "bool" variable, read when the tree is
// evaluated or generated.
class BooleanLeaf : public BooleanExpression {
public:
    std::shared_ptr<orvogen::model::Variable> getVariable() const { return m_variable; }

protected:
    explicit BooleanLeaf(std::shared_ptr<orvogen::model::Variable> variable);

private:
    const std::shared_ptr<orvogen::model::Variable> m_variable;
};

// left && right
class AndExpression final : public ConcreteExpression<AndExpression, BinaryBooleanExpression,
                                                      &gen::ExprVisitor::visitAndExpression, true, true> {
    friend ConcreteExpression;
    using ConcreteExpression::ConcreteExpression;
};

// left || right
class OrExpression final : public ConcreteExpression<OrExpression, BinaryBooleanExpression,
                                                     &gen::ExprVisitor::visitOrExpression, false, true> {
    friend ConcreteExpression;
    using ConcreteExpression::ConcreteExpression;
};

// ! operand
class NotExpression final : public ConcreteExpression<NotExpression, UnaryBooleanExpression,
                                                      &gen::ExprVisitor::visitNotExpression, false, true> {
    friend ConcreteExpression;
    using ConcreteExpression::ConcreteExpression;
};

// A "bool" variable, or one of the constants true and false.
class BooleanVariableExpression final
    : public ConcreteExpression<BooleanVariableExpression, BooleanLeaf,
                                &gen::ExprVisitor::visitBooleanVariableExpression, true, true> {
    friend ConcreteExpression;
    using ConcreteExpression::ConcreteExpression;
};

} // namespace orvogen::expr::model
