/*
 * Checks the whole way from an expression's text to its value: the text is parsed against a fixed
 * set of variables, and a Simulator then walks the tree. A fake run stands between the simulator
 * and the variables, supplying values and counting reads. The tests cover the type and value of
 * results, what stays on the session's stacks, where variables are read from, and that no operand
 * is skipped.
 */
#include "ExprTestSupport.h"
#include "orvogen/expr/sim/Simulator.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

using orvogen::expr::model::Parser;
using orvogen::expr::sim::Simulator;
using orvogen::expr::sim::session::ExprSession;
using zeb::core::variant::Variant;

// A run that holds values for some variables and counts what it is asked.
class FakeRun : public orvogen::expr::sim::RunSession {
public:
    // Counts the question before looking for an answer, so reads that fall back to the model are
    // counted as well. On false, `value` is left untouched.
    bool read(const std::shared_ptr<orvogen::model::Variable>& variable, Variant& value) const override {
        ++asked[variable->getVarName()];
        const auto entry = values.find(variable->getVarName());
        if (entry == values.end())
            return false;
        value = entry->second;
        return true;
    }

    std::map<std::string, Variant> values;
    // Mutable because read() is const and still has to count.
    mutable std::map<std::string, int> asked;
};

struct Evaluation {
    std::string text;
    std::string type; // of the value left, "" for the empty value
    std::string value;
};

class Evaluator : public ::testing::Test {
protected:
    void SetUp() override {
        // The type table has to be there before the variables below are made from it. Each row
        // holds a name, a type and the value as text.
        expr_testing::loadTypeTable();
        const std::vector<std::vector<std::string>> variables = {
            {"i", "int32", "7"},     {"u8", "uint8", "200"}, {"i8", "int8", "-1"},  {"u64", "uint64", "0"},
            {"d", "double", "0.25"}, {"fl", "float", "1.5"}, {"b", "bool", "true"}, {"c", "bool", "false"}};
        for (const auto& v : variables)
            m_variables[v[0]] = expr_testing::variable(v[0], v[1], v[2]);
    }

    // Evaluates like the chart interpreter: a fresh session, one evaluator.
    Variant evaluate(const std::string& text, bool condition,
                     const std::shared_ptr<ExprSession>& session = ExprSession::create()) {
        // The default session is created anew at each call that passes none. A caller that passes
        // its own finds the result still on the stack afterwards, since the value is copied from
        // the back and not popped.
        Simulator simulator(session, &m_run);
        const util::XmlString xml(text);
        if (condition) {
            const auto tree = Parser::singleton().parseBooleanExpression(xml, m_variables, {}, false);
            EXPECT_TRUE(tree) << text;
            tree->acceptGenerator(simulator);
            return session->boolStack().back();
        }
        const auto tree = Parser::singleton().parseArithExpression(xml, m_variables, {}, false);
        EXPECT_TRUE(tree) << text;
        tree->acceptGenerator(simulator);
        return session->arithStack().back();
    }

    Parser::VariableMap m_variables;
    FakeRun m_run;
};

// Result types and values follow the value library's arithmetic: number
// literals are "float", negation multiplies by int32 -1, integers wrap.
TEST_F(Evaluator, ArithmeticGivesTheValueLibrarysTypedResults) {
    // Some rows worked out: 200 + 200 is 400, which wraps in uint8 to 400 - 256 = 144. "i / 2" is
    // 3.5 because the literal makes the division a float one. A division by zero gives infinity
    // between floats, but the empty value between integers, as in "i / (i - i)".
    const std::vector<Evaluation> evaluations = {
        {"i + 1", "float", "8"},     {"i * i", "int32", "49"},    {"i8 * i8", "int8", "1"},
        {"u8 + u8", "uint8", "144"}, {"i - u8", "int32", "-193"}, {"-i", "int32", "-7"},
        {"-i8", "int32", "1"},       {"-u64", "int64", "0"},      {"d * 2", "double", "0.5"},
        {"i / 2", "float", "3.5"},   {"i % 4", "float", "3"},     {"i % i", "int32", "0"},
        {"7 / 0", "float", "inf"},   {"i / (i - i)", "", ""},     {"fl - 0.5", "float", "1"},
        {"5 - 3", "float", "2"},     {"1 - 5", "float", "-4"},    {"-(1,5)", "float", "-1.5"},
    };
    for (const Evaluation& evaluation : evaluations) {
        const Variant value = evaluate(evaluation.text, false);
        EXPECT_EQ(value.typeName(), evaluation.type) << evaluation.text;
        EXPECT_EQ(value.toString(), evaluation.value) << evaluation.text;
    }
}

TEST_F(Evaluator, ConditionsCompareByMathematicalValue) {
    // "i8 < u64" compares -1 with 0 across signedness. The usual C++ conversion would turn -1 into
    // the largest uint64 and give false, so this row fails if values are compared that way.
    const std::vector<Evaluation> evaluations = {
        {"true && false", "bool", "false"},
        {"!true", "bool", "false"},
        {"i > 6", "bool", "true"},
        {"i8 < u64", "bool", "true"},
        {"i == 7", "bool", "true"},
        {"u8 != 200", "bool", "false"},
        {"d >= .25", "bool", "true"},
        {"b || c", "bool", "true"},
        {"c || !b", "bool", "false"},
        {"i + 1 > 2", "bool", "true"},
        {"1 < 2", "bool", "true"},
        {"2 < 1", "bool", "false"},
        {"b", "bool", "true"},
        {"!(i <= 6) && b", "bool", "true"},
    };
    for (const Evaluation& evaluation : evaluations) {
        const Variant value = evaluate(evaluation.text, true);
        EXPECT_EQ(value.typeName(), evaluation.type) << evaluation.text;
        EXPECT_EQ(value.toString(), evaluation.value) << evaluation.text;
    }
}

TEST_F(Evaluator, EveryNodeLeavesOneValueAndTheNewestStaysAtTheBack) {
    const auto session = ExprSession::create();
    // 7 + 1 > 2 holds, and so does 1.5 * 2 == 3, so the result is true. The four numbers used by
    // the two comparisons must all be gone from the number stack.
    evaluate("i + 1 > 2 && (fl * 2 == 3 || c)", true, session);
    EXPECT_TRUE(session->arithStack().empty());
    ASSERT_EQ(session->boolStack().size(), 1u);
    // The second result goes behind the first one in the same session: true stays at the front and
    // false is at the back.
    evaluate("c", true, session);
    ASSERT_EQ(session->boolStack().size(), 2u);
    EXPECT_TRUE(session->boolStack().front().toBool());
    EXPECT_FALSE(session->boolStack().back().toBool());
    evaluate("i * 2", false, session);
    ASSERT_EQ(session->arithStack().size(), 1u);
    EXPECT_EQ(session->arithStack().back().toInt32(), 14);
}

TEST_F(Evaluator, VariablesAreReadFromTheRunElseFromTheModel) {
    // The model holds 7 for i, so "i > 50" is true only if the run's 100 is used. The run knows
    // nothing of u8, which therefore keeps the model's 200 after one question.
    m_run.values["i"] = Variant::fromInt32(100);
    EXPECT_TRUE(evaluate("i > 50", true).toBool());
    EXPECT_TRUE(evaluate("u8 == 200", true).toBool());
    EXPECT_EQ(m_run.asked["u8"], 1);
}

TEST_F(Evaluator, BothOperandsOfAndAndOrAreRead) {
    EXPECT_TRUE(evaluate("b || c", true).toBool());
    EXPECT_FALSE(evaluate("c && b", true).toBool());
    // Short-circuit evaluation would read only b in the first condition and only c in the second,
    // which would give counts of 1.
    EXPECT_EQ(m_run.asked["b"], 2);
    EXPECT_EQ(m_run.asked["c"], 2);
}

} // namespace
