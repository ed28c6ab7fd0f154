/*
 * Hands an expression to a CTranslator and appends the C text it returns to the generator's
 * buffer. The visit methods differ only in their parameter type and all go through write, which
 * makes a new translator for each call. The translator walks the operands itself, so these visits
 * do not recurse. The support set and the math library flag belong to the generator and collect
 * what the translated texts need.
 */
#include "orvogen/expr/gen/CGenerator.h"

#include "CTranslator.h"
#include "orvogen/expr/model/ArithExpression.h"
#include "orvogen/expr/model/BooleanExpression.h"
#include "orvogen/expr/model/ComparisonExpression.h"

namespace orvogen::expr::gen {

CGenerator::CGenerator(std::shared_ptr<orvogen::gen::session::CodegenSession> session)
    : m_session(std::move(session)) {}

// Every visit writes the whole expression below the node it is given: the
// node handed to this generator is the root.
template <class Expression> void CGenerator::write(Expression& expression) {
    // The translator holds both members by reference and only ever adds to them, so expressions
    // written one after another share one record of needs. The session must not be null here.
    detail::CTranslator translator(*m_session, m_support, m_usesMathLibrary);
    buffer() << translator.text(expression);
}

void CGenerator::visitAddExpression(model::AddExpression& expression) {
    write(expression);
}

void CGenerator::visitSubExpression(model::SubExpression& expression) {
    write(expression);
}

void CGenerator::visitMultExpression(model::MultExpression& expression) {
    write(expression);
}

// An integer quotient as the root throws, because a divisor of 0 is guarded only within a
// comparison: for integers, a / b alone is refused while a / b > 1 is written.
void CGenerator::visitDivExpression(model::DivExpression& expression) {
    write(expression);
}

void CGenerator::visitModExpression(model::ModExpression& expression) {
    write(expression);
}

void CGenerator::visitUnaryMinusExpression(model::UnaryMinusExpression& expression) {
    write(expression);
}

void CGenerator::visitArithVariableExpression(model::ArithVariableExpression& expression) {
    write(expression);
}

void CGenerator::visitAndExpression(model::AndExpression& expression) {
    write(expression);
}

void CGenerator::visitOrExpression(model::OrExpression& expression) {
    write(expression);
}

void CGenerator::visitNotExpression(model::NotExpression& expression) {
    write(expression);
}

void CGenerator::visitBooleanVariableExpression(model::BooleanVariableExpression& expression) {
    write(expression);
}

void CGenerator::visitLessExpression(model::LessExpression& expression) {
    write(expression);
}

void CGenerator::visitLessEqualExpression(model::LessEqualExpression& expression) {
    write(expression);
}

void CGenerator::visitGreaterExpression(model::GreaterExpression& expression) {
    write(expression);
}

void CGenerator::visitGreaterEqualExpression(model::GreaterEqualExpression& expression) {
    write(expression);
}

void CGenerator::visitEqualExpression(model::EqualExpression& expression) {
    write(expression);
}

void CGenerator::visitInequalExpression(model::InequalExpression& expression) {
    write(expression);
}

} // namespace orvogen::expr::gen
