#include "blocks/frame/Block.h"
#include "blocks/frame/Library.h"

namespace {

using namespace blocks::frame;

// "product" = "factor1" * "factor2" in double precision.
class Multiplication : public Block<SkipWhenInputsUnchanged> {
public:
    using Block::Block;

    void step() override {
        const double factor1 = readInput("factor1").toDouble();
        const double factor2 = readInput("factor2").toDouble();
        writeOutput("product", Variant(factor1 * factor2));
    }
};

} // namespace

BLOCK_LIBRARY("ZEB GmbH", "Multiplication", block<Multiplication>("ZEB GmbH Multiplication"))
