#include "blocks/frame/Block.h"
#include "blocks/frame/Library.h"

namespace {

using namespace blocks::frame;

// "sum" = "summand1" + ... + "summand8" in double precision. Hidden summands
// still exist and take part with their values.
class Addition : public Block<SkipWhenInputsUnchanged> {
public:
    using Block::Block;

    void step() override {
        double sum = 0.0;
        for (const char* summand :
             {"summand1", "summand2", "summand3", "summand4", "summand5", "summand6", "summand7", "summand8"})
            sum += readInput(summand).toDouble();
        writeOutput("sum", Variant(sum));
    }
};

} // namespace

BLOCK_LIBRARY("ZEB GmbH", "Addition", block<Addition>("ZEB GmbH Addition"))
