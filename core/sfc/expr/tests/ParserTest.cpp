#include "ExprTestSupport.h"
#include "orvogen/expr/model/Variable.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using expr_testing::Printer;
using orvogen::expr::model::Parser;

// The fixture is built anew for each test, so a test may add variables to the maps without
// affecting the others.
class ParserTest : public ::testing::Test {
protected:
    void SetUp() override {
        expr_testing::loadTypeTable();
        for (const char* name : {"A", "B", "C", "A_1", "_x"})
            m_globals[name] = expr_testing::variable(name, "int32", "0");
        for (const char* name : {"flag", "f", "g"})
            m_globals[name] = expr_testing::variable(name, "bool", "false");
        m_globals["x"] = expr_testing::variable("x", "float", "0");
        m_globals["text"] = expr_testing::variable("text", "string", "");
        // Present in both maps with different types and variable names, so the printed tree tells
        // which map was used.
        m_globals["both"] = expr_testing::variable("both", "int32", "0");
        m_interfaces["both"] = expr_testing::variable("both_interface", "bool", "false");
        m_interfaces["level"] = expr_testing::variable("level", "uint8", "0");
    }

    std::string condition(const std::string& text, bool quiet = true) const {
        // The quiet flag is on by default; tests that look at the log pass false.
        return Printer::print(Parser::singleton().parseBooleanExpression(util::XmlString(text), m_globals,
                                                                         m_interfaces, quiet));
    }

    std::string arithmetic(const std::string& text, bool quiet = true) const {
        return Printer::print(
            Parser::singleton().parseArithExpression(util::XmlString(text), m_globals, m_interfaces, quiet));
    }

    Parser::VariableMap m_globals;
    Parser::VariableMap m_interfaces;
};

// A text and the printed form of the tree it must give.
struct Sentence {
    std::string text;
    std::string tree;
};

// Precedence, associativity, grouping, white space and number forms.
TEST_F(ParserTest, ConditionsGiveTheTreesOfTheOperatorPrecedence) {
    // A float cannot hold 4294967295 exactly and rounds it to 4294967296. The expected text is
    // made by the same conversion and formatting, so it does not depend on how such a value is
    // written.
    const std::string big = zeb::core::variant::Variant::fromFloat(4294967295.0f).toString();
    // Pairs of rows show how tightly operators bind: "!A < B" negates the whole comparison, while
    // in "-A * B" the minus belongs to A alone. Equal operators group to the left, and parentheses
    // leave no node of their own. The last row has newlines before and between tokens, which are
    // allowed, but ends in blanks and tabs only.
    const std::vector<Sentence> sentences = {
        {"A > 1", "Greater(A,1:float)"},
        {"flag", "flag"},
        {"flag || f && g", "Or(flag,And(f,g))"},
        {"flag && f || g", "Or(And(flag,f),g)"},
        {"flag || f || g", "Or(Or(flag,f),g)"},
        {"A - B - C > 0", "Greater(Sub(Sub(A,B),C),0:float)"},
        {"-A * B < 0", "Less(Mult(Minus(A),B),0:float)"},
        {"A + B * C == 0", "Equal(Add(A,Mult(B,C)),0:float)"},
        {"A / B % C >= 2", "GreaterEqual(Mod(Div(A,B),C),2:float)"},
        {"A * B / C <= 2", "LessEqual(Div(Mult(A,B),C),2:float)"},
        {"!A < B", "Not(Less(A,B))"},
        {"!flag && f", "And(Not(flag),f)"},
        {"!!flag", "Not(Not(flag))"},
        {"(A + B) * C != 1", "Inequal(Mult(Add(A,B),C),1:float)"},
        {"A * (B - C) < 1", "Less(Mult(A,Sub(B,C)),1:float)"},
        {"(A > 1) && flag", "And(Greater(A,1:float),flag)"},
        {"((flag))", "flag"},
        {"(A) > 1", "Greater(A,1:float)"},
        {"--A < 0", "Less(Minus(Minus(A)),0:float)"},
        {"A > -1", "Greater(A,Minus(1:float))"},
        {"A - -B > 0", "Greater(Sub(A,Minus(B)),0:float)"},
        {"true && (false || !flag)", "And(true:bool,Or(false:bool,Not(flag)))"},
        {"1.5 <= x", "LessEqual(1.5:float,x)"},
        {".5 < x", "Less(0.5:float,x)"},
        {"1,5 < x", "Less(1.5:float,x)"},
        {"007 == A", "Equal(7:float,A)"},
        {"4294967295 > A", "Greater(" + big + ":float,A)"},
        {"A_1 > _x", "Greater(A_1,_x)"},
        {"level == 3", "Equal(level,3:float)"},
        {"both", "both_interface"},
        {"A>1&&flag", "And(Greater(A,1:float),flag)"},
        {" \n\t A\t>\n1 \t \t", "Greater(A,1:float)"},
    };
    for (const Sentence& sentence : sentences)
        EXPECT_EQ(condition(sentence.text), sentence.tree) << sentence.text;
}

// Texts that are no complete sentence of the grammar give nothing, and log nothing.
TEST_F(ParserTest, TextsOutsideTheGrammarGiveNothingSilently) {
    // Each text goes through both entry points, so it must be outside the condition grammar and
    // the arithmetic grammar alike; a plain "A" would not do, as it is a valid sum. Several rows
    // are valid up to a point: "A > 1e5" up to the 1, "trueCount > 3" up to the constant true. "A
    // > 4294967296" is one above the largest whole number.
    const std::vector<std::string> texts = {
        "",
        "   ",
        "A < B < C",
        "true == A",
        "trueCount > 3",
        "falsely && x",
        "A > 1.",
        "A > 4294967296",
        "A > 1\n",
        "flag & & f",
        "flag | | f",
        "A >",
        "> 1",
        "A = 1",
        "A => 1",
        "A > = 1",
        "A <> B",
        "A > 1 )",
        "(A > 1",
        "1.5.5 > 0",
        "A > 1e5",
        "A > +1",
        "flag ||",
        "flag && && f",
        "!",
        "()",
        "A > 1 flag",
        "A > 1;",
        "A . 5 > 1",
        "A > 1 . 5",
        "A > 1, 5",
        "\xc3\xa4 > 1",
        "A > 1\r",
        "flag\n",
        "A !== B",
        "3A > 1",
    };
    // One capture covers all the texts. The calls below pass quiet as false, so an empty log shows
    // that syntax errors are not logged at all, not that the flag silenced them.
    const expr_testing::CapturedLog log;
    for (const std::string& text : texts) {
        EXPECT_EQ(condition(text, false), "<none>") << text;
        EXPECT_EQ(arithmetic(text, false), "<none>") << text;
    }
    EXPECT_EQ(log.lines(), std::vector<std::string>());
}

// A text and the exact reason for refusing it; an empty message means that the text is accepted.
struct Refusal {
    std::string text;
    std::string message;
};

// An unknown name or a variable of the wrong kind: nothing, with the reason
// logged as a warning unless quiet. Of two faulty operands the right one is named.
TEST_F(ParserTest, UnresolvedNamesAndMismatchedTypesAreReportedWithTheirMessage) {
    const auto unknown = [](const std::string& name) {
        return "The variable \"" + name +
               "\", which was used as part of a transition condition, could not be resolved.";
    };
    // The last two rows hold the same two faults in opposite order, and each time the one on the
    // right is reported. In "A == true" the word stands on an arithmetic side, where it is read as
    // a name and not as the constant.
    const std::vector<Refusal> refusals = {
        {"A", "Type mismatch."},
        {"flag > 1", "Type mismatch."},
        {"text == 1", "Type mismatch."},
        {"A == true", unknown("true")},
        {"nothere && gone", unknown("gone")},
        {"nothere > gone", unknown("gone")},
        {"gone > 1 && flag", unknown("gone")},
        {"flag > 1 || gone", unknown("gone")},
        {"gone || flag > 1", "Type mismatch."},
    };
    for (const Refusal& refusal : refusals) {
        {
            // The inner block ends this capture before the quiet one starts, so the two do not
            // overlap.
            const expr_testing::CapturedLog log;
            EXPECT_EQ(condition(refusal.text, false), "<none>") << refusal.text;
            // Comparing the whole list also shows that the reason is logged exactly once, with
            // nothing beside it.
            EXPECT_EQ(log.lines(), std::vector<std::string>{"Warning: " + refusal.message}) << refusal.text;
        }
        const expr_testing::CapturedLog quietLog;
        EXPECT_EQ(condition(refusal.text, true), "<none>");
        EXPECT_TRUE(quietLog.lines().empty());
        // The diagnosis returns the same reason without the "Warning: " that stands before it in
        // the log.
        EXPECT_EQ(Parser::singleton().diagnoseBooleanExpression(util::XmlString(refusal.text), m_globals,
                                                                m_interfaces),
                  refusal.message);
    }
    // Characters are counted from 1, and the place is that of the first token that does not fit:
    // in "A >> 1" the second ">" has index 3 and is character 4. In "trueCount > 3" the constant
    // true is read first, so the fault is at "C", character 5. Blanks and tabs at the end do not
    // count, so an unclosed parenthesis is reported at the end.
    const std::vector<Refusal> syntaxErrors = {
        {"A >", "Syntax error at the end of the condition."},
        {"(A > 1 \t ", "Syntax error at the end of the condition."},
        {"A > 1\n", "Syntax error at the end of the condition."},
        {"A >> 1", "Syntax error at character 4."},
        {"A > 1 )", "Syntax error at character 7."},
        {"flag & & f", "Syntax error at character 6."},
        {"A < B < C", "Syntax error at character 7."},
        {"trueCount > 3", "Syntax error at character 5."},
    };
    for (const Refusal& refusal : syntaxErrors)
        EXPECT_EQ(Parser::singleton().diagnoseBooleanExpression(util::XmlString(refusal.text), m_globals,
                                                                m_interfaces),
                  refusal.message)
            << refusal.text;
    // An empty string is the answer for a text that has nothing wrong with it.
    EXPECT_EQ(
        Parser::singleton().diagnoseBooleanExpression(util::XmlString("A > 1"), m_globals, m_interfaces), "");
}

TEST_F(ParserTest, TheArithmeticEntryTakesSumsAndLogsItsReasonsAsErrors) {
    EXPECT_EQ(arithmetic("A + 1.5 * x"), "Add(A,Mult(1.5:float,x))");
    EXPECT_EQ(arithmetic("-(A)"), "Minus(A)");
    // A comparison is no sum, so this entry refuses what the condition entry accepts.
    EXPECT_EQ(arithmetic("A > 1"), "<none>");
    const expr_testing::CapturedLog log;
    EXPECT_EQ(arithmetic("A + flag", false), "<none>");
    // The same mismatch in a condition is logged with "Warning: " instead.
    EXPECT_EQ(log.lines(), std::vector<std::string>{"Error: Type mismatch."});
}

TEST_F(ParserTest, ConstantsAreReadOnlyVariablesOfTheirOwn) {
    const auto tree = Parser::singleton().parseBooleanExpression(util::XmlString("1 < true_ && true"),
                                                                 m_globals, m_interfaces, true);
    EXPECT_EQ(tree, nullptr); // "true_" is no variable of the maps
    // Only the map changes; the same text then parses, so the refusal above came from the missing
    // name and not from the constant true at its beginning.
    m_globals["true_"] = expr_testing::variable("true_", "float", "2");
    const auto parsed = std::dynamic_pointer_cast<orvogen::expr::model::AndExpression>(
        Parser::singleton().parseBooleanExpression(util::XmlString("1 < true_ && true"), m_globals,
                                                   m_interfaces, true));
    // Stops the test here if the root is no conjunction, since the lines below use the pointer.
    // The static casts that follow rely on the shape of this one text: a comparison on the left
    // and a constant on the right.
    ASSERT_TRUE(parsed);
    const auto less = std::static_pointer_cast<orvogen::expr::model::LessExpression>(parsed->getLeft());
    const auto one = std::static_pointer_cast<orvogen::expr::model::ArithVariableExpression>(less->getLeft());
    const auto named =
        std::static_pointer_cast<orvogen::expr::model::ArithVariableExpression>(less->getRight());
    // The node holds the very object from the map, not a copy.
    EXPECT_EQ(named->getVariable(), m_globals["true_"]);
    const auto constant = one->getVariable();
    EXPECT_TRUE(std::dynamic_pointer_cast<orvogen::expr::model::Variable>(constant));
    // The constant was written as "1", without a point, and is still a float.
    EXPECT_TRUE(constant->read().holds<float>());
    EXPECT_EQ(constant->read().toFloat(), 1.0f);
    EXPECT_EQ(constant->accessMode(), orvogen::model::VariableType::ReadOnly);
    EXPECT_FALSE(constant->canSelectType());
    const auto truth =
        std::static_pointer_cast<orvogen::expr::model::BooleanVariableExpression>(parsed->getRight());
    EXPECT_TRUE(truth->getVariable()->read().holds<bool>());
    EXPECT_TRUE(truth->getVariable()->read().toBool());
}

TEST_F(ParserTest, ANameInBothMapsIsTheSecondMapsVariable) {
    // Pointers are compared, so the result must be the map's own object and not just an equal one.
    EXPECT_EQ(Parser::lookupVariable("both", m_globals, m_interfaces), m_interfaces["both"]);
    EXPECT_EQ(Parser::lookupVariable("A", m_globals, m_interfaces), m_globals["A"]);
    EXPECT_EQ(Parser::lookupVariable("none", m_globals, m_interfaces), nullptr);
}

// `inner` inside `depth` times `open` and `close`.
std::string nested(unsigned int depth, const std::string& open, const std::string& inner,
                   const std::string& close) {
    // With an empty close this builds stacked prefixes: nested(2, "!", "flag", "") gives "!!flag",
    // and nested(2, "(", "flag", ")") gives "((flag))".
    std::string text;
    for (unsigned int i = 0; i < depth; ++i)
        text += open;
    text += inner;
    for (unsigned int i = 0; i < depth; ++i)
        text += close;
    return text;
}

// A sum of `terms` terms compared with 0: a tree as deep as the sum is long.
std::string chain(unsigned int terms) {
    // The first term is already in place, so the loop starts at 1: chain(3) gives "A + A + A > 0".
    // Sums group to the left, so each further term puts the earlier ones a level deeper.
    std::string text = "A";
    for (unsigned int i = 1; i < terms; ++i)
        text += " + A";
    return text + " > 0";
}

// Nesting and operator chains are followed to a fixed depth, then refused,
// instead of exhausting the stack in the parser or in whatever walks the tree.
TEST_F(ParserTest, DeepTextsAreRefusedBeyondTheDepthLimit) {
    // 400 and 600 lie on either side of the limit of 500 named in the message of the next test,
    // with room for levels that the rest of the text adds. The texts with 100000 levels must be
    // refused without being followed all the way down.
    EXPECT_EQ(condition(nested(400, "(", "flag", ")")), "flag");
    // Only the start is compared, as the full text repeats the same call 400 times.
    EXPECT_EQ(condition(nested(400, "!", "flag", "")).substr(0, 8), "Not(Not(");
    EXPECT_NE(condition(chain(400)), "<none>");
    EXPECT_EQ(condition(nested(600, "(", "flag", ")")), "<none>");
    EXPECT_EQ(condition(nested(100000, "(", "flag", ")")), "<none>");
    EXPECT_EQ(condition(nested(100000, "-", "A > 1", "")), "<none>");
    EXPECT_EQ(condition(nested(100000, "!", "flag", "")), "<none>");
    EXPECT_EQ(condition(chain(600)), "<none>");
    EXPECT_EQ(condition(chain(100000)), "<none>");
}

// What the check says of texts too large to read or to quote whole.
TEST_F(ParserTest, TheCheckSaysATextIsTooDeepAndQuotesOnlyTheStartOfALongName) {
    // The number is written out here, so it has to change together with the parser's limit.
    const std::string tooDeep =
        "The condition is nested too deeply: it has more than 500 levels of operators or parentheses.";
    // A single long name adds no depth, so this text gets past the depth check and fails on the
    // lookup, whose message has to quote the name.
    const std::string longName(100000, 'x');
    // Every kind of nesting gives the same message: long sums, parentheses and both prefixes. The
    // sum of 400 terms is accepted and so has an empty message. The long name is quoted with its
    // first 100 characters, followed by its full length.
    const std::vector<Refusal> refusals = {
        {chain(600), tooDeep},
        {chain(100000), tooDeep},
        {nested(600, "(", "flag", ")"), tooDeep},
        {nested(600, "!", "flag", ""), tooDeep},
        {nested(600, "-", "A > 1", ""), tooDeep},
        {chain(400), ""},
        {longName + " > 0", "The variable \"" + std::string(100, 'x') +
                                "[... cut, 100000 characters in all]\", which was used as part of a "
                                "transition condition, could not be resolved."},
    };
    for (const Refusal& refusal : refusals)
        EXPECT_EQ(Parser::singleton().diagnoseBooleanExpression(util::XmlString(refusal.text), m_globals,
                                                                m_interfaces),
                  refusal.message)
            << refusal.text.substr(0, 20);
}

// A cut falls between characters, never inside one.
TEST_F(ParserTest, AnExcerptKeepsTheFirstHundredCharactersWhole) {
    // Each character takes two bytes in UTF-8, so 150 of them are 300 bytes and counting bytes
    // instead of characters would give other results.
    std::string umlauts;
    for (int i = 0; i < 150; ++i)
        umlauts += "\xc3\xa4";
    // The first 100 characters are 200 bytes, and the note counts 150 characters, not 300 bytes.
    EXPECT_EQ(Parser::excerpt(umlauts), umlauts.substr(0, 200) + "[... cut, 150 characters in all]");
    // Exactly 100 characters are still returned unchanged; the note appears only above that.
    EXPECT_EQ(Parser::excerpt(umlauts.substr(0, 200)), umlauts.substr(0, 200));
    EXPECT_EQ(Parser::excerpt(""), "");
}

} // namespace
