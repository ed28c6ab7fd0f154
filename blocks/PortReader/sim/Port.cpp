#include "blocks/frame/Block.h"
#include "blocks/frame/Library.h"

namespace {

using namespace blocks::frame;

// A port of the board. The PC has none: a simulated port reads 0.
class PortReader : public Block<StepAlways> {
public:
    using Block::Block;

    void step() override { writeOutput("in", Variant(0)); }
};

// What a port writer is given stays in its input, for its dialog to show.
class PortWriter : public Block<StepAlways> {
public:
    using Block::Block;

    void step() override {}
};

} // namespace

BLOCK_LIBRARY("ZEB GmbH", "Port", block<PortReader>("ZEB GmbH Port Reader"),
              block<PortWriter>("ZEB GmbH Port Writer"))
