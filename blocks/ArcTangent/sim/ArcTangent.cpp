#include "blocks/families/RealFunction.h"
#include "blocks/frame/Library.h"

#include <cmath>

namespace {

using namespace blocks::frame;

// "arctan" = atan("in"), in radians in (-pi/2, pi/2).
using ArcTangent = blocks::families::RealFunction<"in", "arctan", [](double in) { return std::atan(in); }>;

} // namespace

BLOCK_LIBRARY("ZEB GmbH", "Arc Tangent", block<ArcTangent>("ZEB GmbH Arc Tangent"))
