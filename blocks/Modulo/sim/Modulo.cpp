#include "blocks/families/CheckedDivision.h"
#include "blocks/frame/Library.h"

#include <cmath>

namespace {

using namespace blocks::frame;

// "remainder" = fmod("dividend", "divisor"): exact, with the sign of the dividend.
using Modulo =
    blocks::families::CheckedDivision<"remainder", "Modulo by zero!", [](double dividend, double divisor) {
        return std::fmod(dividend, divisor);
    }>;

} // namespace

BLOCK_LIBRARY("ZEB GmbH", "Modulo", block<Modulo>("ZEB GmbH Modulo"))
