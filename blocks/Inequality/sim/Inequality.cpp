#include "blocks/families/FloatComparison.h"
#include "blocks/frame/Library.h"

#include <functional>

namespace {

using namespace blocks::frame;

// "ineq" = "op1" != "op2" as floats.
using Inequality = blocks::families::FloatComparison<"ineq", std::not_equal_to<float>{}>;

} // namespace

BLOCK_LIBRARY("ZEB GmbH", "Inequality", block<Inequality>("ZEB GmbH Inequality"))
