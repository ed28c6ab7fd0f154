#pragma once

#include "util/Exception.h"

namespace orvogen::sdf {
class Model;
}

namespace orvogen::sdf::sim {

// A subprogram that a simulation must not run: its last scheduling failed,
// so it has no schedule, and running it would only pass periods that fire
// nothing. The message names the subprogram and the scheduler's reason.
class UnschedulableProgram : public util::Exception {
public:
    // Throws for a subprogram whose last scheduling failed. One never
    // scheduled yet, or empty, runs: it has nothing to fire.
    static void check(Model& program);

private:
    explicit UnschedulableProgram(const Model& program);
};

} // namespace orvogen::sdf::sim
