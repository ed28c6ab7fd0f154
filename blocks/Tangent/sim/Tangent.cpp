#include "blocks/families/RealFunction.h"
#include "blocks/frame/Library.h"

#include <cmath>

namespace {

using namespace blocks::frame;

// "tangent" = tan("angle"), the angle in radians; large near odd multiples of pi/2.
using Tangent =
    blocks::families::RealFunction<"angle", "tangent", [](double angle) { return std::tan(angle); }>;

} // namespace

BLOCK_LIBRARY("ZEB GmbH", "Tangent", block<Tangent>("ZEB GmbH Tangent"))
