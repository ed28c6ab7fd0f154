#pragma once

// The floors of the program of ControlRing.h: its graph computed three ways,
// each giving every block the engine's output after any number of periods
// (the benchmarks check this before they time anything).
// - StraightLineFloor: a loop over pairs of cells whose body is the code of
//   their twenty blocks written out, each block reading its inputs where its
//   producer left them: what the graph costs at the least.
// - TableFloor: a generic interpreter: a table of the blocks in schedule
//   order, each input resolved to a pointer to its producer's output or to
//   its own fixed value, and a switch on the block's kind.
// - RecordFloor: the blocks in schedule order as records of five inputs,
//   each a source, a delay count and a value, every input tested on every
//   firing.

#include "ControlRing.h"

#include <memory>
#include <vector>

namespace control_ring {

class Floor {
public:
    virtual ~Floor() = default;
    // The name the benchmarks' counters give the floor.
    virtual const char* name() const = 0;
    virtual void period() = 0;
    virtual double output(int block) const = 0;
};

// The three floors of the loaded program, in the order above.
std::vector<std::unique_ptr<Floor>> floorsOf(const Loaded& loaded);
// The record floor alone, which the generated code is measured against.
std::unique_ptr<Floor> recordFloorOf(const Loaded& loaded);

// The floor's seconds per period, timed over `periods` periods at a time
// until the time is long enough to measure.
double floorSecondsPerPeriod(Floor& floor, long long periods);

} // namespace control_ring
