#include "blocks/families/FloatComparison.h"
#include "blocks/frame/Library.h"

#include <functional>

namespace {

using namespace blocks::frame;

// "lseq" = "op1" <= "op2" as floats.
using LessOrEqual = blocks::families::FloatComparison<"lseq", std::less_equal<float>{}>;

} // namespace

BLOCK_LIBRARY("ZEB GmbH", "Less Equal", block<LessOrEqual>("ZEB GmbH Less Equal"))
