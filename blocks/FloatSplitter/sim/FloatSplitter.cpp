#include "blocks/frame/Block.h"
#include "blocks/frame/Library.h"

#include <cmath>
#include <cstdint>

namespace {

using namespace blocks::frame;

// Splits "value" (single precision) into "intpart", truncated toward zero with
// the value's sign, and "decpart", the first "numdec" decimal digits of the
// unsigned fraction as an integer. The digits come from multiplying the
// fraction by ten in single precision, so they show its binary rounding
// (2.675 gives 67). Integer conversions truncate and saturate as every value
// conversion does (NaN gives 0); "decpart" keeps the low 32 bits.
class FloatSplitter : public Block<SkipWhenInputsUnchanged> {
public:
    using Block::Block;

    void step() override {
        const float value = readInput("value").toFloat();
        const std::uint8_t decimals = readInput("numdec").toUInt8();
        writeOutput("intpart", Variant(Variant(value).toInt32()));
        float fraction = std::fabs(value);
        fraction -= std::floor(fraction);
        for (unsigned digit = 0; digit < decimals; ++digit)
            fraction = static_cast<float>(static_cast<double>(fraction) * 10.0);
        writeOutput("decpart", Variant(static_cast<std::uint32_t>(Variant(fraction).toInt64())));
    }
};

} // namespace

BLOCK_LIBRARY("ZEB GmbH", "Float Splitter", block<FloatSplitter>("ZEB GmbH Float Splitter"))
