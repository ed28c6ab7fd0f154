#pragma once

#include "orvogen/expr/gen/ExprVisitor.h"
#include "orvogen/expr/sim/RunSession.h"
#include "orvogen/expr/sim/session/ExprSession.h"
#include "orvoutil/gen/Generator.h"
#include "zeb/core/variant/Math.h"

#include <deque>
#include <memory>
#include <utility>

namespace orvogen::expr::sim {

// Evaluates an expression tree while a project runs. Handed to the root's
// acceptGenerator, it leaves the value of the tree at the back of the session's
// Boolean stack (a condition) or arithmetic stack (an arithmetic expression),
// and nothing else on either stack. Operands are evaluated left before right,
// both always; all arithmetic and comparison is Math's, with the left operand
// as first argument. A variable takes its value from the run, or from the model
// when the run holds none. One evaluator serves one thread.
class Simulator : public orvoutil::gen::Generator, public gen::ExprVisitor {
public:
    // `runSession` must outlive the evaluator.
    Simulator(std::shared_ptr<session::ExprSession> exprSession, const RunSession* runSession);

    void visitAddExpression(model::AddExpression& expression) override;
    void visitSubExpression(model::SubExpression& expression) override;
    void visitMultExpression(model::MultExpression& expression) override;
    void visitDivExpression(model::DivExpression& expression) override;
    void visitModExpression(model::ModExpression& expression) override;
    // A product with the integer -1, of the type Math gives it.
    void visitUnaryMinusExpression(model::UnaryMinusExpression& expression) override;
    void visitArithVariableExpression(model::ArithVariableExpression& expression) override;
    void visitAndExpression(model::AndExpression& expression) override;
    void visitOrExpression(model::OrExpression& expression) override;
    void visitNotExpression(model::NotExpression& expression) override;
    void visitBooleanVariableExpression(model::BooleanVariableExpression& expression) override;
    void visitLessExpression(model::LessExpression& expression) override;
    void visitLessEqualExpression(model::LessEqualExpression& expression) override;
    void visitGreaterExpression(model::GreaterExpression& expression) override;
    void visitGreaterEqualExpression(model::GreaterEqualExpression& expression) override;
    void visitEqualExpression(model::EqualExpression& expression) override;
    void visitInequalExpression(model::InequalExpression& expression) override;

private:
    using Arithmetic = zeb::core::variant::Variant (zeb::core::variant::Math::*)(
        const zeb::core::variant::Variant&, const zeb::core::variant::Variant&, bool*) const;
    using Relation = bool (zeb::core::variant::Math::*)(const zeb::core::variant::Variant&,
                                                        const zeb::core::variant::Variant&, bool*) const;

    void arithmetic(model::BinaryArithExpression& expression, Arithmetic operation);
    void compare(model::ComparisonExpression& expression, Relation relation);
    // Evaluates both operands and takes their values off the stack, left first.
    std::pair<zeb::core::variant::Variant, zeb::core::variant::Variant>
    booleanOperands(model::BinaryBooleanExpression& expression);
    zeb::core::variant::Variant valueOf(const std::shared_ptr<orvogen::model::Variable>& variable) const;
    static zeb::core::variant::Variant pop(std::deque<zeb::core::variant::Variant>& stack);

    const std::shared_ptr<session::ExprSession> m_exprSession;
    const RunSession* const m_runSession;
};

} // namespace orvogen::expr::sim
