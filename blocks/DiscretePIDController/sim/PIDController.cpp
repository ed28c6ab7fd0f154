#include "blocks/families/DiscreteController.h"
#include "blocks/frame/Library.h"

namespace {

using namespace blocks::frame;

using PIDController = blocks::families::DiscreteController<"integrator", "differentiator", false>;

} // namespace

BLOCK_LIBRARY("PXR", "Discrete PID Controller", block<PIDController>("PXR Discrete PID Controller"))
