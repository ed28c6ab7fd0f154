#pragma once

#include "plugin/simulation/Unit.h"

namespace blocks::frame {

using plugin::simulation::SkipWhenInputsUnchanged;
using plugin::simulation::StepAlways;
using zeb::core::variant::Variant;

// Base of a block class with the fixed behaviour flag `flag`. A block class
// adds its `step` (and `start` and `stop` only where it keeps members of its
// own); its variables live in the engine and are reached by name through the
// protected operations of plugin::simulation::Unit at every call.
template <plugin::simulation::UnitBehavior_t flag> class Block : public plugin::simulation::Unit {
public:
    explicit Block(plugin::simulation::UnitDelegate& delegate) : Unit(delegate, flag) {}
};

} // namespace blocks::frame
