#include "blocks/frame/Block.h"
#include "blocks/frame/Library.h"

#include <cstdint>

namespace {

using namespace blocks::frame;

// "result" = the mean of "signal" and the two signals before it ("z_1",
// "z_2", both 0 after `start`), rounded to single precision once.
class Smoothen : public Block<StepAlways> {
public:
    using Block::Block;

    void start() override {
        writeStateVariable("z_1", Variant(std::int32_t{0}));
        writeStateVariable("z_2", Variant(std::int32_t{0}));
    }

    void step() override {
        const float signal = readInput("signal").toFloat();
        const float previous = readStateVariable("z_1").toFloat();
        const float beforePrevious = readStateVariable("z_2").toFloat();
        const auto mean = static_cast<float>((static_cast<double>(previous) + signal + beforePrevious) / 3.0);
        writeStateVariable("z_2", Variant(previous));
        writeStateVariable("z_1", Variant(signal));
        writeOutput("result", Variant(mean));
    }
};

} // namespace

BLOCK_LIBRARY("PXR", "Smoothen", block<Smoothen>("PXR Smoothen"))
