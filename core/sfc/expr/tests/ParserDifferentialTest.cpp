// Compares the parser with a reference written independently here: a small
// interpreter of parsing-expression combinators, with the C library's character
// classes for names and numbers, that follows the grammar rule by rule, the second form of
// comparisons (over whole numbers only) included. Both must give the same tree,
// the same reason for a refusal, or both refuse the text.

#include "ExprTestSupport.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using orvogen::expr::model::Parser;

// A leaf has no children, a prefix node has one and an infix node has two, left before right. The
// combinators create a node as soon as its operator is read and fill in the children once the
// operands have matched, which is why nodes are held by shared, changeable pointers.
struct Tree {
    std::string kind; // "truth", "number", "name", "prefix", "infix"
    std::string text;
    std::vector<std::shared_ptr<Tree>> children;
};
using TreePtr = std::shared_ptr<Tree>;

// State of one run over a text. The text is only referred to, so it must outlive the scan. Rules
// move position forward and callers move it back when an alternative fails, but furthest is not
// moved back, so it still marks the deepest point reached after a refusal.
struct Scan {
    const std::string& text;
    std::size_t position;
    // The furthest position where a token was looked for.
    std::size_t furthest = 0;
};

using Rule = std::function<std::optional<TreePtr>(Scan&)>;

void skip(Scan& scan) {
    // The cast keeps bytes above 127 from becoming negative, for which the character class
    // functions are undefined.
    while (scan.position < scan.text.size() &&
           std::isspace(static_cast<unsigned char>(scan.text[scan.position])))
        ++scan.position;
    // Recorded after the white space, so a refusal points at the token that did not fit. In "A > 1
    // )" the search for an operator after 1 skips to index 6, reported as character 7.
    scan.furthest = std::max(scan.furthest, scan.position);
}

// Matches the bare characters without asking for a word boundary: "true" matches the start of
// "trueCount" and leaves "Count" unread. On failure the position may stay behind skipped white
// space; going back is left to the caller.
Rule literal(std::string token, std::string kind) {
    return [token, kind](Scan& scan) -> std::optional<TreePtr> {
        skip(scan);
        // The position can equal the size of the text but not pass it, so compare does not throw;
        // at the end it sees an empty piece and the token fails.
        if (scan.text.compare(scan.position, token.size(), token) != 0)
            return std::nullopt;
        scan.position += token.size();
        return std::make_shared<Tree>(Tree{kind, token, {}});
    };
}

// A token of characters: one of `first`, then any of `rest`.
Rule word(int (*first)(int), int (*rest)(int), std::string kind) {
    return [first, rest, kind](Scan& scan) -> std::optional<TreePtr> {
        skip(scan);
        // The end runs ahead while the position stays on the first character, so the token can be
        // cut out between the two before the position moves.
        std::size_t end = scan.position;
        if (end == scan.text.size() || !first(static_cast<unsigned char>(scan.text[end])))
            return std::nullopt;
        // The increment comes first because the character at end has already been accepted by the
        // first class.
        while (++end < scan.text.size() && rest(static_cast<unsigned char>(scan.text[end])))
            ;
        auto tree =
            std::make_shared<Tree>(Tree{kind, scan.text.substr(scan.position, end - scan.position), {}});
        scan.position = end;
        return tree;
    };
}

int isNameStart(int c) {
    return std::isalpha(c) || c == '_';
}

int isNamePart(int c) {
    return std::isalnum(c) || c == '_';
}

// Digits up to a value of 4294967295.
Rule whole() {
    return [](Scan& scan) -> std::optional<TreePtr> {
        const std::size_t start = scan.position;
        auto tree = word(std::isdigit, std::isdigit, "number")(scan);
        // The length is tested first so that std::stoull, which throws on values it cannot hold,
        // sees at most 12 digits. "4294967296" passes the length test and is refused by its value;
        // 13 digits are refused unread.
        if (tree && ((*tree)->text.size() > 12 || std::stoull((*tree)->text) > 4294967295ull)) {
            // The word rule has already moved past the digits, so the position goes back to where
            // it stood before any white space.
            scan.position = start;
            return std::nullopt;
        }
        return tree;
    };
}

// Digits, a point or a comma, and at least one digit.
Rule fraction() {
    return [](Scan& scan) -> std::optional<TreePtr> {
        skip(scan);
        const std::size_t start = scan.position;
        std::size_t end = start;
        while (end < scan.text.size() && std::isdigit(static_cast<unsigned char>(scan.text[end])))
            ++end;
        // Without a point or comma this is no fraction, and the grammar's next alternative may
        // read the digits as a whole number.
        if (end == scan.text.size() || std::string(".,").find(scan.text[end]) == std::string::npos)
            return std::nullopt;
        // Index of the first place after the point or comma. If the end is still here after the
        // loop, no digit followed: "1." is refused, while ".5" passes because the digits before
        // the point may be missing.
        const std::size_t digits = ++end;
        while (end < scan.text.size() && std::isdigit(static_cast<unsigned char>(scan.text[end])))
            ++end;
        if (end == digits)
            return std::nullopt;
        scan.position = end;
        // The text keeps a comma as written; the conversion to a number replaces it later.
        return std::make_shared<Tree>(Tree{"number", scan.text.substr(start, end - start), {}});
    };
}

// The first alternative that matches wins, and later ones are not tried even if the text after the
// match turns out not to fit. The order of the alternatives is therefore part of the language. The
// rules are copied in, so each must already be set when it is passed.
Rule choice(std::vector<Rule> alternatives) {
    return [alternatives](Scan& scan) -> std::optional<TreePtr> {
        const std::size_t start = scan.position;
        for (const Rule& alternative : alternatives) {
            if (auto tree = alternative(scan))
                return tree;
            // Undoes what the failed alternative consumed, so each alternative starts at the same
            // place and a complete failure leaves the position unchanged.
            scan.position = start;
        }
        return std::nullopt;
    };
}

// operand { operator operand }, the operator taken as root.
Rule chain(const Rule* operand, std::vector<std::string> operators) {
    // The operand is held by pointer and read only when the rule runs, so a chain can be built on
    // a rule that is assigned later. The tree leans left: in "A - B - C" the node for A - B
    // becomes the left child of the second minus.
    return [operand, operators](Scan& scan) -> std::optional<TreePtr> {
        auto left = (*operand)(scan);
        if (!left)
            return std::nullopt;
        for (;;) {
            // The place before the operator. If the operator is missing or has no operand after
            // it, the chain ends here and the unread rest is left to the caller: "flag ||" gives
            // flag with "||" still unread.
            const std::size_t save = scan.position;
            std::optional<TreePtr> op;
            for (const std::string& candidate : operators) {
                scan.position = save;
                if ((op = literal(candidate, "infix")(scan)))
                    break;
            }
            std::optional<TreePtr> right = op ? (*operand)(scan) : std::nullopt;
            if (!right) {
                scan.position = save;
                return left;
            }
            (*op)->children = {*left, *right};
            // The finished node is the left operand of the next round. Every round that gets here
            // has consumed an operator, so the loop ends with the text.
            left = op;
        }
    };
}

Rule parenthesized(const Rule* inner) {
    // Returns the inner tree itself, so parentheses shape the tree but leave no node: "((flag))"
    // gives the same tree as "flag".
    return [inner](Scan& scan) -> std::optional<TreePtr> {
        if (!literal("(", "")(scan))
            return std::nullopt;
        auto tree = (*inner)(scan);
        if (!tree || !literal(")", "")(scan))
            return std::nullopt;
        return tree;
    };
}

Rule prefixed(std::string op, const Rule* operand) {
    // The grammar passes the rule that contains this one as the operand, which lets prefixes
    // stack: "!!flag" becomes a prefix node inside a prefix node.
    return [op, operand](Scan& scan) -> std::optional<TreePtr> {
        auto root = literal(op, "prefix")(scan);
        if (!root)
            return std::nullopt;
        auto tree = (*operand)(scan);
        if (!tree)
            return std::nullopt;
        (*root)->children = {*tree};
        return root;
    };
}

Rule compared(const Rule* side, const Rule* relation) {
    // Takes exactly one relation. "A < B < C" matches up to B and leaves "< C" unread, which makes
    // the whole text a refusal. Each step runs only if the one before it matched.
    return [side, relation](Scan& scan) -> std::optional<TreePtr> {
        auto left = (*side)(scan);
        auto root = left ? (*relation)(scan) : std::nullopt;
        auto right = root ? (*side)(scan) : std::nullopt;
        if (!right)
            return std::nullopt;
        (*root)->children = {*left, *right};
        return root;
    };
}

// The rules of the language: b for conditions, a for arithmetic, each alternative in its order.
struct ReferenceGrammar {
    // The rules refer to each other through pointers to these members and through this, so a
    // grammar must stay where it was constructed. A copy would still point into the original.
    Rule b1, b2, b3, b4, b5, b6, b7, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10;

    ReferenceGrammar() {
        // Rules are assigned here in an order that uses some before they are set. That works
        // because chains and prefixes store only addresses, and choices, which copy their rules,
        // get small lambdas that look the member up when called.
        const Rule name = word(isNameStart, isNamePart, "name");
        b4 = chain(&b3, {"||"});
        b3 = chain(&b2, {"&&"});
        // The constants come first, so "true == A" stops after true. A comparison comes before a
        // plain name, or "flag > 1" would end after flag, and before parentheses, so that "(A + B)
        // * C != 1" is read as arithmetic. An exclamation mark takes this whole rule again: "!A <
        // B" negates the comparison.
        b2 = choice({[this](Scan& s) { return b1(s); }, [this](Scan& s) { return b5(s); },
                     [this](Scan& s) { return b7(s); }, parenthesized(&b4), prefixed("!", &b2)});
        b1 = choice({literal("true", "truth"), literal("false", "truth")});
        b5 = choice({compared(&a8, &b6), compared(&a4, &b6)});
        // The two-character relations stand before their one-character beginnings; otherwise "A >=
        // 1" would match ">" and fail at "=".
        b6 = choice({literal("==", "infix"), literal("!=", "infix"), literal(">=", "infix"),
                     literal(">", "infix"), literal("<=", "infix"), literal("<", "infix")});
        b7 = name;
        a1 = whole();
        // A minus applies to this rule only, below the products, so "-A * B" is the product of
        // minus A and B.
        a2 = choice({[this](Scan& s) { return a1(s); }, [this](Scan& s) { return a10(s); },
                     parenthesized(&a4), prefixed("-", &a2)});
        a3 = chain(&a2, {"*", "/", "%"});
        a4 = chain(&a3, {"+", "-"});
        a5 = fraction();
        // The fraction is tried before the whole number, or "1.5" would match as 1 and leave ".5"
        // unread.
        a6 = choice({[this](Scan& s) { return a5(s); }, [this](Scan& s) { return a1(s); },
                     [this](Scan& s) { return a10(s); }, parenthesized(&a8), prefixed("-", &a6)});
        a7 = chain(&a6, {"*", "/", "%"});
        a8 = chain(&a7, {"+", "-"});
        a9 = choice({[this](Scan& s) { return a8(s); }, [this](Scan& s) { return a4(s); }});
        a10 = name;
    }

    // The tree of the whole text, else the message for where it stops making sense.
    std::pair<std::optional<TreePtr>, std::string> parse(const Rule& start, std::string text) const {
        // Only blanks and tabs are dropped at the end. A final newline stays, and since the scan
        // goes back to before the white space when no operator follows, the text is refused.
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
            text.pop_back();
        // The scan refers to the trimmed copy, which lives until the end of this call.
        Scan scan{text, 0};
        auto tree = start(scan);
        // A rule may match just the beginning of the text, so reaching the end is checked
        // separately. The wording of the message comes from the parser under test; only the place
        // is worked out here.
        if (!tree || scan.position != text.size())
            return {std::nullopt, Parser::syntaxError(text, scan.furthest)};
        return {tree, ""};
    }
};

// The reference conversion into the printed form of the tests' Printer;
// a refusal throws its message. Right operands are converted first.
struct ReferenceConversion {
    // The second map is searched before the first, so a name in both takes its variable from the
    // second.
    const Parser::VariableMap& first;
    const Parser::VariableMap& second;

    std::string typed(const std::string& name, bool truth) const {
        auto entry = second.find(name);
        if (entry == second.end()) {
            entry = first.find(name);
            if (entry == first.end())
                throw "The variable \"" + name +
                    "\", which was used as part of a transition condition, could not be resolved.";
        }
        // A variable whose type is neither bool nor one of the listed numbers, such as a string,
        // is a mismatch on either side.
        const std::string type = entry->second->getType()->getXmlId(false).toStdString();
        const bool isTruth = type == "bool";
        static const std::set<std::string> numbers = {"int8",   "uint8", "int16",  "uint16", "int32",
                                                      "uint32", "int64", "uint64", "float",  "double"};
        const bool isNumber = numbers.count(type) != 0;
        // The messages are thrown as std::string objects because the caller catches exactly that
        // type.
        if (truth ? !isTruth : !isNumber)
            throw std::string("Type mismatch.");
        // Gives the variable's own name, not the name looked up, so the printed tree shows which
        // map it came from: "both" prints as both_interface.
        return entry->second->getVarName();
    }

    std::string pair(const char* name, const Tree& tree, bool truth) const {
        // The right side is converted in a statement of its own, before the left. With two faulty
        // operands its message is the one thrown: "nothere && gone" names gone. Putting both calls
        // in one expression would leave that order open.
        const std::string right = truth ? boolean(*tree.children[1]) : arithmetic(*tree.children[1]);
        const std::string left = truth ? boolean(*tree.children[0]) : arithmetic(*tree.children[0]);
        return std::string(name) + "(" + left + "," + right + ")";
    }

    std::string boolean(const Tree& tree) const {
        if (tree.kind == "truth")
            return tree.text + ":bool";
        if (tree.kind == "name")
            return typed(tree.text, true);
        if (tree.kind == "prefix")
            return "Not(" + boolean(*tree.children[0]) + ")";
        // The flag says what the operands must be, not the result: "&&" joins conditions, while
        // "<" yields a condition from two arithmetic sides.
        static const std::map<std::string, std::pair<const char*, bool>> operators = {
            {"&&", {"And", true}},        {"||", {"Or", true}},      {"<", {"Less", false}},
            {"<=", {"LessEqual", false}}, {">", {"Greater", false}}, {">=", {"GreaterEqual", false}},
            {"==", {"Equal", false}},     {"!=", {"Inequal", false}}};
        const auto& op = operators.at(tree.text);
        return pair(op.first, tree, op.second);
    }

    std::string arithmetic(const Tree& tree) const {
        if (tree.kind == "number") {
            std::string text = tree.text;
            // In the default locale strtof reads only a point and would stop at a comma, turning
            // "1,5" into 1.
            std::replace(text.begin(), text.end(), ',', '.');
            // Whole numbers become floats as well, so "007" prints as 7 with the float suffix.
            return zeb::core::variant::Variant::fromFloat(std::strtof(text.c_str(), nullptr)).toString() +
                   ":float";
        }
        if (tree.kind == "name")
            return typed(tree.text, false);
        if (tree.kind == "prefix")
            return "Minus(" + arithmetic(*tree.children[0]) + ")";
        static const std::map<std::string, const char*> operators = {
            {"+", "Add"}, {"-", "Sub"}, {"*", "Mult"}, {"/", "Div"}, {"%", "Mod"}};
        return pair(operators.at(tree.text), tree, false);
    }
};

class ParserDifferential : public ::testing::Test {
protected:
    void SetUp() override {
        expr_testing::loadTypeTable();
        m_first["A"] = expr_testing::variable("A", "int32", "0");
        m_first["B"] = expr_testing::variable("B", "int64", "0");
        m_first["x"] = expr_testing::variable("x", "float", "0");
        m_first["flag"] = expr_testing::variable("flag", "bool", "false");
        m_first["f"] = expr_testing::variable("f", "bool", "false");
        // The same name stands in both maps with a different type, so taking the wrong map changes
        // both the printed name and which texts are accepted.
        m_first["both"] = expr_testing::variable("both", "int32", "0");
        m_first["s"] = expr_testing::variable("s", "string", "");
        m_second["both"] = expr_testing::variable("both_interface", "bool", "false");
        m_second["level"] = expr_testing::variable("level", "uint8", "0");
    }

    // What a side makes of the text: the printed tree, or the reason it gives none.
    std::string actual(const std::string& text, bool condition) const {
        const util::XmlString xml(text);
        if (condition) {
            // Quiet, because thousands of refused texts would each log a reason; the reason is
            // asked for separately below.
            auto tree = Parser::singleton().parseBooleanExpression(xml, m_first, m_second, true);
            return tree ? expr_testing::Printer::print(tree)
                        : "refused: " + Parser::singleton().diagnoseBooleanExpression(xml, m_first, m_second);
        }
        auto tree = Parser::singleton().parseArithExpression(xml, m_first, m_second, true);
        // For arithmetic only the fact of a refusal is compared, so the expected side drops its
        // message too.
        return tree ? expr_testing::Printer::print(tree) : "refused";
    }

    std::string expected(const std::string& text, bool condition) const {
        // Conditions start at the rule for "||", arithmetic at the choice between the sums with
        // and without fractions.
        const auto [tree, problem] = m_reference.parse(condition ? m_reference.b4 : m_reference.a9, text);
        if (!tree)
            return condition ? "refused: " + problem : "refused";
        const ReferenceConversion conversion{m_first, m_second};
        try {
            return condition ? conversion.boolean(**tree) : conversion.arithmetic(**tree);
        } catch (const std::string& message) {
            return condition ? "refused: " + message : "refused";
        }
    }

    // A random condition of the grammar, to reach deep accepted trees.
    std::string sentence(std::mt19937& random, int depth, bool truth) const {
        // Both lists hold names of the wrong type, and this one an unknown name too, so that
        // sentences with sound syntax also reach the refusals of the conversion.
        static const std::vector<std::string> truthAtoms = {"flag", "f", "both", "true", "false", "A", "zz"};
        static const std::vector<std::string> numberAtoms = {
            "A", "B", "x", "level", "1", "0.5", ".5", "1,5", "4294967295", "flag", "true", "s"};
        // At depth 0 only case 0 can be drawn, which is a single atom in both switches. This ends
        // the recursion, since every other case goes one level down.
        std::uniform_int_distribution<int> pick(0, depth > 0 ? 5 : 0);
        const auto any = [&random](const std::vector<std::string>& options) {
            return options[std::uniform_int_distribution<std::size_t>(0, options.size() - 1)(random)];
        };
        if (truth) {
            switch (pick(random)) {
            case 0:
                return any(truthAtoms);
            case 1:
                return "!" + sentence(random, depth - 1, true);
            case 2:
                return "(" + sentence(random, depth - 1, true) + ")";
            case 3:
                return sentence(random, depth - 1, false) + any({"==", "!=", "<", "<=", ">", ">="}) +
                       sentence(random, depth - 1, false);
            default:
                return sentence(random, depth - 1, true) + any({" && ", " || "}) +
                       sentence(random, depth - 1, true);
            }
        }
        switch (pick(random)) {
        case 0:
        case 1:
            return any(numberAtoms);
        case 2:
            return "-" + sentence(random, depth - 1, false);
        case 3:
            return "(" + sentence(random, depth - 1, false) + ")";
        default:
            return sentence(random, depth - 1, false) + any({"+", "-", "*", "/", "%"}) +
                   sentence(random, depth - 1, false);
        }
    }

    Parser::VariableMap m_first;
    Parser::VariableMap m_second;
    ReferenceGrammar m_reference;
};

TEST_F(ParserDifferential, RandomTokenStringsGiveTheSameTreeOrTheSameRefusal) {
    // Includes values on both sides of the limit for whole numbers, incomplete numbers such as
    // "1.", and halves of operators such as "&" and "=".
    const std::vector<std::string> tokens = {
        "A",   "B",  "x",   "flag", "f",           "both", "level", "true", "false",      "trueA",
        "zz",  "_1", "A1",  "s",    "0",           "1",    "42",    "007",  "4294967295", "4294967296",
        "1.5", ".5", "1,5", "1.",   "99999999999", "+",    "-",     "*",    "/",          "%",
        "(",   ")",  "!",   "&&",   "||",          "==",   "!=",    "<",    "<=",         ">",
        ">=",  "&",  "|",   "=",    ",",           "."};
    // Two of the seven gaps are empty, so neighbours can fuse into other tokens: "A" and "1"
    // become a name, "<" and "=" a relation. Tabs and newlines at the end test which white space
    // is dropped there.
    const std::vector<std::string> gaps = {"", "", " ", " ", "  ", "\t", "\n"};
    // The fixed seed makes a failure appear again when the same build is run again.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<std::size_t> length(1, 9);
    std::uniform_int_distribution<std::size_t> token(0, tokens.size() - 1);
    std::uniform_int_distribution<std::size_t> gap(0, gaps.size() - 1);
    int accepted = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string text = gaps[gap(random)];
        for (std::size_t i = length(random); i > 0; --i)
            text += tokens[token(random)] + gaps[gap(random)];
        for (bool condition : {true, false}) {
            const std::string result = actual(text, condition);
            ASSERT_EQ(result, expected(text, condition)) << '"' << text << '"';
            // Searching backwards from position 0 can match only at the very start, so this adds
            // one for each result that is a tree.
            accepted += result.rfind("refused", 0) != 0;
        }
    }
    // Two parsers that refuse everything would agree as well; this makes sure that trees were
    // compared too.
    EXPECT_GT(accepted, 500);
}

TEST_F(ParserDifferential, RandomSentencesAndTheirMutationsAgree) {
    std::mt19937 random(7);
    int accepted = 0;
    for (int round = 0; round < 5000; ++round) {
        std::string text = sentence(random, 5, true);
        // The first pass compares the sentence as generated, the next two compare it after one and
        // after two changes, since the changes add up.
        for (int mutation = 0; mutation < 3; ++mutation) {
            const std::string result = actual(text, true);
            ASSERT_EQ(result, expected(text, true)) << '"' << text << '"';
            accepted += result.rfind("refused", 0) != 0;
            // Drop or double one character for the next comparison.
            const std::size_t at = std::uniform_int_distribution<std::size_t>(0, text.size() - 1)(random);
            if (random() % 2)
                text.erase(at, 1);
            else
                text.insert(at, 1, text[at]);
            // A sentence of one character, such as "f", can be erased completely. The next index
            // would then be drawn up to size() - 1, which wraps around for an empty text.
            if (text.empty())
                break;
        }
    }
    EXPECT_GT(accepted, 1000);
}

} // namespace
