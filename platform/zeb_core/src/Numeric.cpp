/*
 * Looks inside a Variant without converting it, for the arithmetic and comparison code. numericOf
 * sorts the held value into signed, unsigned, real or none, and the pointer functions answer null
 * when another kind of value is held.
 */
#include "Numeric.h"

namespace zeb::core::variant::detail {

Numeric numericOf(const Variant& value) {
    return std::visit(
        [](const auto& held) {
            using T = std::decay_t<decltype(held)>;
            // Strings, byte arrays and the other non-numeric contents match no branch below and
            // keep Kind::None.
            Numeric n;
            if constexpr (std::is_same_v<T, bool>) {
                n.kind = Numeric::Kind::Unsigned;
                n.unsignedValue = held ? 1 : 0;
            } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
                n.kind = Numeric::Kind::Signed;
                n.signedValue = held;
            } else if constexpr (std::is_integral_v<T>) {
                n.kind = Numeric::Kind::Unsigned;
                n.unsignedValue = held;
            } else if constexpr (std::is_floating_point_v<T>) {
                n.kind = Numeric::Kind::Real;
                // A float widens to double without loss.
                n.realValue = held;
            }
            return n;
        },
        Access::storage(value));
}

const std::string* stringOf(const Variant& value) {
    auto held = std::get_if<std::shared_ptr<const std::string>>(&Access::storage(value));
    // The value's shared pointer owns the text, so the result must not outlive the last value that
    // holds it.
    return held ? held->get() : nullptr;
}

const memory::ByteArray* byteArrayOf(const Variant& value) {
    auto held = std::get_if<std::shared_ptr<const memory::ByteArray>>(&Access::storage(value));
    return held ? held->get() : nullptr;
}

const void* otherOf(const Variant& value) {
    auto held = std::get_if<std::shared_ptr<const Held>>(&Access::storage(value));
    return held ? held->get() : nullptr;
}

} // namespace zeb::core::variant::detail
