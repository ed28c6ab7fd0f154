#pragma once

// What the cases of the PID controllers share.

#include "Harness.h"

#include <cstdint>

namespace blocks::test {

inline std::vector<Value> pidStartWrites() {
    return {state("differentiator", std::int32_t{0}), state("integrator", std::int32_t{0}),
            state("first_round", true)};
}

inline std::vector<Value> pidGains(double kp, double ki, double kd) {
    return {in("pcoefficient", kp), in("icoefficient", ki), in("dcoefficient", kd)};
}

inline std::vector<Value> with(std::vector<Value> values, const std::vector<Value>& more) {
    values.insert(values.end(), more.begin(), more.end());
    return values;
}

} // namespace blocks::test
