#include "blocks/frame/Block.h"
#include "blocks/frame/Library.h"

#include <cstdint>

namespace {

using namespace blocks::frame;

// "xor" = 1 when exactly one of "op1" and "op2" is true, else 0, written as a
// 32-bit integer, not as a Boolean.
class ExclusiveOr : public Block<SkipWhenInputsUnchanged> {
public:
    using Block::Block;

    void step() override {
        const bool op1 = readInput("op1").toBool();
        const bool op2 = readInput("op2").toBool();
        writeOutput("xor", Variant(std::int32_t{op1 != op2}));
    }
};

} // namespace

BLOCK_LIBRARY("ZEB GmbH", "Exclusive Or", block<ExclusiveOr>("ZEB GmbH Exclusive Or"))
