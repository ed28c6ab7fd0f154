#pragma once

#include "orvogen/sdf/sim/session/ExecutionSession.h"

namespace orvogen::sdf::sim::session {

// The program session of a debugging run: plain actor sessions, whose values
// the debugger brings from the board.
class DebuggingSession : public ExecutionSession {
public:
    // Throws what the port allocation throws.
    static std::shared_ptr<DebuggingSession> create(const std::shared_ptr<Model>& program,
                                                    ProjectSession* owner);

protected:
    using ExecutionSession::ExecutionSession;

    std::shared_ptr<ActorExecutionSession> createActorSession(
        const std::shared_ptr<Actor>& actor,
        const std::shared_ptr<orvogen::device::sim::session::DeviceExecutionSession>& device) override;
};

} // namespace orvogen::sdf::sim::session
