#pragma once

// Drives one block over a sequence of input samples, for checks against a
// reference computed in the test.

#include "Harness.h"

#include <chrono>
#include <string>
#include <vector>

namespace blocks::test {

// One step: the value of the varying input and the time that passes before
// the step (after `start` for the first).
struct Sample {
    float value;
    std::chrono::microseconds after;
};

// What the block of `identifier` writes to the output `output` in each step,
// as a double, when it is started with the host holding `fixed` and then
// stepped once per sample with the input `input` set to the sample's value.
std::vector<double> respond(const std::string& identifier, const std::vector<Value>& fixed,
                            const std::string& input, const std::vector<Sample>& samples,
                            const std::string& output);

// Whether `actual` is `expected` within single precision: a relative error
// of at most 1e-5, or an absolute one near zero.
testing::AssertionResult nearlyEqual(double expected, double actual);

} // namespace blocks::test
