#pragma once

#include "orvoutil/gen/Generator.h"

namespace orvogen::expr::model {
class ArithExpression;
class BinaryArithExpression;
class AddExpression;
class SubExpression;
class MultExpression;
class DivExpression;
class ModExpression;
class UnaryMinusExpression;
class ArithVariableExpression;
class BooleanExpression;
class BinaryBooleanExpression;
class AndExpression;
class OrExpression;
class NotExpression;
class BooleanVariableExpression;
class ComparisonExpression;
class LessExpression;
class LessEqualExpression;
class GreaterExpression;
class GreaterEqualExpression;
class EqualExpression;
class InequalExpression;
} // namespace orvogen::expr::model

namespace orvogen::expr::gen {

// The visitor over expression trees: one operation per expression class. A
// node's acceptGenerator calls the operation of its own class only; each
// operation decides whether and in which order to visit the operands. The
// operations of the abstract classes are never called by a node and do
// nothing.
class ExprVisitor {
public:
    ExprVisitor() = default;
    ExprVisitor(const ExprVisitor&) = default;
    ExprVisitor& operator=(const ExprVisitor&) = default;
    virtual ~ExprVisitor() = default;

    virtual void visitArithExpression(model::ArithExpression& /*expression*/) {}
    virtual void visitBinaryArithExpression(model::BinaryArithExpression& /*expression*/) {}
    virtual void visitAddExpression(model::AddExpression& expression) = 0;
    virtual void visitSubExpression(model::SubExpression& expression) = 0;
    virtual void visitMultExpression(model::MultExpression& expression) = 0;
    virtual void visitDivExpression(model::DivExpression& expression) = 0;
    virtual void visitModExpression(model::ModExpression& expression) = 0;
    virtual void visitUnaryMinusExpression(model::UnaryMinusExpression& expression) = 0;
    virtual void visitArithVariableExpression(model::ArithVariableExpression& expression) = 0;
    virtual void visitBooleanExpression(model::BooleanExpression& /*expression*/) {}
    virtual void visitBinaryBooleanExpression(model::BinaryBooleanExpression& /*expression*/) {}
    virtual void visitAndExpression(model::AndExpression& expression) = 0;
    virtual void visitOrExpression(model::OrExpression& expression) = 0;
    virtual void visitNotExpression(model::NotExpression& expression) = 0;
    virtual void visitBooleanVariableExpression(model::BooleanVariableExpression& expression) = 0;
    virtual void visitComparisonExpression(model::ComparisonExpression& /*expression*/) {}
    virtual void visitLessExpression(model::LessExpression& expression) = 0;
    virtual void visitLessEqualExpression(model::LessEqualExpression& expression) = 0;
    virtual void visitGreaterExpression(model::GreaterExpression& expression) = 0;
    virtual void visitGreaterEqualExpression(model::GreaterEqualExpression& expression) = 0;
    virtual void visitEqualExpression(model::EqualExpression& expression) = 0;
    virtual void visitInequalExpression(model::InequalExpression& expression) = 0;
};

// The expression visitor that `generator` also is; throws NoExprVisitor when
// it is none.
ExprVisitor& exprVisitor(orvoutil::gen::Generator& generator);

} // namespace orvogen::expr::gen
