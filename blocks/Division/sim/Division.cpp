#include "blocks/families/CheckedDivision.h"
#include "blocks/frame/Library.h"

#include <functional>

namespace {

using namespace blocks::frame;

// "quotient" = "dividend" / "divisor".
using Division = blocks::families::CheckedDivision<"quotient", "Division by zero!", std::divides<double>{}>;

} // namespace

BLOCK_LIBRARY("ZEB GmbH", "Division", block<Division>("ZEB GmbH Division"))
