/*
 * Computes and compares values of mixed types. Arithmetic reads both operands as numbers, picks
 * one result type with resultType, and computes in double, float or wrapping 64-bit integers that
 * are then cut to the result's width. Comparison yields an equality flag and an optional order,
 * which the public predicates test. Operators registered for other types are looked up through the
 * value hooks: arithmetic asks for them when an operand is not a number, comparison before its own
 * rules. The functions keep no state between calls and report through ok, which may be null.
 */
#include "zeb/core/variant/Math.h"

#include <cmath>
#include <compare>
#include <limits>
#include <optional>
#include <utility>

#include "Numeric.h"
#include "ValueHooks.h"

namespace zeb::core::variant {

namespace {

using detail::Numeric;

// The enumerators index kCodes in registeredOperator, so both lists must keep the same order.
enum class Operation { Add, Subtract, Multiply, Divide, Modulo };

// Bool counts as an 8-bit unsigned number, so true + true gives the UInt8 value 2.
Type arithmeticType(Type type) {
    return type == Type::Bool ? Type::UInt8 : type;
}

Type integerType(bool isSigned, int width) {
    switch (width) {
    case 8:
        return isSigned ? Type::Int8 : Type::UInt8;
    case 16:
        return isSigned ? Type::Int16 : Type::UInt16;
    case 32:
        return isSigned ? Type::Int32 : Type::UInt32;
    default:
        return isSigned ? Type::Int64 : Type::UInt64;
    }
}

double realOf(const Numeric& n) {
    switch (n.kind) {
    case Numeric::Kind::Signed:
        return static_cast<double>(n.signedValue);
    case Numeric::Kind::Unsigned:
        return static_cast<double>(n.unsignedValue);
    default:
        return n.realValue;
    }
}

// A signed value is sign-extended to 64 bits, so Int8 -1 becomes all ones and its low bits are
// right at any narrower width. Reals must not come here: arithmetic has returned before this call
// when either operand is real.
std::uint64_t bitsOf(const Numeric& n) {
    return n.kind == Numeric::Kind::Signed ? static_cast<std::uint64_t>(n.signedValue) : n.unsignedValue;
}

// The low `width` bits, read as a signed or unsigned integer of that width.
std::int64_t signedOfWidth(std::uint64_t bits, int width) {
    // Shifting a 64-bit one by 64 places would be undefined, so the full width is handled apart.
    if (width == 64)
        return static_cast<std::int64_t>(bits);
    std::uint64_t mask = (std::uint64_t{1} << width) - 1;
    std::uint64_t sign = std::uint64_t{1} << (width - 1);
    bits &= mask;
    // Flipping the sign bit and subtracting its weight extends the sign. For 0xFF at width 8, 0xFF
    // ^ 0x80 is 127, and 127 - 128 gives -1.
    return static_cast<std::int64_t>(bits ^ sign) - static_cast<std::int64_t>(sign);
}

std::uint64_t unsignedOfWidth(std::uint64_t bits, int width) {
    return width == 64 ? bits : bits & ((std::uint64_t{1} << width) - 1);
}

// The narrowing casts do the wrapping that integerOperation leaves undone: 200 + 100 as UInt8
// arrives as 300 and is stored as 44.
Variant integerVariant(Type type, std::uint64_t bits) {
    switch (type) {
    case Type::Int8:
        return Variant(static_cast<std::int8_t>(bits));
    case Type::UInt8:
        return Variant(static_cast<std::uint8_t>(bits));
    case Type::Int16:
        return Variant(static_cast<std::int16_t>(bits));
    case Type::UInt16:
        return Variant(static_cast<std::uint16_t>(bits));
    case Type::Int32:
        return Variant(static_cast<std::int32_t>(bits));
    case Type::UInt32:
        return Variant(static_cast<std::uint32_t>(bits));
    case Type::Int64:
        return Variant(static_cast<std::int64_t>(bits));
    default:
        return Variant(bits);
    }
}

template <class R>
R realOperation(Operation op, R a, R b) {
    switch (op) {
    case Operation::Add:
        return a + b;
    case Operation::Subtract:
        return a - b;
    case Operation::Multiply:
        return a * b;
    case Operation::Divide:
        // A zero divisor is not refused for reals: by IEEE rules the result is an infinity or NaN,
        // whereas integers report failure.
        return a / b;
    case Operation::Modulo:
        break;
    }
    // The remainder takes the sign of a, as the integer % does: -7 modulo 3 is -1.
    return std::fmod(a, b);
}

// Integer arithmetic wraps modulo 2^width; division by zero gives nothing.
std::optional<std::uint64_t> integerOperation(Operation op, std::uint64_t a, std::uint64_t b, Type type) {
    int width = bitWidth(type);
    // Sums, differences and products have the same low bits for signed and unsigned operands, so
    // they need no width and cannot hit signed overflow. Division depends on the true values, so
    // it goes on below.
    switch (op) {
    case Operation::Add:
        return a + b;
    case Operation::Subtract:
        return a - b;
    case Operation::Multiply:
        return a * b;
    case Operation::Divide:
    case Operation::Modulo:
        break;
    }
    if (isSignedInteger(type)) {
        std::int64_t x = signedOfWidth(a, width);
        std::int64_t y = signedOfWidth(b, width);
        if (y == 0)
            return std::nullopt;
        // The quotient 2^63 does not fit, and computing it would be undefined behaviour. It wraps
        // back to x, with remainder 0. Narrower types need no such case: Int8 -128 / -1 gives 128
        // here and wraps to -128 in integerVariant.
        if (x == std::numeric_limits<std::int64_t>::min() && y == -1) // the one quotient that overflows
            return op == Operation::Divide ? static_cast<std::uint64_t>(x) : 0;
        return static_cast<std::uint64_t>(op == Operation::Divide ? x / y : x % y);
    }
    std::uint64_t x = unsignedOfWidth(a, width);
    std::uint64_t y = unsignedOfWidth(b, width);
    if (y == 0)
        return std::nullopt;
    return op == Operation::Divide ? x / y : x % y;
}

// Gives null when neither operand holds a value of another type, which spares the lookup for pairs
// such as a string and a number.
Math::BinaryOperatorFunction registeredOperator(Operation op, const Variant& a, const Variant& b) {
    if (!detail::otherOf(a) && !detail::otherOf(b))
        return nullptr;
    static constexpr Math::BinaryOperator kCodes[] = {
        Math::BinaryOperator::Addition, Math::BinaryOperator::Subtraction,
        Math::BinaryOperator::Multiplication, Math::BinaryOperator::Division, Math::BinaryOperator::Modulo};
    return detail::findOperator(kCodes[static_cast<int>(op)], detail::heldType(a), detail::heldType(b));
}

// Refusal returns an empty Variant and sets ok to false. It happens when a non-numeric operand has
// no registered operator, or when integers are divided by zero.
Variant arithmetic(Operation op, const Variant& a, const Variant& b, bool* ok) {
    Numeric x = detail::numericOf(a);
    Numeric y = detail::numericOf(b);
    auto refuse = [ok] {
        if (ok)
            *ok = false;
        return Variant();
    };
    // A registered operator is looked up only when an operand is not a number, so it cannot
    // replace the arithmetic of two numbers.
    if (x.kind == Numeric::Kind::None || y.kind == Numeric::Kind::None) {
        if (auto function = registeredOperator(op, a, b)) {
            if (ok)
                *ok = true;
            return function(a, b);
        }
        return refuse();
    }

    Type type = Math::resultType(a.type(), b.type());
    if (ok)
        *ok = true;
    if (type == Type::Double)
        return Variant(realOperation(op, realOf(x), realOf(y)));
    // Both operands are narrowed before the operation. An Int32 of 16777217 plus a Float 0
    // therefore gives 16777216, the nearest float.
    if (type == Type::Float)
        return Variant(realOperation(op, static_cast<float>(realOf(x)), static_cast<float>(realOf(y))));
    std::optional<std::uint64_t> bits = integerOperation(op, bitsOf(x), bitsOf(y), type);
    // Missing bits mean a zero divisor; refuse then overwrites the true already stored in ok.
    return bits ? integerVariant(type, *bits) : refuse();
}

// How two values relate: whether they are equal, and their order when they have
// one (unordered for NaN, absent for pairs that have no order).
struct Comparison {
    bool equal = false;
    std::optional<std::partial_ordering> order;
};

Comparison compareNumbers(const Numeric& x, const Numeric& y) {
    std::partial_ordering order = std::partial_ordering::unordered;
    if (x.kind == Numeric::Kind::Real || y.kind == Numeric::Kind::Real) {
        // long double holds every 64-bit integer and every double exactly.
        auto exact = [](const Numeric& n) -> long double {
            switch (n.kind) {
            case Numeric::Kind::Signed:
                return static_cast<long double>(n.signedValue);
            case Numeric::Kind::Unsigned:
                return static_cast<long double>(n.unsignedValue);
            default:
                return n.realValue;
            }
        };
        // Values are compared without rounding to a common type, so a Float 0.1 is greater than a
        // Double 0.1, because its nearest float lies slightly above.
        order = exact(x) <=> exact(y);
    } else if (x.kind == Numeric::Kind::Signed) {
        // The std::cmp functions compare by mathematical value. A plain < would convert -1 to a
        // huge unsigned number and place it above 1.
        order = y.kind == Numeric::Kind::Signed
                    ? x.signedValue <=> y.signedValue
                    : (std::cmp_less(x.signedValue, y.unsignedValue) ? std::partial_ordering::less
                       : std::cmp_equal(x.signedValue, y.unsignedValue) ? std::partial_ordering::equivalent
                                                                        : std::partial_ordering::greater);
    } else {
        order = y.kind == Numeric::Kind::Unsigned
                    ? x.unsignedValue <=> y.unsignedValue
                    : (std::cmp_less(x.unsignedValue, y.signedValue) ? std::partial_ordering::less
                       : std::cmp_equal(x.unsignedValue, y.signedValue) ? std::partial_ordering::equivalent
                                                                        : std::partial_ordering::greater);
    }
    // An unordered result is not equal to 0, so NaN is unequal even to itself.
    return {order == 0, order};
}

// Two reals of one type, the common case of a running program's values,
// compare as themselves: widening them would not change their order.
template <class Real>
std::optional<Comparison> compareReals(const Variant& a, const Variant& b) {
    // A Float paired with a Double fails this test for either Real and is left to compareNumbers.
    if (!a.holds<Real>() || !b.holds<Real>())
        return std::nullopt;
    const std::partial_ordering order = a.get<Real>() <=> b.get<Real>();
    return Comparison{order == 0, order};
}

Comparison compare(const Variant& a, const Variant& b) {
    if (const auto reals = compareReals<double>(a, b))
        return *reals;
    if (const auto reals = compareReals<float>(a, b))
        return *reals;
    Numeric x = detail::numericOf(a);
    Numeric y = detail::numericOf(b);
    // A number paired with a string is not converted: it passes every case below and ends as
    // unequal without an order.
    if (x.kind != Numeric::Kind::None && y.kind != Numeric::Kind::None)
        return compareNumbers(x, y);

    const std::string* textA = detail::stringOf(a);
    const std::string* textB = detail::stringOf(b);
    if (textA && textB) {
        // The order is by character code, not by language, so "Zebra" comes before "apple".
        std::partial_ordering order = *textA <=> *textB;
        return {order == 0, order};
    }
    // Two empty values are equal, an empty and a filled one are not, and neither pair has an
    // order.
    if (a.isEmpty() || b.isEmpty())
        return {a.isEmpty() && b.isEmpty(), std::nullopt};

    const memory::ByteArray* bytesA = detail::byteArrayOf(a);
    const memory::ByteArray* bytesB = detail::byteArrayOf(b);
    if (bytesA && bytesB)
        return {*bytesA == *bytesB, std::nullopt};

    // Values of other types are equal only when they are the same write.
    const void* otherA = detail::otherOf(a);
    return {otherA && otherA == detail::otherOf(b), std::nullopt};
}

// The registered comparison of values of other types, when there is one.
Math::CompareFunction registeredComparison(Math::CompareOperator op, const Variant& a, const Variant& b) {
    if (!detail::otherOf(a) && !detail::otherOf(b))
        return nullptr;
    return detail::findComparison(op, detail::heldType(a), detail::heldType(b));
}

bool ordered(Math::CompareOperator op, const Variant& a, const Variant& b, bool* ok,
             bool (*test)(std::partial_ordering)) {
    if (auto function = registeredComparison(op, a, b)) {
        if (ok)
            *ok = true;
        return function(a, b);
    }
    Comparison c = compare(a, b);
    // Here ok tells whether the pair can be ordered at all. Comparing 1 with NaN sets it to true,
    // since unordered is still an order value, and the test returns false. A string against a
    // number sets it to false.
    if (ok)
        *ok = c.order.has_value();
    return c.order && test(*c.order);
}

} // namespace

// The result type of mixed arithmetic, as docs/values.md gives it.
Type Math::resultType(Type a, Type b) {
    a = arithmeticType(a);
    b = arithmeticType(b);
    if (a == Type::Double || b == Type::Double)
        return Type::Double;
    if (a == Type::Float || b == Type::Float)
        return Type::Float;
    bool signedA = isSignedInteger(a);
    bool signedB = isSignedInteger(b);
    // With equal signedness the wider type wins and nothing is widened beyond it, so Int8 100 +
    // 100 stays Int8 and wraps to -56.
    if (signedA == signedB)
        return integerType(signedA, std::max(bitWidth(a), bitWidth(b)));
    int signedWidth = signedA ? bitWidth(a) : bitWidth(b);
    int unsignedWidth = signedA ? bitWidth(b) : bitWidth(a);
    // A signed type of twice the unsigned width holds all its values: Int8 with UInt8 gives Int16,
    // and Int32 with UInt32 gives Int64. The width stops at 64, so UInt64 with a signed type gives
    // Int64, where values from 2^63 up wrap to negative.
    return integerType(true, std::min(64, std::max(signedWidth, 2 * unsignedWidth)));
}

Math& Math::singleton() {
    static Math instance;
    return instance;
}

void Math::init() {}
void Math::done() {}

Variant Math::addition(const Variant& a, const Variant& b, bool* ok) const {
    return arithmetic(Operation::Add, a, b, ok);
}
Variant Math::subtraction(const Variant& a, const Variant& b, bool* ok) const {
    return arithmetic(Operation::Subtract, a, b, ok);
}
Variant Math::multiplication(const Variant& a, const Variant& b, bool* ok) const {
    return arithmetic(Operation::Multiply, a, b, ok);
}
Variant Math::division(const Variant& a, const Variant& b, bool* ok) const {
    return arithmetic(Operation::Divide, a, b, ok);
}
Variant Math::modulo(const Variant& a, const Variant& b, bool* ok) const {
    return arithmetic(Operation::Modulo, a, b, ok);
}

bool Math::isEqual(const Variant& a, const Variant& b, bool* ok) const {
    // Any pair can be tested for equality, so ok is true even for values of unrelated types.
    if (ok)
        *ok = true;
    if (auto function = registeredComparison(CompareOperator::Equal, a, b))
        return function(a, b);
    return compare(a, b).equal;
}
bool Math::isNotEqual(const Variant& a, const Variant& b, bool* ok) const {
    if (auto function = registeredComparison(CompareOperator::NotEqual, a, b)) {
        if (ok)
            *ok = true;
        return function(a, b);
    }
    // Without a registered NotEqual this negates isEqual, which may still use a registered Equal.
    // NaN is thus not equal to itself.
    return !isEqual(a, b, ok);
}
bool Math::isLess(const Variant& a, const Variant& b, bool* ok) const {
    return ordered(CompareOperator::Less, a, b, ok, [](std::partial_ordering o) { return o < 0; });
}
bool Math::isLessEqual(const Variant& a, const Variant& b, bool* ok) const {
    // With NaN this is false, and so is isGreater, so neither can be written as the negation of
    // the other.
    return ordered(CompareOperator::LessEqual, a, b, ok, [](std::partial_ordering o) { return o <= 0; });
}
bool Math::isGreater(const Variant& a, const Variant& b, bool* ok) const {
    return ordered(CompareOperator::Greater, a, b, ok, [](std::partial_ordering o) { return o > 0; });
}
bool Math::isGreaterEqual(const Variant& a, const Variant& b, bool* ok) const {
    return ordered(CompareOperator::GreaterEqual, a, b, ok, [](std::partial_ordering o) { return o >= 0; });
}

} // namespace zeb::core::variant
