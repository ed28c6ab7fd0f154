#include "Harness.h"

#include <chrono>
#include <cstdint>

namespace blocks::test {
namespace {

using namespace std::chrono_literals;

const char* const trapeze = "PXR Trapeze Integration";

const std::vector<Case> trapezeIntegrationCases{
    Case("trapeze integration of a constant", trapeze)
        .startWrites({state("sum", std::int32_t{0}), state("z_1", std::int32_t{0})})
        .given({in("signal", 2)})
        .after(500ms)
        .reads({in("signal"), state("sum"), state("z_1")})
        .writes({state("sum", 0.5f), state("z_1", 2.0f), out("result", 0.5f)})
        .then()
        .after(500ms)
        .writes({state("sum", 1.5f), state("z_1", 2.0f), out("result", 1.5f)})
        .then()
        .after(500ms)
        .writes({state("sum", 2.5f), state("z_1", 2.0f), out("result", 2.5f)}),
    Case("trapeze integration over no time adds nothing", trapeze)
        .given({in("signal", 2)})
        .writes({state("sum", 0.0f), state("z_1", 2.0f), out("result", 0.0f)}),
};

INSTANTIATE_TEST_SUITE_P(TrapezeIntegration, BlockCase, testing::ValuesIn(trapezeIntegrationCases), caseName);

} // namespace
} // namespace blocks::test
