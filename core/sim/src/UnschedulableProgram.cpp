#include "orvogen/sdf/sim/UnschedulableProgram.h"

#include "orvogen/sdf/Model.h"

namespace orvogen::sdf::sim {

void UnschedulableProgram::check(Model& program) {
    // The editing thread reschedules under the exclusive lock.
    orvogen::model::Program::ScopedLock lock;
    program.getSharedLock(lock, 1);
    if (!program.getUnschedulableReason().empty())
        throw UnschedulableProgram(program);
}

UnschedulableProgram::UnschedulableProgram(const Model& program)
    : util::Exception("Subprogram \"" + program.getName().toStdString() +
                      "\" cannot be scheduled: " + program.getUnschedulableReason()) {}

} // namespace orvogen::sdf::sim
