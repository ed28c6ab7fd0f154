#pragma once

#include "orvogen/Exceptions.h"

#include <string>

namespace orvogen {

// Scheduling failures beyond unbalanced rates and deadlocks. They are kinds of
// SDFInconsistentGraph, so that whoever handles a failed scheduling handles
// them too, but they say what is wrong.

// An edge that takes or gives no token per firing: its balance equation has
// no positive solution.
class SDFZeroRate : public SDFInconsistentGraph {
public:
    // The ends are named as the message shows them, e.g. with quotes.
    SDFZeroRate(const std::string& source, const std::string& target, bool production);
};

// A repetition count, token count or loop count that leaves 64 bits.
class SDFScheduleOverflow : public SDFInconsistentGraph {
public:
    SDFScheduleOverflow();
};

} // namespace orvogen
