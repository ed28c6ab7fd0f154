#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <typeindex>

#include "zeb/core/variant/Variant.h"

namespace zeb::core::variant {

// Typed conversions of values by the rules of docs/values.md. The caller sets the
// success flag to true; a conversion that is refused or saturates sets it to false.
class Converter {
public:
    static Converter& singleton();

    bool toBool(const Variant& value, bool* ok = nullptr) const;
    std::int8_t toInt8(const Variant& value, bool* ok = nullptr) const;
    std::uint8_t toUInt8(const Variant& value, bool* ok = nullptr) const;
    std::int16_t toInt16(const Variant& value, bool* ok = nullptr) const;
    std::uint16_t toUInt16(const Variant& value, bool* ok = nullptr) const;
    std::int32_t toInt32(const Variant& value, bool* ok = nullptr) const;
    std::uint32_t toUInt32(const Variant& value, bool* ok = nullptr) const;
    std::int64_t toInt64(const Variant& value, bool* ok = nullptr) const;
    std::uint64_t toUInt64(const Variant& value, bool* ok = nullptr) const;
    float toFloat(const Variant& value, bool* ok = nullptr) const;
    double toDouble(const Variant& value, bool* ok = nullptr) const;
    std::string toString(const Variant& value, bool* ok = nullptr) const;
    memory::ByteArray toByteArray(const Variant& value, bool* ok = nullptr) const;

    // The value converted to the type of that name; the empty value when the name
    // is no value type or the conversion is refused. A saturated result is kept.
    Variant convert(const Variant& value, std::string_view typeName, bool* ok = nullptr) const;

    // By type name: "float" and "double"; "int8" … "int64"; "uint8" … "uint64".
    bool isReal(std::string_view typeName) const;
    bool isSignedInteger(std::string_view typeName) const;
    bool isUnsignedInteger(std::string_view typeName) const;

    // Values of other types (held by a Variant made from them) join the conversions
    // through these: a type registered under a friendly name is a target of
    // `convert` by that name, and a function registered for a pair (target type,
    // type held) converts such values, to "string" as well. What a registered
    // function throws reaches the caller.
    using ConvertFunction = Variant (*)(const Variant& value);
    void registerFriendlyName(std::type_index type, const std::string& name);
    // The registered name of a type; empty when it has none.
    std::string friendlyName(std::type_index type) const;
    void registerConvertFunction(std::type_index target, std::type_index source, ConvertFunction function);

private:
    Converter() = default;
};

} // namespace zeb::core::variant
