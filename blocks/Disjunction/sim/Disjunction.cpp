#include "blocks/frame/Block.h"
#include "blocks/frame/Library.h"

namespace {

using namespace blocks::frame;

// "disj" = "op1" or "op2"; "op2" is read only when "op1" is false.
class Disjunction : public Block<SkipWhenInputsUnchanged> {
public:
    using Block::Block;

    void step() override {
        writeOutput("disj", Variant(readInput("op1").toBool() || readInput("op2").toBool()));
    }
};

} // namespace

BLOCK_LIBRARY("ZEB GmbH", "Disjunction", block<Disjunction>("ZEB GmbH Disjunction"))
