/*
 * Tests the expression classes directly, with trees built by their create functions instead of the
 * parser. It checks which visit operation a node calls, its fixed answers on precedence and
 * parentheses, the refusal of a generator that is no expression visitor, and how operands and
 * variables are shared. Two leaves, a number x and a truth value b, serve as operands throughout,
 * and a Recorder notes the visits it receives.
 */
#include "ExprTestSupport.h"
#include "orvogen/Exceptions.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace orvogen::expr::model;
using orvogen::expr::gen::ExprVisitor;

// Records the visit operations called, the abstract classes' included.
class Recorder : public orvoutil::gen::Generator, public ExprVisitor {
public:
    // Names in the order of the calls. No operation below walks into operands, so any extra entry
    // must come from the expression class itself.
    std::vector<std::string> calls;

    // The operations of the abstract classes are recorded too, so that a class which visits as its
    // base class, or as both, shows up with a wrong or an additional name.
    void visitArithExpression(ArithExpression&) override { calls.push_back("Arith"); }
    void visitBinaryArithExpression(BinaryArithExpression&) override { calls.push_back("BinaryArith"); }
    void visitAddExpression(AddExpression&) override { calls.push_back("Add"); }
    void visitSubExpression(SubExpression&) override { calls.push_back("Sub"); }
    void visitMultExpression(MultExpression&) override { calls.push_back("Mult"); }
    void visitDivExpression(DivExpression&) override { calls.push_back("Div"); }
    void visitModExpression(ModExpression&) override { calls.push_back("Mod"); }
    void visitUnaryMinusExpression(UnaryMinusExpression&) override { calls.push_back("UnaryMinus"); }
    void visitArithVariableExpression(ArithVariableExpression&) override { calls.push_back("ArithVariable"); }
    void visitBooleanExpression(BooleanExpression&) override { calls.push_back("Boolean"); }
    void visitBinaryBooleanExpression(BinaryBooleanExpression&) override { calls.push_back("BinaryBoolean"); }
    void visitAndExpression(AndExpression&) override { calls.push_back("And"); }
    void visitOrExpression(OrExpression&) override { calls.push_back("Or"); }
    void visitNotExpression(NotExpression&) override { calls.push_back("Not"); }
    void visitBooleanVariableExpression(BooleanVariableExpression&) override {
        calls.push_back("BooleanVariable");
    }
    void visitComparisonExpression(ComparisonExpression&) override { calls.push_back("Comparison"); }
    void visitLessExpression(LessExpression&) override { calls.push_back("Less"); }
    void visitLessEqualExpression(LessEqualExpression&) override { calls.push_back("LessEqual"); }
    void visitGreaterExpression(GreaterExpression&) override { calls.push_back("Greater"); }
    void visitGreaterEqualExpression(GreaterEqualExpression&) override { calls.push_back("GreaterEqual"); }
    void visitEqualExpression(EqualExpression&) override { calls.push_back("Equal"); }
    void visitInequalExpression(InequalExpression&) override { calls.push_back("Inequal"); }
};

// One row of the table below. The two functions hide the concrete expression type, so that
// arithmetic and boolean classes fit into one vector.
struct Node {
    std::string visit;
    bool highPrecedence;
    bool needsParentheses;
    std::function<void(orvoutil::gen::Generator&)> accept;
    std::function<std::pair<bool, bool>()> answers;
};

class ExpressionObjects : public ::testing::Test {
protected:
    // Before the members below are made, which read the type table.
    static void SetUpTestSuite() { expr_testing::loadTypeTable(); }

    template <class Expression>
    static Node node(std::string visit, bool high, bool parentheses, std::shared_ptr<Expression> expression) {
        // The lambdas capture the shared pointer by value, which keeps the expression alive for as
        // long as the row exists.
        return {std::move(visit), high, parentheses,
                [expression](orvoutil::gen::Generator& generator) { expression->acceptGenerator(generator); },
                [expression] {
                    // The order, precedence before parentheses, must match the pair that the test
                    // builds from the expected values.
                    return std::make_pair(expression->hasHighPrecedence(), expression->needsParentheses());
                }};
    }

    // Member initialisers run while the fixture is constructed, which is before SetUp(). Loading
    // the type table there would be too late, hence the static function for the whole suite.
    const std::shared_ptr<ArithExpression> x =
        ArithVariableExpression::create(expr_testing::variable("x", "int32", "3"));
    const std::shared_ptr<BooleanExpression> b =
        BooleanVariableExpression::create(expr_testing::variable("b", "bool", "true"));
};

// Each class calls the visit operation of its own class and nothing else: not
// that of its base class, not those of its operands.
TEST_F(ExpressionObjects, EachClassVisitsItsOwnOperationAndAnswersItsFixedPrecedence) {
    // The expected answers can't be derived from one another, so each class has its own row. A
    // number leaf answers false on parentheses where a boolean leaf answers true, and "And" has
    // high precedence where "Or" and "Not" have not.
    const std::vector<Node> nodes = {
        node("Add", false, true, AddExpression::create(x, x)),
        node("Sub", false, true, SubExpression::create(x, x)),
        node("Mult", true, true, MultExpression::create(x, x)),
        node("Div", true, true, DivExpression::create(x, x)),
        node("Mod", true, true, ModExpression::create(x, x)),
        node("UnaryMinus", false, true, UnaryMinusExpression::create(x)),
        node("ArithVariable", true, false, x),
        node("And", true, true, AndExpression::create(b, b)),
        node("Or", false, true, OrExpression::create(b, b)),
        node("Not", false, true, NotExpression::create(b)),
        node("BooleanVariable", true, true, b),
        node("Less", false, false, LessExpression::create(x, x)),
        node("LessEqual", false, false, LessEqualExpression::create(x, x)),
        node("Greater", false, false, GreaterExpression::create(x, x)),
        node("GreaterEqual", false, false, GreaterEqualExpression::create(x, x)),
        node("Equal", false, false, EqualExpression::create(x, x)),
        node("Inequal", false, false, InequalExpression::create(x, x)),
    };
    for (const Node& entry : nodes) {
        Recorder recorder;
        entry.accept(recorder);
        // Compares the complete list, so a second call fails as well as a wrong one. Had
        // AddExpression visited its operands, "ArithVariable" would appear twice besides "Add".
        EXPECT_EQ(recorder.calls, std::vector<std::string>{entry.visit});
        EXPECT_EQ(entry.answers(), std::make_pair(entry.highPrecedence, entry.needsParentheses))
            << entry.visit;
    }
}

TEST_F(ExpressionObjects, AGeneratorThatIsNoExpressionVisitorIsRefused) {
    // A bare Generator fits the parameter type of acceptGenerator(), so the mismatch can only be
    // noticed at run time.
    orvoutil::gen::Generator plain;
    try {
        LessExpression::create(x, x)->acceptGenerator(plain);
        // Reached only if nothing was thrown. An exception of another type isn't caught here, and
        // the test framework reports it as a failure.
        FAIL() << "no exception";
    } catch (const orvogen::expr::gen::NoExprVisitor& exception) {
        EXPECT_STREQ(exception.what(), "Generator is not a ExprVisitor!");
    }
}

TEST_F(ExpressionObjects, OperandsAndSelfPointersShareOwnership) {
    const auto sum = AddExpression::create(x, UnaryMinusExpression::create(x));
    EXPECT_EQ(sum->getLeft(), x);
    // The right operand comes back as its base class. The static cast is valid because the line
    // that builds the sum put a UnaryMinusExpression there.
    EXPECT_EQ(std::static_pointer_cast<UnaryMinusExpression>(sum->getRight())->getOperand(), x);
    const std::shared_ptr<ArithExpression> self = sum->getPtr();
    EXPECT_EQ(self.get(), sum.get());
    // `sum` and `self` are the two owners counted. If getPtr() set up an ownership of its own, the
    // count would stay at 1 and the object would be deleted twice.
    EXPECT_EQ(sum.use_count(), 2);
}

TEST_F(ExpressionObjects, LeavesOfOneVariableSeeItsCurrentValue) {
    const auto shared = expr_testing::variable("v", "int32", "1");
    const auto first = ArithVariableExpression::create(shared);
    const auto second = ArithVariableExpression::create(shared);
    // Written after both leaves were made with the value 1. Reading 7 through a leaf shows that it
    // refers to the variable and keeps no copy of the value.
    shared->write(zeb::core::variant::Variant::fromInt32(7));
    EXPECT_EQ(first->getVariable()->read().toInt32(), 7);
    EXPECT_EQ(second->getVariable().get(), first->getVariable().get());
}

} // namespace
