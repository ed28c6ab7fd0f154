#include "blocks/families/RealFunction.h"
#include "blocks/frame/Library.h"

#include <cmath>

namespace {

using namespace blocks::frame;

// "cosine" = cos("angle"), the angle in radians.
using Cosine =
    blocks::families::RealFunction<"angle", "cosine", [](double angle) { return std::cos(angle); }>;

} // namespace

BLOCK_LIBRARY("ZEB GmbH", "Cosine", block<Cosine>("ZEB GmbH Cosine"))
