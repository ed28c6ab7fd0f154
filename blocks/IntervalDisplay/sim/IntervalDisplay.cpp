#include "blocks/frame/Block.h"
#include "blocks/frame/Library.h"

namespace {

using namespace blocks::frame;

// The interval display computes nothing: its dialog shows where its input lies
// between two bounds.
class IntervalDisplay : public Block<SkipWhenInputsUnchanged> {
public:
    using Block::Block;

    void step() override {}
};

} // namespace

BLOCK_LIBRARY("ZEB GmbH", "Interval Display", block<IntervalDisplay>("ZEB GmbH Interval Display"))
