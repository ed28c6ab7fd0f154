/*
 * Shared helpers for the expression tests: they load the type table, make typed variables and
 * print expression trees as text. The type table comes first, because variable() looks its types
 * up there. Printer is a visitor that walks a tree from the root and appends to one string, so a
 * test can compare a whole tree with a single literal.
 */
#pragma once

#include "orvogen/expr/gen/ExprVisitor.h"
#include "orvogen/expr/model/ArithExpression.h"
#include "orvogen/expr/model/BooleanExpression.h"
#include "orvogen/expr/model/ComparisonExpression.h"
#include "orvogen/expr/model/Parser.h"
#include "orvogen/model/TypeRegistry.h"
#include "orvogen/model/Variable.h"
#include "orvogen/model/VariableType.h"
#include "testing/BuildTree.h"
#include "testing/CapturedLog.h"
#include "util/XmlSerializer.h"

#include <filesystem>
#include <memory>
#include <string>

namespace expr_testing {

using testing_support::CapturedLog;

// Loads the installed type table into the process-wide table once; the tests
// of this executable only read it.
inline void loadTypeTable() {
    // The initialiser of a local static runs once, and an inline function has one such static for
    // the whole program. Every fixture can therefore call this, and only the first call loads the
    // table.
    static const bool loaded = [] {
        const std::filesystem::path data = testing_support::sourceDir() / "data";
        // The schema directory is registered before the load, so that it is known as a search path
        // when types.xml is read. The serializer object below stays alive until the lambda returns
        // and so spans the load.
        util::XmlSerializer::addGlobalEntityResolverSearchPath(data / "schemas");
        const util::XmlSerializer running;
        orvogen::model::TypeRegistry::loadTypes(data / "config/types.xml");
        return true;
    }();
    (void)loaded;
}

// Reads the process-wide table, so loadTypeTable() has to run first.
inline std::shared_ptr<orvogen::model::Type> type(const std::string& name) {
    return orvogen::model::TypeRegistry::singleton().getType(util::XmlString(name));
}

// A read-write variable of a primitive type; `value` is its text form.
inline std::shared_ptr<orvogen::model::Variable>
variable(const std::string& name, const std::string& typeName, const std::string& value) {
    // The same type serves for the declaration, for reading the text of the default value, and as
    // the type handed to the variable itself.
    const auto declaration = orvogen::model::VariableType::create(type(typeName), name);
    declaration->setDefaultValue(type(typeName), util::XmlString(value));
    return orvogen::model::Variable::create(declaration, type(typeName),
                                            orvogen::model::VariableType::ReadWrite);
}

// A tree written in prefix form: Add(x,1:float). Program variables appear by
// name, constants as value and type.
class Printer : public orvoutil::gen::Generator, public orvogen::expr::gen::ExprVisitor {
public:
    template <class Expression> static std::string print(const std::shared_ptr<Expression>& expression) {
        if (!expression)
            return "<none>";
        Printer printer;
        expression->acceptGenerator(printer);
        return printer.m_text;
    }

    void visitAddExpression(orvogen::expr::model::AddExpression& e) override { binary("Add", e); }
    void visitSubExpression(orvogen::expr::model::SubExpression& e) override { binary("Sub", e); }
    void visitMultExpression(orvogen::expr::model::MultExpression& e) override { binary("Mult", e); }
    void visitDivExpression(orvogen::expr::model::DivExpression& e) override { binary("Div", e); }
    void visitModExpression(orvogen::expr::model::ModExpression& e) override { binary("Mod", e); }
    void visitUnaryMinusExpression(orvogen::expr::model::UnaryMinusExpression& e) override {
        unary("Minus", *e.getOperand());
    }
    void visitArithVariableExpression(orvogen::expr::model::ArithVariableExpression& e) override {
        leaf(*e.getVariable());
    }
    void visitAndExpression(orvogen::expr::model::AndExpression& e) override { binary("And", e); }
    void visitOrExpression(orvogen::expr::model::OrExpression& e) override { binary("Or", e); }
    void visitNotExpression(orvogen::expr::model::NotExpression& e) override {
        unary("Not", *e.getOperand());
    }
    void visitBooleanVariableExpression(orvogen::expr::model::BooleanVariableExpression& e) override {
        leaf(*e.getVariable());
    }
    void visitLessExpression(orvogen::expr::model::LessExpression& e) override { binary("Less", e); }
    void visitLessEqualExpression(orvogen::expr::model::LessEqualExpression& e) override {
        binary("LessEqual", e);
    }
    void visitGreaterExpression(orvogen::expr::model::GreaterExpression& e) override { binary("Greater", e); }
    void visitGreaterEqualExpression(orvogen::expr::model::GreaterEqualExpression& e) override {
        binary("GreaterEqual", e);
    }
    void visitEqualExpression(orvogen::expr::model::EqualExpression& e) override { binary("Equal", e); }
    void visitInequalExpression(orvogen::expr::model::InequalExpression& e) override { binary("Inequal", e); }

private:
    // Walks into the operands itself, because an expression's acceptGenerator() calls only the
    // visit operation of its own node. Being a template, it serves operators on numbers and on
    // truth values alike. For x + 1 it appends "Add(", then "x", ",", "1:float" and ")".
    template <class Node> void binary(const char* name, Node& node) {
        m_text += name;
        m_text += '(';
        node.getLeft()->acceptGenerator(*this);
        m_text += ',';
        node.getRight()->acceptGenerator(*this);
        m_text += ')';
    }

    // Takes the operand and not the operator node, so a negated x gives "Minus(x)".
    template <class Operand> void unary(const char* name, Operand& operand) {
        m_text += name;
        m_text += '(';
        operand.acceptGenerator(*this);
        m_text += ')';
    }

    // An empty name marks a constant, as the parser makes its literals without one. A float
    // literal 1 prints as "1:float" and the literal true as "true:bool"; a program variable prints
    // by name only, whatever its value.
    void leaf(orvogen::model::Variable& variable) {
        if (!variable.getVarName().empty())
            m_text += variable.getVarName();
        else
            m_text += variable.read().toString() + ":" + variable.getType()->getXmlId(false).toStdString();
    }

    std::string m_text;
};

} // namespace expr_testing
