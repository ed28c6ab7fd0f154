/*
 * Converts a Variant to a requested type in two stages. A helper for each target family (integer,
 * real, bool, text, bytes) reads the held value and returns a Result, which pairs a value with a
 * status. Then `report` hands out the plain value for the typed methods, while `toVariant` wraps
 * it for `convert` and turns a refusal into the empty value. The success flag is only ever cleared
 * here, so it means something only if the caller set it to true beforehand.
 */
#include "zeb/core/variant/Converter.h"

#include <cmath>
#include <limits>
#include <utility>

#include "Numeric.h"
#include "RealConversion.h"
#include "TextForm.h"
#include "ValueHooks.h"

namespace zeb::core::variant {

namespace {

using detail::Numeric;
using detail::Result;
using detail::Status;

// Leaves the flag alone on success, so one flag can gather the failures of several conversions. A
// refused result still returns its placeholder value, such as 0.
template <class T>
T report(Result<T> result, bool* ok) {
    if (ok && result.status != Status::Ok)
        *ok = false;
    return result.value;
}

// std::in_range compares by mathematical value whatever the signedness, where a plain comparison
// would turn -1 into a huge unsigned number. For uint8, -1 saturates to 0 and 300 to 255.
template <class I, class N>
Result<I> integerFromInteger(N value) {
    if (std::in_range<I>(value))
        return {static_cast<I>(value)};
    return {value < 0 ? std::numeric_limits<I>::min() : std::numeric_limits<I>::max(), Status::Saturated};
}

// Truncates toward zero, as a C cast does, and saturates outside I's range.
template <class I>
Result<I> integerFromReal(double value) {
    // NaN makes both range checks below false and would reach the cast, which is undefined for it.
    if (std::isnan(value))
        return {0, Status::Refused};
    // Truncation comes before the range checks so that a fraction alone does not saturate: for
    // uint8, 255.9 gives 255 and -0.5 gives 0, both successes.
    double truncated = std::trunc(value);
    // 2^digits is the first value above I's maximum and exact as a double.
    const double limit = std::ldexp(1.0, std::numeric_limits<I>::digits);
    const double lowest = std::is_signed_v<I> ? -limit : 0.0;
    // The limit itself is already out of range, hence >=. For int8 the limit is 128 and the lowest
    // value -128; infinities saturate here too.
    if (truncated >= limit)
        return {std::numeric_limits<I>::max(), Status::Saturated};
    if (truncated < lowest)
        return {std::numeric_limits<I>::min(), Status::Saturated};
    return {static_cast<I>(truncated)};
}

template <class I>
Result<I> toInteger(const Variant& value) {
    // Text is tried as an integer first, because going through a double would round large 64-bit
    // values. Only text that fails there is read as a real and then truncated or saturated like a
    // held one, so a text read as 3.7 gives 3.
    if (const std::string* text = detail::stringOf(value)) {
        if (auto parsed = text::parseInteger<I>(*text))
            return {*parsed};
        if (auto real = text::parseReal<double>(*text))
            return integerFromReal<I>(*real);
        return {0, Status::Refused};
    }
    Numeric n = detail::numericOf(value);
    switch (n.kind) {
    case Numeric::Kind::Signed:
        return integerFromInteger<I>(n.signedValue);
    case Numeric::Kind::Unsigned:
        return integerFromInteger<I>(n.unsignedValue);
    case Numeric::Kind::Real:
        return integerFromReal<I>(n.realValue);
    case Numeric::Kind::None:
        break;
    }
    return {0, Status::Refused};
}

template <class R>
Result<R> toReal(const Variant& value) {
    if (const auto real = detail::heldRealAs<R>(value))
        return *real;
    if (const std::string* text = detail::stringOf(value)) {
        // Parsed directly as R, not as a double that is narrowed afterwards.
        if (auto parsed = text::parseReal<R>(*text))
            return {*parsed};
        return {0, Status::Refused};
    }
    Numeric n = detail::numericOf(value);
    switch (n.kind) {
    case Numeric::Kind::Signed:
        // Integers beyond the precision of R are rounded and still count as success: 16777217
        // becomes 16777216 as a float. Saturation cannot occur, since every 64-bit integer lies
        // within float's range.
        return {static_cast<R>(n.signedValue)};
    case Numeric::Kind::Unsigned:
        return {static_cast<R>(n.unsignedValue)};
    case Numeric::Kind::Real:
        return detail::fromReal<R>(n.realValue);
    case Numeric::Kind::None:
        break;
    }
    return {0, Status::Refused};
}

Result<bool> toBoolean(const Variant& value) {
    if (const std::string* text = detail::stringOf(value)) {
        if (auto parsed = text::parseBool(*text))
            return {*parsed};
        // Text that is no bool word may still be a number, true when nonzero. NaN is excluded
        // explicitly because it compares unequal to 0.0 and would otherwise come out true.
        if (auto real = text::parseReal<double>(*text); real && !std::isnan(*real))
            return {*real != 0.0};
        return {false, Status::Refused};
    }
    Numeric n = detail::numericOf(value);
    switch (n.kind) {
    case Numeric::Kind::Signed:
        return {n.signedValue != 0};
    case Numeric::Kind::Unsigned:
        return {n.unsignedValue != 0};
    case Numeric::Kind::Real:
        if (std::isnan(n.realValue))
            return {false, Status::Refused};
        return {n.realValue != 0.0};
    case Numeric::Kind::None:
        break;
    }
    return {false, Status::Refused};
}

Result<std::string> toText(const Variant& value) {
    // Values of other types depend on a function registered for the target std::string. Its result
    // must itself hold a string; anything else is refused, not converted further.
    if (detail::otherOf(value)) {
        if (auto conversion = detail::findConversion(typeid(std::string), detail::heldType(value))) {
            const Variant converted = conversion(value);
            if (const std::string* text = detail::stringOf(converted))
                return {*text};
        }
        return {std::string(), Status::Refused};
    }
    return std::visit(
        [](const auto& held) -> Result<std::string> {
            using T = std::decay_t<decltype(held)>;
            // bool has to be tested before the integral types, as it is one of them and would
            // print as 1 or 0. std::to_string promotes int8, so 65 gives "65" and not a character.
            // The empty value ends in the last branch and is refused.
            if constexpr (std::is_same_v<T, bool>)
                return {held ? "true" : "false"};
            else if constexpr (std::is_integral_v<T>)
                return {std::to_string(held)};
            else if constexpr (std::is_floating_point_v<T>)
                return {text::formatReal(held)};
            else if constexpr (std::is_same_v<T, std::shared_ptr<const std::string>>)
                return {*held};
            else if constexpr (std::is_same_v<T, std::shared_ptr<const memory::ByteArray>>)
                return {text::formatHex(*held)};
            else
                return {std::string(), Status::Refused};
        },
        detail::Access::storage(value));
}

// Text gives its characters as raw bytes without decoding hex, so this does not undo `toText`.
// Numbers are refused.
Result<memory::ByteArray> toBytes(const Variant& value) {
    if (const memory::ByteArray* bytes = detail::byteArrayOf(value))
        return {*bytes};
    if (const std::string* text = detail::stringOf(value))
        return {memory::ByteArray(text->data(), text->size())};
    return {memory::ByteArray(), Status::Refused};
}

// A refusal becomes the empty value, which a caller can tell from a genuine 0. A saturated result
// is kept with the flag cleared: 300 converted to "int8" holds 127.
template <class T>
Variant toVariant(Result<T> result, bool* ok) {
    if (result.status == Status::Refused) {
        if (ok)
            *ok = false;
        return Variant();
    }
    return Variant(report(std::move(result), ok));
}

// A conversion to a type of another library, registered under its friendly name.
Variant convertToRegistered(const Variant& value, std::string_view typeName, bool* ok) {
    // typeid(void) stands for a name that no type is registered under.
    const std::type_index target = detail::typeOfFriendlyName(typeName);
    const std::type_index source = detail::heldType(value);
    if (target != typeid(void)) {
        // Returning the value itself keeps its serial number.
        if (source == target)
            return value;
        // The function's result is passed on as it is, and the flag stays untouched.
        if (auto conversion = detail::findConversion(target, source))
            return conversion(value);
    }
    if (ok)
        *ok = false;
    return Variant();
}

} // namespace

Converter& Converter::singleton() {
    // Created on first use; the language makes this initialisation thread-safe.
    static Converter instance;
    return instance;
}

// The typed methods return 0, false or an empty value on refusal, so only the flag tells that from
// a real result.
bool Converter::toBool(const Variant& v, bool* ok) const { return report(toBoolean(v), ok); }
std::int8_t Converter::toInt8(const Variant& v, bool* ok) const { return report(toInteger<std::int8_t>(v), ok); }
std::uint8_t Converter::toUInt8(const Variant& v, bool* ok) const { return report(toInteger<std::uint8_t>(v), ok); }
std::int16_t Converter::toInt16(const Variant& v, bool* ok) const { return report(toInteger<std::int16_t>(v), ok); }
std::uint16_t Converter::toUInt16(const Variant& v, bool* ok) const {
    return report(toInteger<std::uint16_t>(v), ok);
}
std::int32_t Converter::toInt32(const Variant& v, bool* ok) const { return report(toInteger<std::int32_t>(v), ok); }
std::uint32_t Converter::toUInt32(const Variant& v, bool* ok) const {
    return report(toInteger<std::uint32_t>(v), ok);
}
std::int64_t Converter::toInt64(const Variant& v, bool* ok) const { return report(toInteger<std::int64_t>(v), ok); }
std::uint64_t Converter::toUInt64(const Variant& v, bool* ok) const {
    return report(toInteger<std::uint64_t>(v), ok);
}
float Converter::toFloat(const Variant& v, bool* ok) const { return report(toReal<float>(v), ok); }
double Converter::toDouble(const Variant& v, bool* ok) const { return report(toReal<double>(v), ok); }
std::string Converter::toString(const Variant& v, bool* ok) const { return report(toText(v), ok); }
memory::ByteArray Converter::toByteArray(const Variant& v, bool* ok) const { return report(toBytes(v), ok); }

Variant Converter::convert(const Variant& value, std::string_view typeName, bool* ok) const {
    // Built-in names are looked up first, so a type registered under a name such as "int32" is not
    // reached through it. Even a conversion to the type already held builds a new Variant here,
    // with a new serial number.
    std::optional<Type> type = typeFromName(typeName);
    if (!type)
        return convertToRegistered(value, typeName, ok);
    switch (*type) {
    case Type::Bool:
        return toVariant(toBoolean(value), ok);
    case Type::Int8:
        return toVariant(toInteger<std::int8_t>(value), ok);
    case Type::UInt8:
        return toVariant(toInteger<std::uint8_t>(value), ok);
    case Type::Int16:
        return toVariant(toInteger<std::int16_t>(value), ok);
    case Type::UInt16:
        return toVariant(toInteger<std::uint16_t>(value), ok);
    case Type::Int32:
        return toVariant(toInteger<std::int32_t>(value), ok);
    case Type::UInt32:
        return toVariant(toInteger<std::uint32_t>(value), ok);
    case Type::Int64:
        return toVariant(toInteger<std::int64_t>(value), ok);
    case Type::UInt64:
        return toVariant(toInteger<std::uint64_t>(value), ok);
    case Type::Float:
        return toVariant(toReal<float>(value), ok);
    case Type::Double:
        return toVariant(toReal<double>(value), ok);
    case Type::String:
        return toVariant(toText(value), ok);
    case Type::ByteArray:
        return toVariant(toBytes(value), ok);
    // Neither kind is a conversion target; both end in the refusal below.
    case Type::Empty:
    case Type::Other:
        break;
    }
    if (ok)
        *ok = false;
    return Variant();
}

// Only built-in names can match in these three queries; any other name gives false.
bool Converter::isReal(std::string_view name) const {
    auto type = typeFromName(name);
    return type && variant::isReal(*type);
}

bool Converter::isSignedInteger(std::string_view name) const {
    auto type = typeFromName(name);
    return type && variant::isSignedInteger(*type);
}

bool Converter::isUnsignedInteger(std::string_view name) const {
    auto type = typeFromName(name);
    return type && variant::isUnsignedInteger(*type);
}

} // namespace zeb::core::variant
