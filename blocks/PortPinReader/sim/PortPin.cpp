#include "blocks/frame/Block.h"
#include "blocks/frame/Library.h"

namespace {

using namespace blocks::frame;

// A pin of the board. On the PC its level comes from "in_sim", which the
// block's dialog sets; the very value is passed on.
class PortPinReader : public Block<StepAlways> {
public:
    using Block::Block;

    void step() override { writeOutput("in", readInput("in_sim")); }
};

// What a pin writer is given stays in its input, for its dialog to show.
class PortPinWriter : public Block<StepAlways> {
public:
    using Block::Block;

    void step() override {}
};

} // namespace

BLOCK_LIBRARY("ZEB GmbH", "Port Pin", block<PortPinReader>("ZEB GmbH Port Pin Reader"),
              block<PortPinWriter>("ZEB GmbH Port Pin Writer"))
