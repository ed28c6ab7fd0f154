#include "blocks/frame/Block.h"
#include "blocks/frame/Library.h"

namespace {

using namespace blocks::frame;

// Passes "in_true" or "in_false", by "condition", on to "out": the very value
// read, of any type. The input not chosen is not read.
class TwoWaySignalSwitch : public Block<SkipWhenInputsUnchanged> {
public:
    using Block::Block;

    void step() override {
        const bool condition = readInput("condition").toBool();
        writeOutput("out", readInput(condition ? "in_true" : "in_false"));
    }
};

} // namespace

BLOCK_LIBRARY("ZEB GmbH", "Two Way Signal Switch",
              block<TwoWaySignalSwitch>("ZEB GmbH Two Way Signal Switch"))
