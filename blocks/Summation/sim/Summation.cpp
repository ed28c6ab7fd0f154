#include "blocks/frame/Block.h"
#include "blocks/frame/Library.h"

namespace {

using namespace blocks::frame;

// A running sum in single precision, kept in the state variable "sum" so that
// the engine restarts it with every activation of the program. A true "rst"
// restarts the sum from the current "in"; the step still outputs that value.
class Summation : public Block<StepAlways> {
public:
    using Block::Block;

    void step() override {
        const float sum = readStateVariable("sum").toFloat();
        const float in = readInput("in").toFloat();
        const bool reset = readInput("rst").toBool();
        const float next = in + (reset ? 0.0f : sum);
        writeStateVariable("sum", Variant(next));
        writeOutput("out", Variant(next));
    }
};

} // namespace

BLOCK_LIBRARY("ZEB GmbH", "Summation", block<Summation>("ZEB GmbH Summation"))
