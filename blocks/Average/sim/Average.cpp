#include "blocks/frame/Block.h"
#include "blocks/frame/Library.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

using namespace blocks::frame;

// "average_value" = the mean of the first "number" (clamped to 1 ... 10) of
// the inputs "channel_1" ... "channel_10", summed in single precision. All ten
// are read, whatever the number.
class Average : public Block<SkipWhenInputsUnchanged> {
public:
    using Block::Block;

    void step() override {
        const int number = std::clamp(readInput("number").toInt(), 1, 10);
        std::array<float, 10> channels{};
        for (std::size_t channel = 0; channel < channels.size(); ++channel)
            channels[channel] = readInput(("channel_" + std::to_string(channel + 1)).c_str()).toFloat();
        float sum = 0.0f;
        for (int channel = 0; channel < number; ++channel)
            sum += channels[static_cast<std::size_t>(channel)];
        writeOutput("average_value", Variant(static_cast<float>(static_cast<double>(sum) / number)));
    }
};

} // namespace

BLOCK_LIBRARY("PXR", "Average", block<Average>("PXR Average"))
