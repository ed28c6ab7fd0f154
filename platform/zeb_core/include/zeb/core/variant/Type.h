#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "zeb/core/memory/ByteArray.h"

namespace zeb::core::variant {

// The kinds of value a Variant tells apart. The order is the order of the
// alternatives in Variant's storage.
enum class Type {
    Empty,
    Bool,
    Int8,
    UInt8,
    Int16,
    UInt16,
    Int32,
    UInt32,
    Int64,
    UInt64,
    Float,
    Double,
    String,
    ByteArray,
    Other,
};

// "bool", "int8" … "uint64", "float", "double", "string", "bytearray"; the empty
// text for Empty and Other.
std::string_view typeName(Type type);

// The type of a type name; nothing for a name that is no value type.
std::optional<Type> typeFromName(std::string_view name);

bool isInteger(Type type);
bool isSignedInteger(Type type);
bool isUnsignedInteger(Type type);
bool isReal(Type type);
// Integers, reals and bool.
bool isNumeric(Type type);
// Width in bits of a numeric type (bool counts as 8).
int bitWidth(Type type);

namespace detail {

template <class T>
constexpr Type typeOf() {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, bool>)
        return Type::Bool;
    else if constexpr (std::is_integral_v<U> && !std::is_same_v<U, char8_t> && !std::is_same_v<U, char16_t> &&
                       !std::is_same_v<U, char32_t> && !std::is_same_v<U, wchar_t>) {
        constexpr bool isSigned = std::is_signed_v<U> || std::is_same_v<U, char>;
        if constexpr (sizeof(U) == 1)
            return isSigned ? Type::Int8 : Type::UInt8;
        else if constexpr (sizeof(U) == 2)
            return isSigned ? Type::Int16 : Type::UInt16;
        else if constexpr (sizeof(U) == 4)
            return isSigned ? Type::Int32 : Type::UInt32;
        else
            return isSigned ? Type::Int64 : Type::UInt64;
    } else if constexpr (std::is_same_v<U, float>)
        return Type::Float;
    else if constexpr (std::is_same_v<U, double>)
        return Type::Double;
    else if constexpr (std::is_same_v<U, std::string>)
        return Type::String;
    else if constexpr (std::is_same_v<U, memory::ByteArray>)
        return Type::ByteArray;
    else
        return Type::Other;
}

} // namespace detail
} // namespace zeb::core::variant
