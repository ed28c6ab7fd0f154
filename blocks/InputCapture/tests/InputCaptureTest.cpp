#include "Harness.h"

namespace blocks::test {
namespace {

const char* const inputCapture = "ZEB GmbH Input Capture";

const std::vector<Case> inputCaptureCases{
    Case("input capture starts at 8000", inputCapture)
        .reads({in("interval_sim")})
        .writes({out("interval", 8000.0f)}),
    Case("input capture passes the simulated interval as a float", inputCapture)
        .given({in("interval_sim", 20000)})
        .writes({out("interval", 20000.0f)}),
};

INSTANTIATE_TEST_SUITE_P(InputCapture, BlockCase, testing::ValuesIn(inputCaptureCases), caseName);

// The one block whose constructor writes: a new input-capture block holds its
// default interval, which the dialog shows before any run.
TEST(BoardIo, NewInputCaptureHoldsTheIntegerInterval8000) {
    LoadedBlock block(inputCapture);
    ASSERT_NE(block.unit(), nullptr);
    EXPECT_EQ(block.host().writes(), std::vector<std::string>{"write input interval_sim = int32 8000"});
}

} // namespace
} // namespace blocks::test
