#include "blocks/frame/Block.h"
#include "blocks/frame/Library.h"

#include <string>

namespace {

using namespace blocks::frame;

// Passes "in" on to the output "out0" ... "out3" that "select" names and
// "default" to the others; a select beyond 3 gives "default" everywhere. The
// values are the very ones read, of any type, and all four are written.
class Demultiplexer : public Block<SkipWhenInputsUnchanged> {
public:
    using Block::Block;

    void step() override {
        const unsigned int select = readInput("select").toUInt();
        const Variant in = readInput("in");
        const Variant otherwise = readInput("default");
        for (unsigned int output = 0; output < 4; ++output)
            writeOutput(("out" + std::to_string(output)).c_str(), output == select ? in : otherwise);
    }
};

} // namespace

BLOCK_LIBRARY("ZEB GmbH", "Demultiplexer", block<Demultiplexer>("ZEB GmbH Demultiplexer"))
