#include "Harness.h"

namespace blocks::test {
namespace {

// The two sensors with a "running" state report whether a run is in progress.
TEST(BoardIo, SensorsAreRunningFromStartToStop) {
    for (const char* type : {"ZEB GmbH Temperature Sensor", "ZEB GmbH Accelerometer Axis"}) {
        SCOPED_TRACE(type);
        LoadedBlock block(type);
        ASSERT_NE(block.unit(), nullptr);
        block.unit()->start();
        EXPECT_EQ(describe(block.host().get(state("running"))), "bool true");
        block.unit()->stop();
        EXPECT_EQ(describe(block.host().get(state("running"))), "bool false");
    }
}

} // namespace
} // namespace blocks::test
