#include "Harness.h"

#include <chrono>
#include <cstdint>

namespace blocks::test {
namespace {

using namespace std::chrono_literals;

const char* const differentiation = "PXR Differentiation";

const std::vector<Case> differentiationCases{
    Case("differentiation", differentiation)
        .startWrites({state("z_1", std::int32_t{0}), state("first_round", true)})
        .given({in("signal", 1)})
        .after(500ms)
        .reads({in("signal"), state("z_1"), state("first_round")})
        .writes({state("first_round", false), state("z_1", 1.0f), out("result", 0.0f)})
        .then()
        .given({in("signal", 3)})
        .after(500ms)
        .writes({state("z_1", 3.0f), out("result", 4.0f)}),
    Case("differentiation over no time gives no rate and keeps the sample", differentiation)
        .given({in("signal", 1)})
        .after(500ms)
        .writes({state("first_round", false), state("z_1", 1.0f), out("result", 0.0f)})
        .then()
        .given({in("signal", 2)})
        .writes({state("z_1", 1.0f), out("result", 0.0f)})
        .then()
        .given({in("signal", 3)})
        .after(500ms)
        .writes({state("z_1", 3.0f), out("result", 4.0f)}),
};

INSTANTIATE_TEST_SUITE_P(Differentiation, BlockCase, testing::ValuesIn(differentiationCases), caseName);

} // namespace
} // namespace blocks::test
