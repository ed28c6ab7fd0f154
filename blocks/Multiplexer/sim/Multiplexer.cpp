#include "blocks/frame/Block.h"
#include "blocks/frame/Library.h"

#include <algorithm>
#include <string>

namespace {

using namespace blocks::frame;

// Passes the input "in0" ... "in3" that "select" names on to "out": the very
// value read, of any type. A select beyond 3 takes "in3"; only the chosen
// input is read.
class Multiplexer : public Block<SkipWhenInputsUnchanged> {
public:
    using Block::Block;

    void step() override {
        const unsigned int select = std::min(readInput("select").toUInt(), 3u);
        writeOutput("out", readInput(("in" + std::to_string(select)).c_str()));
    }
};

} // namespace

BLOCK_LIBRARY("ZEB GmbH", "Multiplexer", block<Multiplexer>("ZEB GmbH Multiplexer"))
