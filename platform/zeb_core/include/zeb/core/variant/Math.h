#pragma once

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

private:
    Math() = default;
};

} // namespace zeb::core::variant
