#pragma once

#include "CTypeNames.h"
#include "orvogen/expr/gen/CSupport.h"
#include "orvogen/expr/gen/ExprVisitor.h"
#include "orvoutil/gen/Generator.h"
#include "zeb/core/variant/Type.h"

#include <string>
#include <vector>

namespace orvogen::gen::session {
class CodegenSession;
}

namespace orvogen::expr::gen::detail {

// Writes one expression tree as C, bottom up: every arithmetic node becomes a
// term of the type Math gives it, so each operation can be written the way
// that computes Math's result (see CGenerator).
class CTranslator : public orvoutil::gen::Generator, public ExprVisitor {
public:
    // Records the support functions and the math library the text needs.
    CTranslator(const orvogen::gen::session::CodegenSession& session, CSupportSet& support,
                bool& usesMathLibrary);

    std::string text(model::BooleanExpression& expression);
    // Throws util::Exception when the expression holds an integer division or
    // remainder: only a comparison can stand for the evaluator's empty result.
    std::string text(model::ArithExpression& expression);

    void visitAddExpression(model::AddExpression& expression) override;
    void visitSubExpression(model::SubExpression& expression) override;
    void visitMultExpression(model::MultExpression& expression) override;
    void visitDivExpression(model::DivExpression& expression) override;
    void visitModExpression(model::ModExpression& expression) override;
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
    enum class Operation { add, subtract, multiply, divide, remainder };
    enum class Relation { less, lessEqual, greater, greaterEqual, equal, unequal };

    // An arithmetic expression in C.
    struct Term {
        std::string text;
        // The type of its value: its C type is the tool chain's C type of it.
        zeb::core::variant::Type type;
        // Written as an infix or prefix operation, which another operation
        // may have to put in parentheses; otherwise a name, constant, cast or call.
        bool infix = false;
        // The integer divisors inside it, each of which must not be 0 for the
        // value to exist; inner ones first, so each can be computed safely.
        std::vector<std::string> divisors;
    };

    // A condition in C; `enclosed` when the whole text is in parentheses.
    struct Condition {
        std::string text;
        bool enclosed = false;
    };

    Term term(model::ArithExpression& expression);
    Condition condition(model::BooleanExpression& expression);

    void binary(model::BinaryArithExpression& expression, Operation operation);
    Term realOperation(model::BinaryArithExpression& expression, Operation operation, const Term& left,
                       const Term& right, zeb::core::variant::Type type);
    Term integerOperation(Operation operation, const Term& left, const Term& right,
                          zeb::core::variant::Type type);
    // The operand of an operation of the real type `type`: a 64-bit integer
    // goes to double first, as Math converts it.
    std::string realOperand(const Term& operand, zeb::core::variant::Type type, bool parenthesize);
    std::string cast(zeb::core::variant::Type type, const Term& operand);

    void compare(model::ComparisonExpression& expression, Relation relation);
    // The comparison of two values that exist, by their exact values.
    std::string exactComparison(const Term& left, const Term& right, Relation relation);
    std::string orderComparison(CSupport support, const std::string& integer, const std::string& other,
                                bool integerLeft, Relation relation);
    // What the comparison gives when an operand may have no value.
    static std::string withRefusals(const std::string& test, const Term& left, const Term& right,
                                    Relation relation);

    void logical(model::BinaryBooleanExpression& expression, const char* symbol, bool disjunction);

    const orvogen::gen::session::CodegenSession& m_session;
    CSupportSet& m_support;
    bool& m_usesMathLibrary;
    CTypeNames m_typeNames;
    std::vector<Term> m_terms;
    std::vector<Condition> m_conditions;
};

} // namespace orvogen::expr::gen::detail
