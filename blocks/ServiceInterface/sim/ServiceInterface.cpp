#include "blocks/frame/Block.h"
#include "blocks/frame/Library.h"

namespace {

using namespace blocks::frame;

// A value the board program publishes to a service tool. On the PC no tool
// reads or sets it: the block passes its "default_value" on, the very value.
class ServiceInterface : public Block<SkipWhenInputsUnchanged> {
public:
    using Block::Block;

    void step() override { writeOutput("value", readInput("default_value")); }
};

} // namespace

BLOCK_LIBRARY("ZEB GmbH", "Interface", block<ServiceInterface>("HNT Service Interface"))
