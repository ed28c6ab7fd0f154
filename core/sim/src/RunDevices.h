#pragma once

#include <memory>

namespace orvogen::model {
class Project;
}

namespace orvogen::sim::session {
class ExecutionSession;
}

namespace orvogen::sim {

// Starts or stops the simulation object of every device of the project that
// has a session in the run, in the project's order. Exceptions of a device
// pass on.
void startDevices(const orvogen::model::Project& project,
                  const std::shared_ptr<session::ExecutionSession>& session);
void stopDevices(const orvogen::model::Project& project,
                 const std::shared_ptr<session::ExecutionSession>& session);

} // namespace orvogen::sim
