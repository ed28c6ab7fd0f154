#include "blocks/frame/Block.h"
#include "blocks/frame/Library.h"

#include <cmath>

namespace {

using namespace blocks::frame;

// "arctan2" = atan2("in1", "in2"): the angle of the point (x = "in2",
// y = "in1") against the positive x axis, in radians in [-pi, pi].
class ArcTangent2 : public Block<SkipWhenInputsUnchanged> {
public:
    using Block::Block;

    void step() override {
        const double y = readInput("in1").toDouble();
        const double x = readInput("in2").toDouble();
        writeOutput("arctan2", Variant(std::atan2(y, x)));
    }
};

} // namespace

BLOCK_LIBRARY("ZEB GmbH", "Arc Tangent 2", block<ArcTangent2>("ZEB GmbH Arc Tangent 2"))
