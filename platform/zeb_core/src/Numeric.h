#pragma once

// The numeric content of a value, as the converter and the arithmetic see it.

#include <cstdint>
#include <string>

#include "zeb/core/variant/Variant.h"

namespace zeb::core::variant::detail {

struct Access {
    static const auto& storage(const Variant& value) { return value.m_value; }
};

struct Numeric {
    enum class Kind { None, Signed, Unsigned, Real };
    Kind kind = Kind::None;
    std::int64_t signedValue = 0;
    std::uint64_t unsignedValue = 0;
    double realValue = 0.0;
};

// Integers and reals as themselves, bool as the unsigned 0 or 1; None otherwise.
Numeric numericOf(const Variant& value);

// The held text, or null when the value holds no string.
const std::string* stringOf(const Variant& value);
const memory::ByteArray* byteArrayOf(const Variant& value);
const void* otherOf(const Variant& value);

} // namespace zeb::core::variant::detail
