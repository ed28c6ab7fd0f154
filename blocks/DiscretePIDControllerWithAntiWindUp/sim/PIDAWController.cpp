#include "blocks/families/DiscreteController.h"
#include "blocks/frame/Library.h"

namespace {

using namespace blocks::frame;

using PIDAWController = blocks::families::DiscreteController<"integrator", "differentiator", true>;

} // namespace

BLOCK_LIBRARY("PXR", "Discrete PID Controller with Anti-WindUp",
              block<PIDAWController>("PXR Discrete PID Controller with Anti-WindUp"))
