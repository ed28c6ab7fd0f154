#include "blocks/frame/Block.h"
#include "blocks/frame/Library.h"

#include <cstdint>
#include <string>

namespace {

using namespace blocks::frame;

std::string numbered(const char* stem, int number) {
    return stem + std::to_string(number);
}

// A Lumbrel Vesk I/O module with eight digital inputs and eight digital
// outputs. On the PC the block's dialog plays the PC side of the protocol:
// while "active", the inputs "in1" to "in8" are packed into the byte "input"
// ("in1" is bit 0) for the dialog to read, and the byte "output" that the
// dialog writes drives "out1" to "out8" (bit 0 drives "out1"). An inactive
// module's outputs are all false. "running" tells whether a run is in progress.
class LumbrelVeskProtocol : public Block<SkipWhenInputsUnchanged> {
public:
    using Block::Block;

    void start() override { writeStateVariable("running", Variant::fromBool(true)); }
    void stop() override { writeStateVariable("running", Variant::fromBool(false)); }

    void step() override {
        if (!readInput("active").toBool()) {
            for (int number = 1; number <= 8; ++number)
                writeOutput(numbered("out", number).c_str(), Variant::fromBool(false));
            return;
        }
        // An input is or-ed in whole, as the module does: a value above 1 also
        // sets the bits above its own.
        std::uint8_t input = 0;
        for (int number = 8; number >= 1; --number)
            input =
                static_cast<std::uint8_t>(input * 2 | readInput(numbered("in", number).c_str()).toUInt8());
        writeStateVariable("input", Variant(input));
        const std::uint8_t output = readInput("output").toUInt8();
        for (int number = 1; number <= 8; ++number)
            writeOutput(numbered("out", number).c_str(),
                        Variant::fromBool((output >> (number - 1) & 1) != 0));
    }
};

} // namespace

BLOCK_LIBRARY("ZEB GmbH", "Lumbrel Vesk Protocol",
              block<LumbrelVeskProtocol>("ZEB GmbH Lumbrel Vesk Protocol"))
