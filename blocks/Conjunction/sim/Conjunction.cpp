#include "blocks/frame/Block.h"
#include "blocks/frame/Library.h"

namespace {

using namespace blocks::frame;

// "conj" = "op1" and "op2"; "op2" is read only when "op1" is true.
class Conjunction : public Block<SkipWhenInputsUnchanged> {
public:
    using Block::Block;

    void step() override {
        writeOutput("conj", Variant(readInput("op1").toBool() && readInput("op2").toBool()));
    }
};

} // namespace

BLOCK_LIBRARY("ZEB GmbH", "Conjunction", block<Conjunction>("ZEB GmbH Conjunction"))
