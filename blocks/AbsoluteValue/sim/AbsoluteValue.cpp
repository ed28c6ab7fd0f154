#include "blocks/frame/Block.h"
#include "blocks/frame/Library.h"

#include <cmath>

namespace {

using namespace blocks::frame;

// "abs" = |"in"| in single precision; the sign is cleared, so -0 gives +0.
class AbsoluteValue : public Block<SkipWhenInputsUnchanged> {
public:
    using Block::Block;

    void step() override { writeOutput("abs", Variant(std::fabs(readInput("in").toFloat()))); }
};

} // namespace

BLOCK_LIBRARY("ZEB GmbH", "Absolute Value", block<AbsoluteValue>("ZEB GmbH Absolute Value"))
