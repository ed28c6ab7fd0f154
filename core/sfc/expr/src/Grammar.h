#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

namespace orvogen::expr::model {

// The parse tree of a condition or an arithmetic expression. Parentheses leave
// no node; the grammar's position decides whether a name stands for a truth
// value or for a number.
struct SyntaxNode {
    enum class Kind {
        Truth,  // "true" or "false"
        Number, // a whole number or a fraction, as written
        Name,
        Prefix, // "!" or "-" before `first`
        Infix,  // an operator between `first` and `second`
    };

    Kind kind;
    std::string text;
    std::unique_ptr<SyntaxNode> first;
    std::unique_ptr<SyntaxNode> second;
    // Levels of the tree below and including this node.
    unsigned int height = 1;
};

// The transition-condition language, read by recursive descent with ordered
// choice: in each rule the first alternative that matches wins, and a later
// failure never comes back to try another one (so "trueCount > 3" fails on the
// literal "true"). White space may stand before every token, never inside one.
class Grammar {
public:
    // Deeper texts are refused rather than followed to the end of the stack;
    // every stage that walks a tree (conversion, evaluation, code generation,
    // release) recurses once per level. Parentheses and prefix operators count
    // a level each, and so does every operator of a chain such as a long sum.
    static constexpr unsigned int maxDepth = 500;

    struct Result {
        // Null when the text is no sentence or nests deeper than maxDepth.
        std::unique_ptr<SyntaxNode> tree;
        // Without a tree: the furthest position where a token was looked for,
        // which is where the text stops making sense.
        std::size_t errorPosition = 0;
        // Without a tree: the text nests deeper than maxDepth.
        bool tooDeep = false;
    };

    // The whole text read as a condition.
    static Result condition(std::string_view text);
    // The whole text read as an arithmetic expression.
    static Result arithmetic(std::string_view text);

private:
    using Node = std::unique_ptr<SyntaxNode>;

    explicit Grammar(std::string_view text) : m_text(text) {}

    template <class Rule> static Result whole(std::string_view text, Rule rule);

    Node disjunction();
    Node conjunction();
    Node booleanOperand();
    Node truthLiteral();
    Node comparison();
    Node sum();
    Node product();
    Node factor();
    Node fraction();
    Node wholeNumber();
    Node name();
    template <class Operand>
    Node leftAssociative(Operand operand, std::initializer_list<std::string_view> operators);

    // Skips white space, then takes `token` when the text continues with it.
    bool token(std::string_view token);
    void skipSpace();
    Node prefix(std::string_view op, Node operand) const;
    Node infix(std::string_view op, Node left, Node right) const;

    // Counts one level of parentheses or prefix operators for its lifetime.
    class Nesting {
    public:
        explicit Nesting(Grammar& grammar);
        ~Nesting() { --m_grammar.m_nesting; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

    private:
        Grammar& m_grammar;
    };

    std::string_view m_text;
    std::size_t m_position = 0;
    std::size_t m_furthest = 0;
    unsigned int m_nesting = 0;
};

} // namespace orvogen::expr::model
