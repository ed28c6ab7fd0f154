#include "blocks/frame/Block.h"
#include "blocks/frame/Library.h"

namespace {

using namespace blocks::frame;

// "result" = "pcoefficient" · "deviation", in single precision.
class PController : public Block<StepAlways> {
public:
    using Block::Block;

    void step() override {
        const float deviation = readInput("deviation").toFloat();
        const float gain = readInput("pcoefficient").toFloat();
        writeOutput("result", Variant(static_cast<float>(static_cast<double>(gain) * deviation)));
    }
};

} // namespace

BLOCK_LIBRARY("PXR", "Discrete Proportional Controller",
              block<PController>("PXR Discrete Proportional Controller"))
