#pragma once

// What the cases of the bitwise blocks share.

#include "Harness.h"

#include <cstdint>
#include <limits>

namespace blocks::test {

inline const std::int32_t int32Min = std::numeric_limits<std::int32_t>::min();
inline const std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();

// One step of a block with two integer inputs and the integer "result".
inline Case operation(const std::string& title, const std::string& identifier, const std::string& first,
                      const Variant& a, const std::string& second, const Variant& b, std::int32_t result) {
    return Case(title, identifier).given({in(first, a), in(second, b)}).writes({out("result", result)});
}

inline Case bitwise(const std::string& title, const std::string& identifier, const Variant& a,
                    const Variant& b, std::int32_t result) {
    return operation(title, identifier, "op1", a, "op2", b, result);
}

inline Case shift(const std::string& title, const std::string& identifier, const Variant& input,
                  const Variant& count, std::int32_t result) {
    return operation(title, identifier, "input", input, "shift", count, result);
}

} // namespace blocks::test
