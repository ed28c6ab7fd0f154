#include "blocks/families/FloatComparison.h"
#include "blocks/frame/Library.h"

#include <functional>

namespace {

using namespace blocks::frame;

// "greq" = "op1" >= "op2" as floats.
using GreaterOrEqual = blocks::families::FloatComparison<"greq", std::greater_equal<float>{}>;

} // namespace

BLOCK_LIBRARY("ZEB GmbH", "Greater Equal", block<GreaterOrEqual>("ZEB GmbH Greater Equal"))
