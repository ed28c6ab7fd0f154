#include "blocks/frame/Block.h"
#include "blocks/frame/Library.h"

namespace {

using namespace blocks::frame;

// Stands for a timer peripheral of the board, which the PC does not have: in a
// simulation it reads and writes nothing.
class PwmGenerator : public Block<StepAlways> {
public:
    using Block::Block;

    void step() override {}
};

} // namespace

BLOCK_LIBRARY("HNT", "PWM Generator", block<PwmGenerator>("HNT PWM Generator"))
