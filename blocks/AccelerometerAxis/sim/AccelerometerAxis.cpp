#include "blocks/frame/Block.h"
#include "blocks/frame/Library.h"

#include <cstdint>

namespace {

using namespace blocks::frame;

// One axis of the board's accelerometer. On the PC the signed count comes from
// "raw_in_sim", which the block's dialog sets; "acc" is the acceleration in g,
// 1/64 g per count. "running" tells whether a run is in progress.
class GSensor : public Block<StepAlways> {
public:
    using Block::Block;

    void start() override { writeStateVariable("running", Variant(true)); }
    void stop() override { writeStateVariable("running", Variant(false)); }

    void step() override {
        const std::int16_t raw = readInput("raw_in_sim").toInt16();
        writeOutput("raw_in", Variant(raw));
        writeOutput("acc", Variant(static_cast<float>(raw * 0.015625)));
    }
};

} // namespace

BLOCK_LIBRARY("ZEB GmbH", "Accelerometer Axis", block<GSensor>("ZEB GmbH Accelerometer Axis"))
