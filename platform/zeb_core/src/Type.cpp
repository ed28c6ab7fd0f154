/*
 * Maps value types to their names and back, and sorts them into signed, unsigned, real and
 * numeric. The name table is indexed by the numeric value of Type, so its order must follow the
 * enumerators in both directions.
 */
#include "zeb/core/variant/Type.h"

#include <array>

namespace zeb::core::variant {

namespace {
constexpr std::array<std::string_view, 15> kNames = {
    "", "bool", "int8", "uint8", "int16", "uint16", "int32", "uint32", "int64", "uint64",
    "float", "double", "string", "bytearray", "",
};
} // namespace

std::string_view typeName(Type type) { return kNames[static_cast<std::size_t>(type)]; }

std::optional<Type> typeFromName(std::string_view name) {
    // The first and last table entries are empty strings, so an empty name would otherwise match
    // index 0 instead of being refused.
    if (name.empty())
        return std::nullopt;
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        // The match is exact and case-sensitive: "int8" gives index 2, "Int8" gives nothing.
        if (kNames[i] == name)
            return static_cast<Type>(i);
    }
    return std::nullopt;
}

bool isSignedInteger(Type type) {
    return type == Type::Int8 || type == Type::Int16 || type == Type::Int32 || type == Type::Int64;
}

bool isUnsignedInteger(Type type) {
    return type == Type::UInt8 || type == Type::UInt16 || type == Type::UInt32 || type == Type::UInt64;
}

bool isInteger(Type type) { return isSignedInteger(type) || isUnsignedInteger(type); }
bool isReal(Type type) { return type == Type::Float || type == Type::Double; }
bool isNumeric(Type type) { return isInteger(type) || isReal(type) || type == Type::Bool; }

int bitWidth(Type type) {
    switch (type) {
    // Bool counts as 8 bits wide; types without a numeric width fall to the default and give 0.
    case Type::Bool:
    case Type::Int8:
    case Type::UInt8:
        return 8;
    case Type::Int16:
    case Type::UInt16:
        return 16;
    case Type::Int32:
    case Type::UInt32:
    case Type::Float:
        return 32;
    case Type::Int64:
    case Type::UInt64:
    case Type::Double:
        return 64;
    default:
        return 0;
    }
}

} // namespace zeb::core::variant
