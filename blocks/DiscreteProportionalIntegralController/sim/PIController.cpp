#include "blocks/families/DiscreteController.h"
#include "blocks/frame/Library.h"

namespace {

using namespace blocks::frame;

using PIController = blocks::families::DiscreteController<"value", "", false>;

} // namespace

BLOCK_LIBRARY("PXR", "Discrete Proportional Integral Controller",
              block<PIController>("PXR Discrete Proportional Integral Controller"))
