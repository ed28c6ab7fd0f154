#include "blocks/families/RsFlipFlop.h"
#include "blocks/frame/Library.h"

namespace {

using namespace blocks::frame;

// Despite its name, "C" is a level: the flip-flop follows "S" and "R" in every
// step in which "C" is true.
using RCSFlipFlop = blocks::families::RsFlipFlop<true>;

} // namespace

BLOCK_LIBRARY("PXR", "Leading Edge Driven RS Flip-Flop",
              block<RCSFlipFlop>("PXR Leading Edge Driven RS Flip-Flop"))
