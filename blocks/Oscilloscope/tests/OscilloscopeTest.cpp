#include "Harness.h"

#include <chrono>

namespace blocks::test {
namespace {

using namespace std::chrono_literals;

const char* const scope = "ZEB GmbH Oscilloscope";

const std::vector<Case> oscilloscopeCases{
    Case("oscilloscope stamps the milliseconds since its start", scope)
        .after(1500us)
        .writes({state("timestamp", 1.5f)})
        .then()
        .after(2500us)
        .writes({state("timestamp", 4.0f)}),
};

INSTANTIATE_TEST_SUITE_P(Oscilloscope, BlockCase, testing::ValuesIn(oscilloscopeCases), caseName);

TEST(Observation, OscilloscopeCountsAgainFromEveryStart) {
    LoadedBlock block(scope);
    ASSERT_NE(block.unit(), nullptr);
    block.unit()->start();
    block.clock().advance(5ms);
    block.unit()->step();
    EXPECT_EQ(describe(block.host().get(state("timestamp"))), "float 5");
    block.unit()->stop();
    block.clock().advance(1s);
    block.unit()->start();
    block.clock().advance(1ms);
    block.unit()->step();
    EXPECT_EQ(describe(block.host().get(state("timestamp"))), "float 1");
}

} // namespace
} // namespace blocks::test
