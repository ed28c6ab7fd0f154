/*
 * Turns the text of a condition or an arithmetic expression into a tree of expression objects, or
 * into a message that says why it can't. The text is trimmed, read by Grammar into syntax nodes
 * and then walked by Converter, which looks names up in two variable maps and checks their types.
 * A text the grammar refuses yields no tree, while unknown names and wrong types travel as
 * exceptions that the entry points catch. The parse methods answer both with null, the diagnose
 * method with a message.
 */
#include "orvogen/expr/model/Parser.h"

#include "Grammar.h"
#include "orvogen/expr/Exceptions.h"
#include "orvogen/expr/model/ComparisonExpression.h"
#include "orvogen/expr/model/Variable.h"
#include "orvogen/model/TypeRegistry.h"
#include "orvogen/model/VariableType.h"
#include "orvoutil/Log.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace orvogen::expr::model {

namespace {

// Compared letter for letter with the XML id of a variable's type. "bool" is missing, so a truth
// variable can't be a number: with a bool b, "b == 1" ends in a TypeMismatchException.
constexpr std::array<std::string_view, 10> numericTypes = {"uint8", "int8",   "uint16", "int16", "uint32",
                                                           "int32", "uint64", "int64",  "float", "double"};
constexpr std::array<std::string_view, 1> truthTypes = {"bool"};

// How many characters of a long text a message quotes.
constexpr std::size_t excerptLength = 100;

// The text as the grammar reads it: 8-bit, without trailing spaces and tabs.
std::string prepared(const util::XmlString& text) {
    std::string narrow = text.toStdString();
    // In a text of nothing but spaces and tabs the search gives npos, and npos + 1 wraps to 0, so
    // everything is erased. Leading spaces stay, which keeps error positions counted from the
    // start of the given text.
    narrow.erase(narrow.find_last_not_of(" \t") + 1);
    return narrow;
}

// Makes expression objects from a parse tree. Operands are converted right
// before left, so that of two faulty operands the right one is reported.
class Converter {
public:
    // Keeps references only, so both maps must outlive the converter; the entry points use it as a
    // temporary within one statement.
    Converter(const Parser::VariableMap& first, const Parser::VariableMap& second)
        : m_first(first), m_second(second) {}

    std::shared_ptr<BooleanExpression> boolean(const SyntaxNode& node) const {
        switch (node.kind) {
        case SyntaxNode::Kind::Truth:
            return BooleanVariableExpression::create(constant("bool", node.text == "true" ? "1" : "0"));
        case SyntaxNode::Kind::Name:
            return BooleanVariableExpression::create(variable(node.text, truthTypes));
        case SyntaxNode::Kind::Prefix:
            return NotExpression::create(boolean(*node.first));
        case SyntaxNode::Kind::Infix:
            return booleanInfix(node);
        case SyntaxNode::Kind::Number:
            break;
        }
        return nullptr;
    }

    std::shared_ptr<ArithExpression> arithmetic(const SyntaxNode& node) const {
        switch (node.kind) {
        case SyntaxNode::Kind::Number:
            return ArithVariableExpression::create(constant("float", number(node.text)));
        case SyntaxNode::Kind::Name:
            return ArithVariableExpression::create(variable(node.text, numericTypes));
        case SyntaxNode::Kind::Prefix:
            return UnaryMinusExpression::create(arithmetic(*node.first));
        case SyntaxNode::Kind::Infix:
            return arithmeticInfix(node);
        case SyntaxNode::Kind::Truth:
            break;
        }
        return nullptr;
    }

private:
    std::shared_ptr<BooleanExpression> booleanInfix(const SyntaxNode& node) const {
        if (node.text == "&&" || node.text == "||") {
            // Separate statements fix the order. C++ leaves open which function argument is
            // evaluated first, so nested calls could convert the left operand first and report the
            // other fault.
            auto right = boolean(*node.second);
            auto left = boolean(*node.first);
            if (node.text == "&&")
                return AndExpression::create(left, right);
            return OrExpression::create(left, right);
        }
        auto right = arithmetic(*node.second);
        auto left = arithmetic(*node.first);
        if (node.text == "<")
            return LessExpression::create(left, right);
        if (node.text == "<=")
            return LessEqualExpression::create(left, right);
        if (node.text == ">")
            return GreaterExpression::create(left, right);
        if (node.text == ">=")
            return GreaterEqualExpression::create(left, right);
        if (node.text == "==")
            return EqualExpression::create(left, right);
        // Whatever matched nothing above is taken for "!=", so an operator added to the grammar
        // needs a test of its own before this line.
        return InequalExpression::create(left, right);
    }

    std::shared_ptr<ArithExpression> arithmeticInfix(const SyntaxNode& node) const {
        auto right = arithmetic(*node.second);
        auto left = arithmetic(*node.first);
        // The first character is enough to tell these operators apart, and the default branch
        // takes the rest as modulo. front() needs a text that is not empty.
        switch (node.text.front()) {
        case '+':
            return AddExpression::create(left, right);
        case '-':
            return SubExpression::create(left, right);
        case '*':
            return MultExpression::create(left, right);
        case '/':
            return DivExpression::create(left, right);
        default:
            return ModExpression::create(left, right);
        }
    }

    // A program variable whose current type is one of `allowed`.
    template <std::size_t count>
    std::shared_ptr<orvogen::model::Variable>
    variable(const std::string& name, const std::array<std::string_view, count>& allowed) const {
        auto found = Parser::lookupVariable(name, m_first, m_second);
        if (!found)
            throw CouldNotResolveVariableException(Parser::excerpt(name));
        const std::string type = found->getType()->getXmlId(false).toStdString();
        if (std::find(allowed.begin(), allowed.end(), type) == allowed.end())
            throw TypeMismatchException();
        return found;
    }

    // A constant of its own: a read-only variable whose value is the text read
    // in the type.
    static std::shared_ptr<orvogen::model::Variable> constant(const char* typeName, const std::string& text) {
        const auto type = orvogen::model::TypeRegistry::singleton().getType(util::XmlString(typeName));
        const auto declaration = orvogen::model::VariableType::create(type, std::string());
        declaration->setDefaultValue(type, util::XmlString(text));
        return Variable::create(declaration);
    }

    // The text form of a number literal: a decimal comma becomes the point that
    // the value text forms use.
    static std::string number(std::string text) {
        // "1,5" becomes "1.5", while ".25" and "3" pass unchanged.
        std::replace(text.begin(), text.end(), ',', '.');
        return text;
    }

    const Parser::VariableMap& m_first;
    const Parser::VariableMap& m_second;
};

} // namespace

std::string Parser::syntaxError(const std::string& text, std::size_t position) {
    // Positions count from 0 and the message from 1, so position 4 is reported as character 5. An
    // empty text, with position 0, already counts as the end.
    if (position >= text.size())
        return "Syntax error at the end of the condition.";
    return "Syntax error at character " + std::to_string(position + 1) + ".";
}

// Cuts where the first character too many begins, so a multi-byte character is never split. For
// 150 ASCII letters the count reaches 101 at index 100: the first 100 are kept and 150 is given as
// the total. Exactly 100 characters come back whole, even if they take 200 bytes.
std::string Parser::excerpt(const std::string& text) {
    // Characters of UTF-8: a continuation byte belongs to the character before it.
    const auto startsCharacter = [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; };
    std::size_t characters = 0;
    for (std::size_t end = 0; end < text.size(); ++end) {
        if (startsCharacter(text[end]) && ++characters > excerptLength) {
            const auto total = std::count_if(text.begin(), text.end(), startsCharacter);
            return text.substr(0, end) + "[... cut, " + std::to_string(total) + " characters in all]";
        }
    }
    return text;
}

Parser& Parser::singleton() {
    static Parser parser;
    return parser;
}

// Gives null in two ways. A text the grammar refuses, one nested too deeply included, leaves no
// log entry whatever `quiet` says. A text that parses but names an unknown variable or one of the
// wrong type is logged as a warning unless `quiet` is set.
std::shared_ptr<BooleanExpression> Parser::parseBooleanExpression(const util::XmlString& text,
                                                                  const VariableMap& first,
                                                                  const VariableMap& second,
                                                                  bool quiet) const {
    // The prepared string lives only until the end of this statement. The nodes keep their text in
    // strings of their own, so the tree stays usable afterwards.
    const auto parsed = Grammar::condition(prepared(text));
    if (!parsed.tree)
        return nullptr;
    try {
        return Converter(first, second).boolean(*parsed.tree);
    } catch (const Exception& exception) {
        if (!quiet)
            orvoutil::Log::singleton() << orvoutil::Log::Warning << exception.what() << '\n';
    }
    return nullptr;
}

// Works like parseBooleanExpression, except that a failed conversion is logged as an error, not as
// a warning.
std::shared_ptr<ArithExpression> Parser::parseArithExpression(const util::XmlString& text,
                                                              const VariableMap& first,
                                                              const VariableMap& second, bool quiet) const {
    const auto parsed = Grammar::arithmetic(prepared(text));
    if (!parsed.tree)
        return nullptr;
    try {
        return Converter(first, second).arithmetic(*parsed.tree);
    } catch (const Exception& exception) {
        if (!quiet)
            orvoutil::Log::singleton() << orvoutil::Log::Error << exception.what() << '\n';
    }
    return nullptr;
}

std::string Parser::diagnoseBooleanExpression(const util::XmlString& text, const VariableMap& first,
                                              const VariableMap& second) const {
    const std::string narrow = prepared(text);
    const auto parsed = Grammar::condition(narrow);
    // Has to come before the test for a missing tree: a text nested too deeply has no tree either
    // and would be reported as a syntax error.
    if (parsed.tooDeep)
        return "The condition is nested too deeply: it has more than " + std::to_string(Grammar::maxDepth) +
               " levels of operators or parentheses.";
    if (!parsed.tree)
        return syntaxError(narrow, parsed.errorPosition);
    try {
        Converter(first, second).boolean(*parsed.tree);
    } catch (const Exception& exception) {
        return exception.what();
    }
    return std::string();
}

// A name found in both maps gives the entry of `second`. A name in neither gives null, which
// Converter turns into a CouldNotResolveVariableException.
std::shared_ptr<orvogen::model::Variable>
Parser::lookupVariable(const std::string& name, const VariableMap& first, const VariableMap& second) {
    if (const auto entry = second.find(name); entry != second.end())
        return entry->second;
    if (const auto entry = first.find(name); entry != first.end())
        return entry->second;
    return nullptr;
}

} // namespace orvogen::expr::model
