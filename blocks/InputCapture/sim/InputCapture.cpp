#include "blocks/frame/Block.h"
#include "blocks/frame/Library.h"

namespace {

using namespace blocks::frame;

// The board's input-capture timer. On the PC the measured interval comes from
// "interval_sim", which the block's dialog sets and which a new block sets to
// 8000.
class InputCapture : public Block<StepAlways> {
public:
    explicit InputCapture(plugin::simulation::UnitDelegate& delegate) : Block(delegate) {
        writeInput("interval_sim", Variant(8000));
    }

    void step() override { writeOutput("interval", Variant(readInput("interval_sim").toFloat())); }
};

} // namespace

BLOCK_LIBRARY("ZEB GmbH", "Input Capture", block<InputCapture>("ZEB GmbH Input Capture"))
