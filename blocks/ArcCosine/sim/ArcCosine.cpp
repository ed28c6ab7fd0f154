#include "blocks/families/InverseCircularFunction.h"
#include "blocks/frame/Library.h"

#include <cmath>

namespace {

using namespace blocks::frame;

// "arccos" = acos("in"), in radians in [0, pi].
using ArcCosine =
    blocks::families::InverseCircularFunction<"arccos", "cosine", [](double in) { return std::acos(in); }>;

} // namespace

BLOCK_LIBRARY("ZEB GmbH", "Arc Cosine", block<ArcCosine>("ZEB GmbH Arc Cosine"))
