#include "blocks/frame/Block.h"
#include "blocks/frame/Library.h"

namespace {

using namespace blocks::frame;

// Maps "value" to "result" along the line through the points ("a_ist",
// "a_soll") and ("b_ist", "b_soll"), every operation rounded to single
// precision. Equal "a_ist" and "b_ist" give an infinite or NaN slope, which
// flows into the result unreported.
class SimpleLinearTransformation : public Block<SkipWhenInputsUnchanged> {
public:
    using Block::Block;

    void step() override {
        const float value = readInput("value").toFloat();
        const float aSoll = readInput("a_soll").toFloat();
        const float aIst = readInput("a_ist").toFloat();
        const float bSoll = readInput("b_soll").toFloat();
        const float bIst = readInput("b_ist").toFloat();
        const float slope = (bSoll - aSoll) / (bIst - aIst);
        const float offset = aSoll - slope * aIst;
        writeOutput("result", Variant(offset + slope * value));
    }
};

} // namespace

BLOCK_LIBRARY("PXR", "Simple Linear Transformation",
              block<SimpleLinearTransformation>("PXR Simple Linear Transformation"))
