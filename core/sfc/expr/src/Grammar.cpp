#include "Grammar.h"

#include <algorithm>
#include <cstdint>

namespace orvogen::expr::model {

namespace {

// Thrown inside the grammar when a text nests deeper than maxDepth.
struct TooDeep {};

// Character classes of the "C" locale, whatever locale the process runs in.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

Grammar::Nesting::Nesting(Grammar& grammar) : m_grammar(grammar) {
    if (++m_grammar.m_nesting > maxDepth) {
        --m_grammar.m_nesting;
        throw TooDeep();
    }
}

Grammar::Result Grammar::condition(std::string_view text) {
    return whole(text, &Grammar::disjunction);
}

Grammar::Result Grammar::arithmetic(std::string_view text) {
    return whole(text, &Grammar::sum);
}

template <class Rule> Grammar::Result Grammar::whole(std::string_view text, Rule rule) {
    Grammar grammar(text);
    try {
        Node tree = (grammar.*rule)();
        if (tree && grammar.m_position == text.size())
            return {std::move(tree), 0};
    } catch (const TooDeep&) {
        return {nullptr, grammar.m_furthest, true};
    }
    return {nullptr, grammar.m_furthest};
}

// condition ::= conjunction { "||" conjunction }
Grammar::Node Grammar::disjunction() {
    return leftAssociative(&Grammar::conjunction, {"||"});
}

// conjunction ::= operand { "&&" operand }
Grammar::Node Grammar::conjunction() {
    return leftAssociative(&Grammar::booleanOperand, {"&&"});
}

// operand ::= "true" | "false" | comparison | name | "(" condition ")" | "!" operand
Grammar::Node Grammar::booleanOperand() {
    const std::size_t start = m_position;
    if (Node literal = truthLiteral())
        return literal;
    if (Node compared = comparison())
        return compared;
    if (Node variable = name())
        return variable;
    if (token("(")) {
        Nesting nesting(*this);
        Node inner = disjunction();
        if (inner && token(")"))
            return inner;
    }
    m_position = start;
    if (token("!")) {
        Nesting nesting(*this);
        if (Node operand = booleanOperand())
            return prefix("!", std::move(operand));
    }
    m_position = start;
    return nullptr;
}

// The literals are words only here, and need no word boundary.
Grammar::Node Grammar::truthLiteral() {
    for (std::string_view literal : {"true", "false"}) {
        const std::size_t start = m_position;
        if (token(literal))
            return std::make_unique<SyntaxNode>(SyntaxNode{SyntaxNode::Kind::Truth, std::string(literal)});
        m_position = start;
    }
    return nullptr;
}

// comparison ::= sum relation sum, with exactly one relation. A second form over
// whole numbers only would accept a prefix of what the first one accepts, and
// where the two differ the remaining text starts with no relation; so it never
// decides a parse and is left out.
Grammar::Node Grammar::comparison() {
    const std::size_t start = m_position;
    if (Node left = sum()) {
        for (std::string_view relation : {"==", "!=", ">=", ">", "<=", "<"}) {
            const std::size_t beforeRelation = m_position;
            if (!token(relation)) {
                m_position = beforeRelation;
                continue;
            }
            if (Node right = sum())
                return infix(relation, std::move(left), std::move(right));
            break;
        }
    }
    m_position = start;
    return nullptr;
}

// sum ::= product { ("+" | "-") product }
Grammar::Node Grammar::sum() {
    return leftAssociative(&Grammar::product, {"+", "-"});
}

// product ::= factor { ("*" | "/" | "%") factor }
Grammar::Node Grammar::product() {
    return leftAssociative(&Grammar::factor, {"*", "/", "%"});
}

// factor ::= fraction | whole number | name | "(" sum ")" | "-" factor
Grammar::Node Grammar::factor() {
    const std::size_t start = m_position;
    if (Node number = fraction())
        return number;
    if (Node number = wholeNumber())
        return number;
    if (Node variable = name())
        return variable;
    if (token("(")) {
        Nesting nesting(*this);
        Node inner = sum();
        if (inner && token(")"))
            return inner;
    }
    m_position = start;
    if (token("-")) {
        Nesting nesting(*this);
        if (Node operand = factor())
            return prefix("-", std::move(operand));
    }
    m_position = start;
    return nullptr;
}

// fraction ::= digit* ("." | ",") digit+, with nothing between its characters
Grammar::Node Grammar::fraction() {
    skipSpace();
    std::size_t end = m_position;
    while (end < m_text.size() && isDigit(m_text[end]))
        ++end;
    if (end + 1 >= m_text.size() || (m_text[end] != '.' && m_text[end] != ',') || !isDigit(m_text[end + 1]))
        return nullptr;
    end += 2;
    while (end < m_text.size() && isDigit(m_text[end]))
        ++end;
    Node number = std::make_unique<SyntaxNode>(
        SyntaxNode{SyntaxNode::Kind::Number, std::string(m_text.substr(m_position, end - m_position))});
    m_position = end;
    return number;
}

// A whole number is refused when it does not fit 32 bits without sign.
Grammar::Node Grammar::wholeNumber() {
    skipSpace();
    std::size_t end = m_position;
    std::uint64_t value = 0;
    while (end < m_text.size() && isDigit(m_text[end])) {
        value = value * 10 + static_cast<std::uint64_t>(m_text[end] - '0');
        if (value > UINT32_MAX)
            return nullptr;
        ++end;
    }
    if (end == m_position)
        return nullptr;
    Node number = std::make_unique<SyntaxNode>(
        SyntaxNode{SyntaxNode::Kind::Number, std::string(m_text.substr(m_position, end - m_position))});
    m_position = end;
    return number;
}

// name ::= (letter | "_") (letter | digit | "_")*, with nothing between its characters
Grammar::Node Grammar::name() {
    skipSpace();
    std::size_t end = m_position;
    if (end < m_text.size() && (isLetter(m_text[end]) || m_text[end] == '_')) {
        ++end;
        while (end < m_text.size() && (isLetter(m_text[end]) || isDigit(m_text[end]) || m_text[end] == '_'))
            ++end;
    }
    if (end == m_position)
        return nullptr;
    Node variable = std::make_unique<SyntaxNode>(
        SyntaxNode{SyntaxNode::Kind::Name, std::string(m_text.substr(m_position, end - m_position))});
    m_position = end;
    return variable;
}

// operand { operator operand }, grouped to the left. An operator not followed
// by an operand ends the repetition before the operator.
template <class Operand>
Grammar::Node Grammar::leftAssociative(Operand operand, std::initializer_list<std::string_view> operators) {
    Node left = (this->*operand)();
    if (!left)
        return nullptr;
    for (;;) {
        const std::size_t beforeOperator = m_position;
        std::string_view matched;
        for (std::string_view candidate : operators) {
            m_position = beforeOperator;
            if (token(candidate)) {
                matched = candidate;
                break;
            }
        }
        Node right = matched.empty() ? nullptr : (this->*operand)();
        if (!right) {
            m_position = beforeOperator;
            return left;
        }
        left = infix(matched, std::move(left), std::move(right));
    }
}

bool Grammar::token(std::string_view token) {
    skipSpace();
    if (m_text.substr(m_position, token.size()) != token)
        return false;
    m_position += token.size();
    return true;
}

void Grammar::skipSpace() {
    while (m_position < m_text.size() && isSpace(m_text[m_position]))
        ++m_position;
    m_furthest = std::max(m_furthest, m_position);
}

Grammar::Node Grammar::prefix(std::string_view op, Node operand) const {
    const unsigned int height = operand->height + 1;
    if (height > maxDepth)
        throw TooDeep();
    return std::make_unique<SyntaxNode>(
        SyntaxNode{SyntaxNode::Kind::Prefix, std::string(op), std::move(operand), nullptr, height});
}

Grammar::Node Grammar::infix(std::string_view op, Node left, Node right) const {
    const unsigned int height = std::max(left->height, right->height) + 1;
    if (height > maxDepth)
        throw TooDeep();
    return std::make_unique<SyntaxNode>(
        SyntaxNode{SyntaxNode::Kind::Infix, std::string(op), std::move(left), std::move(right), height});
}

} // namespace orvogen::expr::model
