#include "blocks/frame/Block.h"
#include "blocks/frame/Library.h"

namespace {

using namespace blocks::frame;

// "difference" = "subtrahend" - "minuend1" - ... - "minuend8" in double
// precision. The names are those of the block type's description: the input
// the others are taken from is "subtrahend".
class Subtraction : public Block<SkipWhenInputsUnchanged> {
public:
    using Block::Block;

    void step() override {
        double difference = readInput("subtrahend").toDouble();
        for (const char* minuend :
             {"minuend1", "minuend2", "minuend3", "minuend4", "minuend5", "minuend6", "minuend7", "minuend8"})
            difference -= readInput(minuend).toDouble();
        writeOutput("difference", Variant(difference));
    }
};

} // namespace

BLOCK_LIBRARY("ZEB GmbH", "Subtraction", block<Subtraction>("ZEB GmbH Subtraction"))
