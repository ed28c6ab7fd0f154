#pragma once

// What the cases of the switching controllers share.

#include "Harness.h"

namespace blocks::test {

inline std::vector<Value> levels(const Variant& amplification, const Variant& upper, const Variant& value,
                                 const Variant& lower) {
    return {in("amplification", amplification), in("upper", upper), in("value", value), in("lower", lower)};
}

inline const std::vector<Value> levelReads{in("amplification"), in("upper"), in("value"), in("lower")};

} // namespace blocks::test
