#pragma once

#include "orvogen/sim/session/RunSession.h"

#include <memory>

namespace orvogen::model {
class GlobalVariable;
}

namespace orvogen::sim {
class RunClock;
}

namespace orvogen::sim::session {
class VariableSession;
}

namespace orvogen::sdf::sim::session {

// The project's execution session as the dataflow program sessions it owns
// see it: besides the device sessions, the sessions of the global variables,
// the run's clock and the shared handle that announcements carry.
class ProjectSession : public orvogen::sim::session::RunSession {
public:
    // Empty when the run has no session for the variable.
    virtual std::shared_ptr<orvogen::sim::session::VariableSession>
    getGlobalVariableSession(const orvogen::model::GlobalVariable& variable) const = 0;
    // The clock that paces the periods and that every timed block reads.
    virtual orvogen::sim::RunClock& clock() const = 0;
    // This session, shared with its owners: the value of
    // ExecutionSessionChanged and what the device visitors of a step hold.
    virtual std::shared_ptr<ProjectSession> sharedSession() = 0;
    // Worker, at every period boundary: follows the programs added to or
    // removed from the project since, which the editing thread only queued.
    virtual void applyProgramChanges() = 0;
};

} // namespace orvogen::sdf::sim::session
