#include "blocks/frame/Library.h"
#include "blocks/frame/TimedBlock.h"

#include <cstdint>

namespace {

using namespace blocks::frame;

// "delta_t" = the microseconds since the step before (since `start` for the
// first step). It measures time rather than stepping with it, so it reports
// every interval in full, a suspension of the run included.
class DeltaT : public TimedBlock<StepAlways> {
public:
    using TimedBlock::TimedBlock;

    void start() override { startTiming(); }

    void step() override { writeOutput("delta_t", Variant(std::uint64_t{lap()})); }
};

} // namespace

BLOCK_LIBRARY("HNT", "DeltaT", block<DeltaT>("HNT DeltaT"))
