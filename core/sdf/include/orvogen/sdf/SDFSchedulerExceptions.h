#pragma once

#include "orvogen/Exceptions.h"

#include <cstdint>
#include <string>

namespace orvogen {

// Scheduling failures beyond unbalanced rates and deadlocks. They are kinds of
// SDFInconsistentGraph, so that whoever handles a failed scheduling handles
// them too, but they say what is wrong.

// An edge that takes or gives no token per firing: its balance equation has
// no positive solution.
class SDFZeroRate : public SDFInconsistentGraph {
public:
    // The ends are named as the message shows them, e.g. with quotes; the
    // target may be followed by the subprogram the edge belongs to.
    SDFZeroRate(const std::string& source, const std::string& target, bool production);
};

// A period of more firings than a schedule may hold; `program` is named as
// the message shows it, e.g. with quotes, `firings` are those the period
// would take (at most the largest 64-bit count) and `setting` the name of
// the setting that holds the limit.
class SDFTooManyFirings : public SDFInconsistentGraph {
public:
    SDFTooManyFirings(const std::string& program, std::uint64_t firings, std::uint64_t limit,
                      const std::string& setting);
};

// A repetition count, token count or loop count that leaves 64 bits.
class SDFScheduleOverflow : public SDFInconsistentGraph {
public:
    SDFScheduleOverflow();
};

} // namespace orvogen
