#include "Harness.h"

#include <cstdint>

namespace blocks::test {
namespace {

const std::vector<Case> exclusiveOrCases{
    Case("exclusive or writes an integer", "ZEB GmbH Exclusive Or")
        .given({in("op1", true), in("op2", true)})
        .reads({in("op1"), in("op2")})
        .writes({out("xor", std::int32_t{0})})
        .then()
        .given({in("op2", false)})
        .writes({out("xor", std::int32_t{1})})
        .then()
        .given({in("op1", false)})
        .writes({out("xor", std::int32_t{0})}),

    // The value library's rule turns any value into a Boolean.
    Case("numbers are true when not zero", "ZEB GmbH Exclusive Or")
        .given({in("op1", 2), in("op2", 0.0)})
        .writes({out("xor", std::int32_t{1})}),
};

INSTANTIATE_TEST_SUITE_P(ExclusiveOr, BlockCase, testing::ValuesIn(exclusiveOrCases), caseName);

} // namespace
} // namespace blocks::test
