#include "IntegerOperations.h"

#include <cstdint>

namespace blocks::test {
namespace {

const std::vector<Case> bitwiseNotCases{
    Case("not of zero", "ZEB GmbH Bitwise Not")
        .given({in("operand", 0)})
        .reads({in("operand")})
        .writes({out("result", std::int32_t{-1})}),
    Case("not of the smallest integer", "ZEB GmbH Bitwise Not")
        .given({in("operand", int32Min)})
        .writes({out("result", int32Max)}),
};

INSTANTIATE_TEST_SUITE_P(BitwiseNot, BlockCase, testing::ValuesIn(bitwiseNotCases), caseName);

} // namespace
} // namespace blocks::test
