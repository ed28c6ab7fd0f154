#pragma once

// What the cases of the upper and the lower signal limiter share.

#include "Harness.h"

namespace blocks::test {

inline Case limit(const std::string& title, const std::string& identifier, const Variant& signal,
                  const Variant& bound, float result) {
    return Case(title, identifier)
        .given({in("Signal_in", signal), in("Limit", bound)})
        .writes({out("Signal_out", result)});
}

} // namespace blocks::test
