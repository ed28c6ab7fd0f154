#include "Harness.h"

#include <chrono>
#include <cstdint>

namespace blocks::test {
namespace {

using namespace std::chrono_literals;

const char* const deltaT = "HNT DeltaT";

const std::vector<Case> deltaTCases{
    Case("delta t measures every interval in full", deltaT)
        .after(10ms)
        .reads({})
        .writes({out("delta_t", std::uint64_t{10'000})})
        .then()
        .after(25ms)
        .writes({out("delta_t", std::uint64_t{25'000})})
        .then()
        .writes({out("delta_t", std::uint64_t{0})})
        .then()
        .after(90s)
        .writes({out("delta_t", std::uint64_t{90'000'000})}),
};

INSTANTIATE_TEST_SUITE_P(DeltaT, BlockCase, testing::ValuesIn(deltaTCases), caseName);

} // namespace
} // namespace blocks::test
