#include "blocks/families/SignalLimiter.h"
#include "blocks/frame/Library.h"

#include <functional>

namespace {

using namespace blocks::frame;

// "Signal_in" at or below "Limit" gives the limit.
using LowerSingalLimit = blocks::families::SignalLimiter<std::less_equal<float>{}>;

} // namespace

BLOCK_LIBRARY("PXR", "Lower Signal Limiter", block<LowerSingalLimit>("PXR Lower Signal Limiter"))
