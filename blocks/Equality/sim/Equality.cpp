#include "blocks/frame/Block.h"
#include "blocks/frame/Library.h"
#include "zeb/core/variant/Math.h"

namespace {

using namespace blocks::frame;

// "eq" = whether "op1" equals "op2" by the value library's comparison of the
// values themselves (numbers by their mathematical value, whatever their
// types), unlike Inequality, which compares single-precision images.
class Equality : public Block<SkipWhenInputsUnchanged> {
public:
    using Block::Block;

    void step() override {
        const Variant op2 = readInput("op2");
        const Variant op1 = readInput("op1");
        writeOutput("eq", Variant(zeb::core::variant::Math::singleton().isEqual(op1, op2)));
    }
};

} // namespace

BLOCK_LIBRARY("ZEB GmbH", "Equality", block<Equality>("ZEB GmbH Equality"))
