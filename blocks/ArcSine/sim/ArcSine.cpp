#include "blocks/families/InverseCircularFunction.h"
#include "blocks/frame/Library.h"

#include <cmath>

namespace {

using namespace blocks::frame;

// "arcsin" = asin("in"), in radians in [-pi/2, pi/2].
using ArcSine =
    blocks::families::InverseCircularFunction<"arcsin", "sine", [](double in) { return std::asin(in); }>;

} // namespace

BLOCK_LIBRARY("ZEB GmbH", "Arc Sine", block<ArcSine>("ZEB GmbH Arc Sine"))
