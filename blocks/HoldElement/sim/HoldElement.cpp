#include "blocks/frame/Block.h"
#include "blocks/frame/Library.h"

namespace {

using namespace blocks::frame;

// Delays its input by one step: "output" is the value "input" had in the step
// before, kept in the state variable "value". Values of any type pass
// unchanged, the very values read.
class HoldElement : public Block<StepAlways> {
public:
    using Block::Block;

    void step() override {
        writeOutput("output", readStateVariable("value"));
        writeStateVariable("value", readInput("input"));
    }
};

} // namespace

BLOCK_LIBRARY("ZEB GmbH", "Hold Element", block<HoldElement>("ZEB GmbH Hold Element"))
