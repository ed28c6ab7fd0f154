#pragma once

#include <typeindex>

#include "zeb/core/variant/Variant.h"

namespace zeb::core::variant {

// Arithmetic and comparison across the numeric types (docs/values.md fixes the
// result types, wrap-around and division by zero). An operation that is refused
// sets `ok`, when given, to false and gives the empty value or false.
class Math {
public:
    static Math& singleton();
    void init();
    void done();

    Variant addition(const Variant& a, const Variant& b, bool* ok = nullptr) const;
    Variant subtraction(const Variant& a, const Variant& b, bool* ok = nullptr) const;
    Variant multiplication(const Variant& a, const Variant& b, bool* ok = nullptr) const;
    Variant division(const Variant& a, const Variant& b, bool* ok = nullptr) const;
    Variant modulo(const Variant& a, const Variant& b, bool* ok = nullptr) const;

    bool isEqual(const Variant& a, const Variant& b, bool* ok = nullptr) const;
    bool isNotEqual(const Variant& a, const Variant& b, bool* ok = nullptr) const;
    bool isLess(const Variant& a, const Variant& b, bool* ok = nullptr) const;
    bool isLessEqual(const Variant& a, const Variant& b, bool* ok = nullptr) const;
    bool isGreater(const Variant& a, const Variant& b, bool* ok = nullptr) const;
    bool isGreaterEqual(const Variant& a, const Variant& b, bool* ok = nullptr) const;

    // The type of an arithmetic result from operands of these numeric types;
    // bool counts as uint8. Code generation computes as the operations do.
    static Type resultType(Type a, Type b);

    // Operations on values of other types (held by a Variant made from them) are
    // registered per pair of held types; the codes are the maker's (addition 2,
    // equality 2). Without a registered function such values refuse arithmetic and
    // are equal only when they are the same write.
    enum class BinaryOperator { Addition = 2, Subtraction, Multiplication, Division, Modulo };
    enum class CompareOperator { Equal = 2, NotEqual, Less, LessEqual, Greater, GreaterEqual };
    using BinaryOperatorFunction = Variant (*)(const Variant& a, const Variant& b);
    using CompareFunction = bool (*)(const Variant& a, const Variant& b);
    void registerBinaryOperator_i(BinaryOperator op, std::type_index a, std::type_index b,
                                  BinaryOperatorFunction function);
    void registerCompare_i(CompareOperator op, std::type_index a, std::type_index b,
                           CompareFunction function);

private:
    Math() = default;
};

} // namespace zeb::core::variant
