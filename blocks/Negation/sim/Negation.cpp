#include "blocks/frame/Block.h"
#include "blocks/frame/Library.h"

namespace {

using namespace blocks::frame;

// "neg" = not "op".
class Negation : public Block<SkipWhenInputsUnchanged> {
public:
    using Block::Block;

    void step() override { writeOutput("neg", Variant(!readInput("op").toBool())); }
};

} // namespace

BLOCK_LIBRARY("ZEB GmbH", "Negation", block<Negation>("ZEB GmbH Negation"))
