#include "blocks/families/FloatComparison.h"
#include "blocks/frame/Library.h"

#include <functional>

namespace {

using namespace blocks::frame;

// "gr" = "op1" > "op2" as floats.
using Greater = blocks::families::FloatComparison<"gr", std::greater<float>{}>;

} // namespace

BLOCK_LIBRARY("ZEB GmbH", "Greater", block<Greater>("ZEB GmbH Greater"))
