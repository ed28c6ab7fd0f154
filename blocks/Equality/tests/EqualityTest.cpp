#include "Comparisons.h"

#include <cstdint>
#include <limits>

namespace blocks::test {
namespace {

const std::vector<Case> equalityCases{
    // Equality compares the values themselves, so it is no negation of Inequality.
    compare("equality reads op2 first", "ZEB GmbH Equality", "eq", 3, 3, true).reads({in("op2"), in("op1")}),
    compare("equality across types", "ZEB GmbH Equality", "eq", 3, 3.0, true),
    compare("equality of integers beyond float", "ZEB GmbH Equality", "eq", 16777217, 16777216, false),
    compare("equality of doubles alike as floats", "ZEB GmbH Equality", "eq", 0.1, 0.1000000001, false),
    compare("equality of signed and unsigned", "ZEB GmbH Equality", "eq", std::int8_t{-1},
            std::numeric_limits<std::uint64_t>::max(), false),
    compare("equality of texts", "ZEB GmbH Equality", "eq", "on", "on", true),
    compare("equality of NaN and NaN", "ZEB GmbH Equality", "eq", doubleNan, doubleNan, false),
    compare("equality of two unset inputs", "ZEB GmbH Equality", "eq", Variant(), Variant(), true),
};

INSTANTIATE_TEST_SUITE_P(Equality, BlockCase, testing::ValuesIn(equalityCases), caseName);

} // namespace
} // namespace blocks::test
