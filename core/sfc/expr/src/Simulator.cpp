/*
 * Computes the value of an expression tree by walking it as a visitor, operands first. Operands
 * and results pass through two stacks of the expression session, one for numbers and one for truth
 * values: a leaf pushes its value, and an operator pops its operands and pushes one result.
 * Comparisons link the two, taking numbers and leaving a truth value. After a walk the result is
 * at the back of the stack for its kind, where the caller picks it up.
 */
#include "orvogen/expr/sim/Simulator.h"

#include "orvogen/expr/model/ArithExpression.h"
#include "orvogen/expr/model/BooleanExpression.h"
#include "orvogen/expr/model/ComparisonExpression.h"
#include "orvogen/model/Variable.h"

namespace orvogen::expr::sim {

using zeb::core::variant::Math;
using zeb::core::variant::Variant;

// The run session is a plain pointer that this class doesn't own. It must not be null and must
// outlive the simulator, as every leaf is read through it.
Simulator::Simulator(std::shared_ptr<session::ExprSession> exprSession, const RunSession* runSession)
    : m_exprSession(std::move(exprSession)), m_runSession(runSession) {}

void Simulator::visitAddExpression(model::AddExpression& expression) {
    arithmetic(expression, &Math::addition);
}

void Simulator::visitSubExpression(model::SubExpression& expression) {
    arithmetic(expression, &Math::subtraction);
}

void Simulator::visitMultExpression(model::MultExpression& expression) {
    arithmetic(expression, &Math::multiplication);
}

void Simulator::visitDivExpression(model::DivExpression& expression) {
    arithmetic(expression, &Math::division);
}

void Simulator::visitModExpression(model::ModExpression& expression) {
    arithmetic(expression, &Math::modulo);
}

void Simulator::visitUnaryMinusExpression(model::UnaryMinusExpression& expression) {
    expression.getOperand()->acceptGenerator(*this);
    const Variant operand = pop(m_exprSession->arithStack());
    // Negation is a multiplication by an int32, so the result type follows the library's rules for
    // mixed operands: an int8 of -1 becomes an int32 of 1.
    m_exprSession->arithStack().push_back(Math::singleton().multiplication(Variant::fromInt32(-1), operand));
}

void Simulator::visitArithVariableExpression(model::ArithVariableExpression& expression) {
    m_exprSession->arithStack().push_back(valueOf(expression.getVariable()));
}

void Simulator::visitAndExpression(model::AndExpression& expression) {
    const auto [left, right] = booleanOperands(expression);
    // Both operands have been evaluated and popped by now, so the short circuit of && only skips a
    // conversion, never the reading of a variable.
    m_exprSession->boolStack().push_back(Variant::fromBool(left.toBool() && right.toBool()));
}

void Simulator::visitOrExpression(model::OrExpression& expression) {
    const auto [left, right] = booleanOperands(expression);
    m_exprSession->boolStack().push_back(Variant::fromBool(left.toBool() || right.toBool()));
}

void Simulator::visitNotExpression(model::NotExpression& expression) {
    expression.getOperand()->acceptGenerator(*this);
    const Variant operand = pop(m_exprSession->boolStack());
    m_exprSession->boolStack().push_back(Variant::fromBool(!operand.toBool()));
}

void Simulator::visitBooleanVariableExpression(model::BooleanVariableExpression& expression) {
    m_exprSession->boolStack().push_back(valueOf(expression.getVariable()));
}

void Simulator::visitLessExpression(model::LessExpression& expression) {
    compare(expression, &Math::isLess);
}

void Simulator::visitLessEqualExpression(model::LessEqualExpression& expression) {
    compare(expression, &Math::isLessEqual);
}

void Simulator::visitGreaterExpression(model::GreaterExpression& expression) {
    compare(expression, &Math::isGreater);
}

void Simulator::visitGreaterEqualExpression(model::GreaterEqualExpression& expression) {
    compare(expression, &Math::isGreaterEqual);
}

void Simulator::visitEqualExpression(model::EqualExpression& expression) {
    compare(expression, &Math::isEqual);
}

void Simulator::visitInequalExpression(model::InequalExpression& expression) {
    compare(expression, &Math::isNotEqual);
}

// The left operand is pushed first, so the right one lies on top and has to be popped first. For
// "i - u8" with 7 and 200 the stack ends in 7, 200; the pops give right = 200 and left = 7, and
// -193 is pushed. Swapped pops would go unnoticed in a sum but not in a difference, quotient or
// remainder.
void Simulator::arithmetic(model::BinaryArithExpression& expression, Arithmetic operation) {
    expression.getLeft()->acceptGenerator(*this);
    expression.getRight()->acceptGenerator(*this);
    const Variant right = pop(m_exprSession->arithStack());
    const Variant left = pop(m_exprSession->arithStack());
    m_exprSession->arithStack().push_back((Math::singleton().*operation)(left, right, nullptr));
}

// Pops in the same order as arithmetic(), but the result goes to the other stack, so the number
// stack is left as it was before the comparison.
void Simulator::compare(model::ComparisonExpression& expression, Relation relation) {
    expression.getLeft()->acceptGenerator(*this);
    expression.getRight()->acceptGenerator(*this);
    const Variant right = pop(m_exprSession->arithStack());
    const Variant left = pop(m_exprSession->arithStack());
    m_exprSession->boolStack().push_back(
        Variant::fromBool((Math::singleton().*relation)(left, right, nullptr)));
}

std::pair<Variant, Variant> Simulator::booleanOperands(model::BinaryBooleanExpression& expression) {
    expression.getLeft()->acceptGenerator(*this);
    expression.getRight()->acceptGenerator(*this);
    Variant right = pop(m_exprSession->boolStack());
    Variant left = pop(m_exprSession->boolStack());
    return {std::move(left), std::move(right)};
}

// The value held by the run wins; the variable's own value counts only when the run answers false.
Variant Simulator::valueOf(const std::shared_ptr<orvogen::model::Variable>& variable) const {
    Variant value;
    if (m_runSession->read(variable, value))
        return value;
    return variable->read();
}

// The stack must not be empty. The value is copied out first because pop_back() ends the element
// that back() refers to.
Variant Simulator::pop(std::deque<Variant>& stack) {
    Variant value = stack.back();
    stack.pop_back();
    return value;
}

} // namespace orvogen::expr::sim
