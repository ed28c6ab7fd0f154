#pragma once

#include "orvogen/expr/gen/ExprVisitor.h"

#include <memory>
#include <utility>

namespace orvogen::expr::model {

// What every concrete expression class has in common: a factory, the hand-over
// to the visit operation of its own class, and two fixed answers for writers of
// infix text. `Node` is the concrete class, `Base` the class that holds its
// operands.
template <class Node, class Base, void (gen::ExprVisitor::*visit)(Node&), bool highPrecedence,
          bool parentheses>
class ConcreteExpression : public Base {
public:
    // The new node, owned by the pointer returned.
    template <class... Operands> static std::shared_ptr<Node> create(Operands&&... operands) {
        return std::shared_ptr<Node>(new Node(std::forward<Operands>(operands)...));
    }

    // Visits this node alone, not its operands.
    void acceptGenerator(orvoutil::gen::Generator& generator) override {
        (gen::exprVisitor(generator).*visit)(static_cast<Node&>(*this));
    }
    bool hasHighPrecedence() const override { return highPrecedence; }
    bool needsParentheses() const override { return parentheses; }

protected:
    using Base::Base;
};

} // namespace orvogen::expr::model
