#include "orvogen/sdf/LoopCounters.h"

#include <gtest/gtest.h>

namespace {

using orvogen::sdf::dataflow_code::LoopCounters;

// Loops directly in one body count from 1; a new body starts again at 1.
TEST(LoopCounters, NameLoopsByDepthAndPositionInTheirBody) {
    LoopCounters loops;
    EXPECT_EQ(loops.open(), "i_1_1");
    EXPECT_EQ(loops.open(), "i_2_1");
    loops.close();
    EXPECT_EQ(loops.open(), "i_2_2");
    loops.close();
    loops.close();
    EXPECT_EQ(loops.open(), "i_1_2");
    EXPECT_EQ(loops.open(), "i_2_1");
}

} // namespace
