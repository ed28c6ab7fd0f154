#pragma once

// The result of a conversion, and the conversion of a real held as a real,
// which every block's read of a real input takes: Variant's own conversions
// take it without the converter's dispatch, and the converter tries it first.

#include "zeb/core/variant/Variant.h"

#include <cfloat>
#include <cmath>
#include <optional>
#include <type_traits>

namespace zeb::core::variant::detail {

enum class Status { Ok, Saturated, Refused };

template <class T>
struct Result {
    T value{};
    Status status = Status::Ok;
};

template <class R>
Result<R> fromReal(double real) {
    if constexpr (std::is_same_v<R, float>) {
        if (std::isfinite(real) && std::fabs(real) > FLT_MAX)
            return {real > 0 ? FLT_MAX : -FLT_MAX, Status::Saturated};
    }
    return {static_cast<R>(real)};
}

// The real the value holds, as R; nothing for a value that holds no real.
template <class R>
std::optional<Result<R>> heldRealAs(const Variant& value) {
    if (value.type() == Type::Double)
        return fromReal<R>(value.get<double>());
    if (value.type() == Type::Float)
        return fromReal<R>(value.get<float>());
    return std::nullopt;
}

} // namespace zeb::core::variant::detail
