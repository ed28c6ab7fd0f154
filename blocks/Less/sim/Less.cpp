#include "blocks/families/FloatComparison.h"
#include "blocks/frame/Library.h"

#include <functional>

namespace {

using namespace blocks::frame;

// "ls" = "op1" < "op2" as floats.
using Less = blocks::families::FloatComparison<"ls", std::less<float>{}>;

} // namespace

BLOCK_LIBRARY("ZEB GmbH", "Less", block<Less>("ZEB GmbH Less"))
