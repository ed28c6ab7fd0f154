#include "blocks/frame/Block.h"
#include "blocks/frame/Library.h"

namespace {

using namespace blocks::frame;

// "min" is "b" when "a" > "b", else "a", in single precision: equal inputs and
// a not-a-number on either side give "a".
class Minimum : public Block<SkipWhenInputsUnchanged> {
public:
    using Block::Block;

    void step() override {
        const float a = readInput("a").toFloat();
        const float b = readInput("b").toFloat();
        writeOutput("min", Variant(a > b ? b : a));
    }
};

// "max" is "b" when "b" > "a", else "a", with the same rule for ties and NaN.
class Maximum : public Block<SkipWhenInputsUnchanged> {
public:
    using Block::Block;

    void step() override {
        const float a = readInput("a").toFloat();
        const float b = readInput("b").toFloat();
        writeOutput("max", Variant(b > a ? b : a));
    }
};

} // namespace

BLOCK_LIBRARY("ZEB GmbH", "Misc", block<Minimum>("ZEB GmbH Minimum"), block<Maximum>("ZEB GmbH Maximum"))
