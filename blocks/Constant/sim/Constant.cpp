#include "blocks/frame/Block.h"
#include "blocks/frame/Library.h"

namespace {

using namespace blocks::frame;

// Passes "value" on to "out": the very value read, of any type.
class Constant : public Block<SkipWhenInputsUnchanged> {
public:
    using Block::Block;

    void step() override { writeOutput("out", readInput("value")); }
};

} // namespace

BLOCK_LIBRARY("ZEB GmbH", "Constant", block<Constant>("ZEB GmbH Constant"))
