#include "Harness.h"

#include <cstdint>

namespace blocks::test {
namespace {

const char* const smoothen = "PXR Smoothen";

const std::vector<Case> smoothenCases{
    Case("smoothing starts from zeros", smoothen)
        .startWrites({state("z_1", std::int32_t{0}), state("z_2", std::int32_t{0})})
        .given({in("signal", 3)})
        .reads({in("signal"), state("z_1"), state("z_2")})
        .writes({state("z_2", 0.0f), state("z_1", 3.0f), out("result", 1.0f)})
        .then()
        .writes({state("z_2", 3.0f), state("z_1", 3.0f), out("result", 2.0f)})
        .then()
        .writes({state("z_2", 3.0f), state("z_1", 3.0f), out("result", 3.0f)}),
};

INSTANTIATE_TEST_SUITE_P(Smoothen, BlockCase, testing::ValuesIn(smoothenCases), caseName);

} // namespace
} // namespace blocks::test
