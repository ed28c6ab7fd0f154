#pragma once

#include "orvogen/expr/gen/CSupport.h"
#include "orvogen/expr/gen/ExprVisitor.h"
#include "orvoutil/gen/TextGenerator.h"

#include <memory>

namespace orvogen::gen::session {
class CodegenSession;
}

namespace orvogen::expr::gen {

// Writes the C text of an expression, a transition condition mostly, into its
// buffer as one line: the expression's root takes the generator and the text
// is read with generatedText. Variables become the names of the ports and
// global variables of the generated program (with the generation's prefix),
// constants their values.
//
// The text computes what the simulation's evaluator computes for the same
// values: it works in the type that Math gives each operation, wraps integers
// as Math does, compares numbers by their exact values, and makes a
// comparison that reads an integer quotient or remainder by zero false (true
// for "!="), as the evaluator's empty result does. Where that needs more than
// C's operators, the text calls the functions listed by getSupport, and
// fmod/fmodf of <math.h> where usesMathLibrary says so; the file holding the
// text provides them (writeCSupport).
//
// A condition that cannot be written throws util::Exception naming the reason:
// an input interface, a state variable, an output interface or global variable
// without port, a constant C cannot hold, or a type the tool chain does not map.
class CGenerator : public orvoutil::gen::TextGenerator, public ExprVisitor {
public:
    explicit CGenerator(std::shared_ptr<orvogen::gen::session::CodegenSession> session);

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

    // The support functions that the text written so far calls.
    const CSupportSet& getSupport() const { return m_support; }
    // Whether the text calls fmod or fmodf.
    bool usesMathLibrary() const { return m_usesMathLibrary; }

private:
    template <class Expression> void write(Expression& expression);

    std::shared_ptr<orvogen::gen::session::CodegenSession> m_session;
    CSupportSet m_support;
    bool m_usesMathLibrary = false;
};

} // namespace orvogen::expr::gen
