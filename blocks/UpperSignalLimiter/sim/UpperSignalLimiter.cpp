#include "blocks/families/SignalLimiter.h"
#include "blocks/frame/Library.h"

#include <functional>

namespace {

using namespace blocks::frame;

// "Signal_in" at or above "Limit" gives the limit.
using UpperSingalLimit = blocks::families::SignalLimiter<std::greater_equal<float>{}>;

} // namespace

BLOCK_LIBRARY("PXR", "Upper Signal Limiter", block<UpperSingalLimit>("PXR Upper Signal Limiter"))
