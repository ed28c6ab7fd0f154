#pragma once

// The text of a value that two runs compare: integers (and bools) in decimal,
// reals with 17 significant digits (so that every double has its own text, -0
// included), a NaN as "nan" whatever its sign, a string as "s" and the
// hexadecimal digits of its bytes (so that no blank or line break splits it),
// and "empty" for no value.

#include "zeb/core/variant/Variant.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace testing_support {

// A string's text as valueText writes it.
inline std::string stringText(const std::string& text) {
    std::string hex = "s";
    char digits[3];
    for (const char byte : text) {
        std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned char>(byte));
        hex += digits;
    }
    return hex;
}

inline std::string valueText(const zeb::core::variant::Variant& value) {
    switch (value.type()) {
    case zeb::core::variant::Type::Int8:
    case zeb::core::variant::Type::Int16:
    case zeb::core::variant::Type::Int32:
    case zeb::core::variant::Type::Int64:
        return std::to_string(value.toInt64());
    case zeb::core::variant::Type::Bool:
    case zeb::core::variant::Type::UInt8:
    case zeb::core::variant::Type::UInt16:
    case zeb::core::variant::Type::UInt32:
    case zeb::core::variant::Type::UInt64:
        return std::to_string(value.toUInt64());
    case zeb::core::variant::Type::Float:
    case zeb::core::variant::Type::Double: {
        const double real = value.toDouble();
        if (std::isnan(real))
            return "nan";
        char text[40];
        std::snprintf(text, sizeof text, "%.17g", real);
        return text;
    }
    case zeb::core::variant::Type::String:
        return stringText(value.toString());
    case zeb::core::variant::Type::Empty:
        return "empty";
    default:
        return value.typeName();
    }
}

} // namespace testing_support
