/*
 * Words the messages of the scheduling errors: a rate of 0 met while rates are propagated, a
 * period above the firing limit, and checked arithmetic that leaves its integer range.
 */
#include "orvogen/sdf/SDFSchedulerExceptions.h"

namespace orvogen {

SDFZeroRate::SDFZeroRate(const std::string& source, const std::string& target, bool production) {
    setMessage("The graph is inconsistent: the edge from " + source + " to " + target + " has a " +
               (production ? "production" : "consumption") + " of 0.");
}

// The count may be a sum held at the largest 64-bit value.
SDFTooManyFirings::SDFTooManyFirings(const std::string& program, std::uint64_t firings, std::uint64_t limit,
                                     const std::string& setting) {
    setMessage("The " + program + " cannot be scheduled: one period would take " + std::to_string(firings) +
               " firings, more than the limit of " + std::to_string(limit) + " (project setting \"" +
               setting + "\").");
}

SDFScheduleOverflow::SDFScheduleOverflow() {
    setMessage("The graph cannot be scheduled: its repetition or token counts exceed 64 bits.");
}

} // namespace orvogen
