#pragma once

#include "orvogen/sdf/sim/session/ExecutionSession.h"

namespace orvogen::sdf::sim::session {

// The program session of a simulation run: every block computes through its
// simulation plug-in (ActorSimulationSession).
class SimulationSession : public ExecutionSession {
public:
    // Throws UnschedulableProgram for a program whose scheduling failed,
    // before any block is made, and what the port allocation or the block
    // binding throws; the partly built session is released then.
    static std::shared_ptr<SimulationSession> create(const std::shared_ptr<Model>& program,
                                                     ProjectSession* owner);

protected:
    using ExecutionSession::ExecutionSession;

    std::shared_ptr<ActorExecutionSession> createActorSession(
        const std::shared_ptr<Actor>& actor,
        const std::shared_ptr<orvogen::device::sim::session::DeviceExecutionSession>& device) override;
};

} // namespace orvogen::sdf::sim::session
