#include "blocks/frame/Block.h"
#include "blocks/frame/Library.h"

#include <cstdint>

namespace {

using namespace blocks::frame;

// "result" = every bit of "operand", a 32-bit signed integer, inverted.
class BitwiseNot : public Block<SkipWhenInputsUnchanged> {
public:
    using Block::Block;

    void step() override {
        const std::int32_t operand = readInput("operand").toInt();
        writeOutput("result", Variant(static_cast<std::int32_t>(~operand)));
    }
};

} // namespace

BLOCK_LIBRARY("ZEB GmbH", "Bitwise Not", block<BitwiseNot>("ZEB GmbH Bitwise Not"))
