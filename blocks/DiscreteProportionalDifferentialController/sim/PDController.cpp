#include "blocks/families/DiscreteController.h"
#include "blocks/frame/Library.h"

namespace {

using namespace blocks::frame;

using PDController = blocks::families::DiscreteController<"", "value", false>;

} // namespace

BLOCK_LIBRARY("PXR", "Discrete Proportional Differential Controller",
              block<PDController>("PXR Discrete Proportional Differential Controller"))
