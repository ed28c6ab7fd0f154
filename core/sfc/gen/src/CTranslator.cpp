#include "CTranslator.h"

#include "CLeaf.h"
#include "orvogen/expr/model/ArithExpression.h"
#include "orvogen/expr/model/BooleanExpression.h"
#include "orvogen/expr/model/ComparisonExpression.h"
#include "orvogen/gen/session/CodegenSession.h"
#include "util/Exception.h"
#include "zeb/core/variant/Math.h"

namespace orvogen::expr::gen::detail {

namespace {

using zeb::core::variant::bitWidth;
using zeb::core::variant::isInteger;
using zeb::core::variant::isReal;
using zeb::core::variant::isSignedInteger;
using zeb::core::variant::Type;

std::string enclosedText(const std::string& text, bool parenthesize) {
    return parenthesize ? "(" + text + ")" : text;
}

// The conjunction that holds when none of the divisors is 0; empty for none.
std::string divisorsValid(const std::vector<std::string>& divisors) {
    std::string text;
    for (const std::string& divisor : divisors)
        text += (text.empty() ? "" : " && ") + divisor + " != 0";
    return text.empty() ? text : "(" + text + ")";
}

// The unsigned type in which integer results of `type` wrap: 32 bits at
// least, so that C's promotions to int never take part.
Type wrappingType(Type type) {
    return bitWidth(type) > 32 ? Type::UInt64 : Type::UInt32;
}

// Whether C converts both integer types to one that holds every value of both.
bool integersCompareExactly(Type signedType, Type unsignedType) {
    const int unsignedWidth = bitWidth(unsignedType);
    return unsignedWidth < 32 || (unsignedWidth == 32 && bitWidth(signedType) == 64);
}

// Whether C converts the integer to the real type without rounding.
bool realHoldsInteger(Type integer, Type real) {
    return bitWidth(integer) <= (real == Type::Float ? 16 : 32);
}

const char* relationSymbol(bool less, bool greater, bool equal) {
    if (less)
        return equal ? " <= " : " < ";
    if (greater)
        return equal ? " >= " : " > ";
    return equal ? " == " : " != ";
}

} // namespace

CTranslator::CTranslator(const orvogen::gen::session::CodegenSession& session, CSupportSet& support,
                         bool& usesMathLibrary)
    : m_session(session), m_support(support), m_usesMathLibrary(usesMathLibrary) {}

std::string CTranslator::text(model::BooleanExpression& expression) {
    return condition(expression).text;
}

std::string CTranslator::text(model::ArithExpression& expression) {
    Term result = term(expression);
    if (!result.divisors.empty())
        throw util::Exception(
            "An integer division or remainder can be written into C only inside a comparison.");
    return result.text;
}

CTranslator::Term CTranslator::term(model::ArithExpression& expression) {
    expression.acceptGenerator(*this);
    Term result = std::move(m_terms.back());
    m_terms.pop_back();
    return result;
}

CTranslator::Condition CTranslator::condition(model::BooleanExpression& expression) {
    expression.acceptGenerator(*this);
    Condition result = std::move(m_conditions.back());
    m_conditions.pop_back();
    return result;
}

void CTranslator::visitAddExpression(model::AddExpression& expression) {
    binary(expression, Operation::add);
}

void CTranslator::visitSubExpression(model::SubExpression& expression) {
    binary(expression, Operation::subtract);
}

void CTranslator::visitMultExpression(model::MultExpression& expression) {
    binary(expression, Operation::multiply);
}

void CTranslator::visitDivExpression(model::DivExpression& expression) {
    binary(expression, Operation::divide);
}

void CTranslator::visitModExpression(model::ModExpression& expression) {
    binary(expression, Operation::remainder);
}

void CTranslator::binary(model::BinaryArithExpression& expression, Operation operation) {
    const Term left = term(*expression.getLeft());
    const Term right = term(*expression.getRight());
    const Type type = zeb::core::variant::Math::resultType(left.type, right.type);
    Term result = isReal(type) ? realOperation(expression, operation, left, right, type)
                               : integerOperation(operation, left, right, type);
    result.type = type;
    result.divisors.insert(result.divisors.begin(), right.divisors.begin(), right.divisors.end());
    result.divisors.insert(result.divisors.begin(), left.divisors.begin(), left.divisors.end());
    m_terms.push_back(std::move(result));
}

// C's usual conversions give a real operation Math's result type, so the
// operator stands as it is; the operands get the parentheses the infix text
// needs: sums, differences and negations always, a product, quotient or
// remainder on the right of another.
CTranslator::Term CTranslator::realOperation(model::BinaryArithExpression& expression, Operation operation,
                                             const Term& left, const Term& right, Type type) {
    Term result;
    if (operation == Operation::remainder) {
        m_usesMathLibrary = true;
        result.text = std::string(type == Type::Float ? "fmodf(" : "fmod(") + realOperand(left, type, false) +
                      ", " + realOperand(right, type, false) + ")";
        return result;
    }
    const auto needsParentheses = [](const model::ArithExpression& operand, bool isRight,
                                     bool multiplicative) {
        if (operand.needsParentheses() && !operand.hasHighPrecedence())
            return true;
        // Products, quotients and remainders are the operations of high precedence.
        return isRight && multiplicative && operand.needsParentheses();
    };
    static const char* const symbols[] = {" + ", " - ", " * ", " / "};
    const bool multiplicative = operation == Operation::multiply || operation == Operation::divide;
    result.text = realOperand(left, type, needsParentheses(*expression.getLeft(), false, multiplicative)) +
                  symbols[static_cast<int>(operation)] +
                  realOperand(right, type, needsParentheses(*expression.getRight(), true, multiplicative));
    result.infix = true;
    return result;
}

// Integer results wrap as Math's do: sums, differences and products are made
// in an unsigned type of 32 bits at least and cut to the result type; signed
// quotients and remainders of up to 32 bits are made in 64 bits, where the one
// quotient that overflows still fits. A divisor of 0 is left to the comparison.
CTranslator::Term CTranslator::integerOperation(Operation operation, const Term& left, const Term& right,
                                                Type type) {
    static const char* const symbols[] = {" + ", " - ", " * ", " / ", " % "};
    const bool divides = operation == Operation::divide || operation == Operation::remainder;
    const Type computation = divides && isSignedInteger(type) ? Type::Int64 : wrappingType(type);
    Term result;
    if (divides) {
        result.divisors.push_back(enclosedText(right.text, right.infix));
        if (type == Type::Int64) {
            const CSupport support =
                operation == Operation::divide ? CSupport::quotient : CSupport::remainder;
            m_support.insert(support);
            result.text = cSupportName(support, m_session.getPrefix()) + "(" + cast(type, left) + ", " +
                          cast(type, right) + ")";
            return result;
        }
    }
    result.text = "(" + m_typeNames.of(type) + ")(" + cast(computation, left) +
                  symbols[static_cast<int>(operation)] + cast(computation, right) + ")";
    return result;
}

std::string CTranslator::realOperand(const Term& operand, Type type, bool parenthesize) {
    if (type == Type::Float && isInteger(operand.type) && bitWidth(operand.type) == 64)
        return "(" + m_typeNames.of(Type::Float) + ")" + cast(Type::Double, operand);
    return enclosedText(operand.text, parenthesize && operand.infix);
}

std::string CTranslator::cast(Type type, const Term& operand) {
    return "(" + m_typeNames.of(type) + ")" + enclosedText(operand.text, operand.infix);
}

// Math negates by multiplying with the 32-bit integer -1, which may widen an
// integer; a real value simply changes its sign.
void CTranslator::visitUnaryMinusExpression(model::UnaryMinusExpression& expression) {
    Term operand = term(*expression.getOperand());
    const Type type = zeb::core::variant::Math::resultType(Type::Int32, operand.type);
    Term result;
    if (isReal(type)) {
        result.text =
            "-" + enclosedText(operand.text, operand.infix && expression.getOperand()->needsParentheses());
        result.infix = true;
    } else {
        result.text = "(" + m_typeNames.of(type) + ")-" + cast(wrappingType(type), operand);
    }
    result.type = type;
    result.divisors = std::move(operand.divisors);
    m_terms.push_back(std::move(result));
}

void CTranslator::visitArithVariableExpression(model::ArithVariableExpression& expression) {
    CLeaf leaf = cLeafOf(expression.getVariable(), m_session, m_typeNames);
    if (leaf.type == Type::Bool) {
        // Math counts a truth value as an unsigned 8-bit number.
        leaf.type = Type::UInt8;
        leaf.text = "((" + m_typeNames.of(Type::UInt8) + ")" + leaf.text + ")";
    }
    m_terms.push_back({leaf.text, leaf.type, false, {}});
}

void CTranslator::visitAndExpression(model::AndExpression& expression) {
    logical(expression, " && ", false);
}

void CTranslator::visitOrExpression(model::OrExpression& expression) {
    logical(expression, " || ", true);
}

// Disjunctions and negations are put in parentheses as operands; so is a
// conjunction inside a disjunction, which C would group the same way but
// compilers warn of.
void CTranslator::logical(model::BinaryBooleanExpression& expression, const char* symbol, bool disjunction) {
    const auto operand = [this, disjunction](model::BooleanExpression& node) {
        const Condition operandCondition = condition(node);
        const bool parenthesize = (node.needsParentheses() && !node.hasHighPrecedence()) ||
                                  (disjunction && dynamic_cast<model::AndExpression*>(&node));
        return enclosedText(operandCondition.text, parenthesize && !operandCondition.enclosed);
    };
    const std::string left = operand(*expression.getLeft());
    const std::string right = operand(*expression.getRight());
    m_conditions.push_back({left + symbol + right, false});
}

void CTranslator::visitNotExpression(model::NotExpression& expression) {
    model::BooleanExpression& operandNode = *expression.getOperand();
    const Condition operand = condition(operandNode);
    const bool parenthesize =
        operandNode.needsParentheses() || dynamic_cast<model::ComparisonExpression*>(&operandNode);
    m_conditions.push_back({"!" + enclosedText(operand.text, parenthesize && !operand.enclosed), false});
}

void CTranslator::visitBooleanVariableExpression(model::BooleanVariableExpression& expression) {
    m_conditions.push_back({cLeafOf(expression.getVariable(), m_session, m_typeNames).text, false});
}

void CTranslator::visitLessExpression(model::LessExpression& expression) {
    compare(expression, Relation::less);
}

void CTranslator::visitLessEqualExpression(model::LessEqualExpression& expression) {
    compare(expression, Relation::lessEqual);
}

void CTranslator::visitGreaterExpression(model::GreaterExpression& expression) {
    compare(expression, Relation::greater);
}

void CTranslator::visitGreaterEqualExpression(model::GreaterEqualExpression& expression) {
    compare(expression, Relation::greaterEqual);
}

void CTranslator::visitEqualExpression(model::EqualExpression& expression) {
    compare(expression, Relation::equal);
}

void CTranslator::visitInequalExpression(model::InequalExpression& expression) {
    compare(expression, Relation::unequal);
}

void CTranslator::compare(model::ComparisonExpression& expression, Relation relation) {
    const Term left = term(*expression.getLeft());
    const Term right = term(*expression.getRight());
    const std::string test = exactComparison(left, right, relation);
    if (left.divisors.empty() && right.divisors.empty())
        m_conditions.push_back({test, false});
    else
        m_conditions.push_back({withRefusals(test, left, right, relation), true});
}

// C compares after converting both operands to one type; where that type does
// not hold every value of both, the operands are widened first, or, for the
// 64-bit integers, compared by a support function.
std::string CTranslator::exactComparison(const Term& left, const Term& right, Relation relation) {
    const bool less = relation == Relation::less || relation == Relation::lessEqual;
    const bool greater = relation == Relation::greater || relation == Relation::greaterEqual;
    const bool equal =
        relation == Relation::lessEqual || relation == Relation::greaterEqual || relation == Relation::equal;
    const char* symbol = relationSymbol(less, greater, equal);
    std::string leftText = left.text;
    std::string rightText = right.text;
    if (isInteger(left.type) && isInteger(right.type)) {
        if (isSignedInteger(left.type) != isSignedInteger(right.type)) {
            const bool signedLeft = isSignedInteger(left.type);
            const Term& signedTerm = signedLeft ? left : right;
            const Term& unsignedTerm = signedLeft ? right : left;
            if (bitWidth(unsignedTerm.type) == 64 &&
                !integersCompareExactly(signedTerm.type, unsignedTerm.type))
                return orderComparison(CSupport::orderSignedUnsigned, cast(Type::Int64, signedTerm),
                                       unsignedTerm.text, signedLeft, relation);
            if (!integersCompareExactly(signedTerm.type, unsignedTerm.type))
                (signedLeft ? rightText : leftText) = cast(Type::Int64, unsignedTerm);
        }
    } else if (isInteger(left.type) != isInteger(right.type)) {
        const bool integerLeft = isInteger(left.type);
        const Term& integer = integerLeft ? left : right;
        const Term& real = integerLeft ? right : left;
        if (bitWidth(integer.type) == 64) {
            const CSupport support =
                isSignedInteger(integer.type) ? CSupport::orderSignedReal : CSupport::orderUnsignedReal;
            return orderComparison(support, integer.text, real.text, integerLeft, relation);
        }
        if (!realHoldsInteger(integer.type, real.type))
            (integerLeft ? leftText : rightText) = cast(Type::Double, integer);
    }
    return leftText + symbol + rightText;
}

// The support function tells how the integer relates to the other value:
// bit 1 less, 2 equal, 4 greater, none for no order (NaN).
std::string CTranslator::orderComparison(CSupport support, const std::string& integer,
                                         const std::string& other, bool integerLeft, Relation relation) {
    m_support.insert(support);
    const std::string call =
        cSupportName(support, m_session.getPrefix()) + "(" + integer + ", " + other + ")";
    const char* less = integerLeft ? "1u" : "4u";
    const char* greater = integerLeft ? "4u" : "1u";
    switch (relation) {
    case Relation::less:
        return "(" + call + " & " + less + ") != 0u";
    case Relation::lessEqual:
        return "(" + call + " & (" + less + " | 2u)) != 0u";
    case Relation::greater:
        return "(" + call + " & " + greater + ") != 0u";
    case Relation::greaterEqual:
        return "(" + call + " & (" + greater + " | 2u)) != 0u";
    case Relation::equal:
        return "(" + call + " & 2u) != 0u";
    case Relation::unequal:
        break;
    }
    return "(" + call + " & 2u) == 0u";
}

// An integer quotient or remainder by 0 has no value in the simulation; a
// comparison with it does not hold, except that two such are equal and that
// "!=" holds when only one side has a value.
std::string CTranslator::withRefusals(const std::string& test, const Term& left, const Term& right,
                                      Relation relation) {
    const std::string leftValid = divisorsValid(left.divisors);
    const std::string rightValid = divisorsValid(right.divisors);
    if (relation != Relation::equal && relation != Relation::unequal) {
        const std::string valid = leftValid.empty()    ? rightValid
                                  : rightValid.empty() ? leftValid
                                                       : leftValid + " && " + rightValid;
        return "(" + valid + " && " + test + ")";
    }
    const bool equal = relation == Relation::equal;
    if (leftValid.empty() || rightValid.empty()) {
        const std::string& valid = leftValid.empty() ? rightValid : leftValid;
        return equal ? "(" + valid + " && " + test + ")" : "(!" + valid + " || " + test + ")";
    }
    const std::string otherwise =
        equal ? "!" + leftValid + " && !" + rightValid : leftValid + " || " + rightValid;
    return "((" + leftValid + " && " + rightValid + ") ? " + test + " : (" + otherwise + "))";
}

} // namespace orvogen::expr::gen::detail
