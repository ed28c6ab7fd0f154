#include "blocks/families/RealFunction.h"
#include "blocks/frame/Library.h"

#include <cmath>

namespace {

using namespace blocks::frame;

// "sine" = sin("angle"), the angle in radians.
using Sine = blocks::families::RealFunction<"angle", "sine", [](double angle) { return std::sin(angle); }>;

} // namespace

BLOCK_LIBRARY("ZEB GmbH", "Sine", block<Sine>("ZEB GmbH Sine"))
