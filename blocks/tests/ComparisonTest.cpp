#include "Harness.h"

#include <cstdint>
#include <limits>

namespace blocks::test {
namespace {

// One step of a comparison block with the result it must write to `output`.
Case compare(const std::string& title, const std::string& identifier, const std::string& output,
             const Variant& op1, const Variant& op2, bool result) {
    return Case(title, identifier).given({in("op1", op1), in("op2", op2)}).writes({out(output, result)});
}

const std::vector<Case> comparisonCases{
    compare("less", "ZEB GmbH Less", "ls", 1, 2, true).reads({in("op1"), in("op2")}),
    compare("less of equal values", "ZEB GmbH Less", "ls", 2, 2, false),
    compare("less equal of equal values", "ZEB GmbH Less Equal", "lseq", 2, 2, true)
        .reads({in("op1"), in("op2")}),
    compare("less equal", "ZEB GmbH Less Equal", "lseq", 3, 2, false),
    compare("greater", "ZEB GmbH Greater", "gr", 3, 2, true).reads({in("op1"), in("op2")}),
    compare("greater equal", "ZEB GmbH Greater Equal", "greq", 2, 3, false).reads({in("op1"), in("op2")}),
    compare("inequality", "ZEB GmbH Inequality", "ineq", 2, 3, true).reads({in("op1"), in("op2")}),

    // 16777217 has no float: both operands become 16777216.
    compare("less of integers beyond float", "ZEB GmbH Less", "ls", 16777216, 16777217, false),
    compare("greater of integers beyond float", "ZEB GmbH Greater", "gr", 16777217, 16777216, false),
    compare("less equal of integers beyond float", "ZEB GmbH Less Equal", "lseq", 16777217, 16777216, true),
    compare("greater equal of integers beyond float", "ZEB GmbH Greater Equal", "greq", 16777216, 16777217,
            true),
    compare("inequality of integers beyond float", "ZEB GmbH Inequality", "ineq", 16777217, 16777216, false),
    compare("inequality of doubles alike as floats", "ZEB GmbH Inequality", "ineq", 0.1, 0.1000000001, false),

    compare("less with NaN", "ZEB GmbH Less", "ls", doubleNan, 1, false),
    compare("less equal with NaN", "ZEB GmbH Less Equal", "lseq", 1, doubleNan, false),
    compare("greater with NaN", "ZEB GmbH Greater", "gr", doubleNan, 1, false),
    compare("greater equal with NaN", "ZEB GmbH Greater Equal", "greq", doubleNan, doubleNan, false),
    compare("inequality with NaN", "ZEB GmbH Inequality", "ineq", doubleNan, 1, true),
    compare("inequality of NaN and NaN", "ZEB GmbH Inequality", "ineq", doubleNan, doubleNan, true),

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

INSTANTIATE_TEST_SUITE_P(Comparison, BlockCase, testing::ValuesIn(comparisonCases), caseName);

} // namespace
} // namespace blocks::test
