#pragma once

#include "orvogen/expr/model/ArithExpression.h"
#include "orvogen/expr/model/BooleanExpression.h"
#include "util/XmlString.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>

namespace orvogen::model {
class Variable;
}

namespace orvogen::expr::model {

// Turns the text of a transition condition into an expression tree, resolving
// every name against two maps of the caller's variables: the second map first,
// then the first. Numbers become read-only constants of type "float", the
// words true and false constants of type "bool"; both types must be in the
// process-wide type table. The parser keeps nothing between calls and takes no
// lock: callers keep the maps and the variables' types unchanged meanwhile.
//
// Condition grammar, loosest binding first:
//   condition   ::= conjunction { "||" conjunction }
//   conjunction ::= operand { "&&" operand }
//   operand     ::= "true" | "false" | sum relation sum | name | "(" condition ")" | "!" operand
//   relation    ::= "==" | "!=" | ">=" | ">" | "<=" | "<"
//   sum         ::= product { ("+" | "-") product }
//   product     ::= factor { ("*" | "/" | "%") factor }
//   factor      ::= fraction | whole | name | "(" sum ")" | "-" factor
// with names of letters, digits and "_" not starting with a digit, whole
// numbers up to 4294967295 and fractions such as "1.5", ".5" or "1,5".
class Parser {
public:
    // By name, compared byte by byte.
    using VariableMap = std::map<std::string, std::shared_ptr<orvogen::model::Variable>>;

    static Parser& singleton();
    // Start-up and shut-down of the library; the parser needs neither.
    void init() {}
    void done() {}

    // The condition, or empty when the text is no condition over these
    // variables. A text that is no sentence of the grammar gives empty silently;
    // an unknown name or a variable of the wrong type for its place gives empty
    // and, unless `quiet`, logs the reason as a warning.
    std::shared_ptr<BooleanExpression> parseBooleanExpression(const util::XmlString& text,
                                                              const VariableMap& first,
                                                              const VariableMap& second, bool quiet) const;
    // The same for an arithmetic expression; the reason is logged as an error.
    std::shared_ptr<ArithExpression> parseArithExpression(const util::XmlString& text,
                                                          const VariableMap& first, const VariableMap& second,
                                                          bool quiet) const;
    // Why parseBooleanExpression gives no condition for these arguments; the
    // empty text when it gives one.
    std::string diagnoseBooleanExpression(const util::XmlString& text, const VariableMap& first,
                                          const VariableMap& second) const;

    // The variable of that name in the second map, else in the first; empty
    // when neither has it.
    static std::shared_ptr<orvogen::model::Variable>
    lookupVariable(const std::string& name, const VariableMap& first, const VariableMap& second);

    // What diagnoseBooleanExpression answers for a text, trailing spaces and
    // tabs removed, that makes no sense from `position` (counted from 0) on.
    static std::string syntaxError(const std::string& text, std::size_t position);

    // The text itself, or when it is long its first characters and how long it
    // was, so that a message quoting it stays one readable line.
    static std::string excerpt(const std::string& text);

private:
    Parser() = default;
};

} // namespace orvogen::expr::model
