#include "blocks/families/RsFlipFlop.h"

#include "blocks/frame/Library.h"

namespace {

using namespace blocks::frame;

using RSFlipFlop = blocks::families::RsFlipFlop<false>;

} // namespace

BLOCK_LIBRARY("PXR", "RS Flip-Flop", block<RSFlipFlop>("PXR RS Flip-Flop"))
