#include "Harness.h"

#include <chrono>
#include <cstdint>

namespace blocks::test {
namespace {

using namespace std::chrono_literals;

const char* const rectangular = "PXR Rectangular Integration";

const std::vector<Case> rectangularIntegrationCases{
    Case("rectangular integration of a constant", rectangular)
        .startWrites({state("sum", std::int32_t{0})})
        .given({in("signal", 2)})
        .after(500ms)
        .reads({in("signal"), state("sum")})
        .writes({state("sum", 1.0f), out("result", 1.0f)})
        .then()
        .after(500ms)
        .writes({state("sum", 2.0f), out("result", 2.0f)})
        .then()
        .after(500ms)
        .writes({state("sum", 3.0f), out("result", 3.0f)}),
    Case("rectangular integration over a step of minutes counts all of it", rectangular)
        .given({in("signal", 2)})
        .after(2min)
        .writes({state("sum", 240.0f), out("result", 240.0f)}),
};

INSTANTIATE_TEST_SUITE_P(RectangularIntegration, BlockCase, testing::ValuesIn(rectangularIntegrationCases),
                         caseName);

} // namespace
} // namespace blocks::test
