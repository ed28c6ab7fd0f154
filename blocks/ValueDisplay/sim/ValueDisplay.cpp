#include "blocks/frame/Library.h"
#include "plugin/simulation/DummyUnit.h"

namespace {

using namespace blocks::frame;

} // namespace

// The value display computes nothing: its dialog shows its inputs.
BLOCK_LIBRARY("ZEB GmbH", "Value Display", block<plugin::simulation::DummyUnit>("ZEB GmbH Value Display"))
