#pragma once

#include "plugin/simulation/Clock.h"

namespace blocks::frame {

// The frame's names for the time contract between host and block.
using Clock = plugin::simulation::Clock;
using Timed = plugin::simulation::Timed;

} // namespace blocks::frame
