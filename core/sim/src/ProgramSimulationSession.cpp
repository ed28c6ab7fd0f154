#include "orvogen/sdf/sim/UnschedulableProgram.h"
#include "orvogen/sdf/sim/session/ActorSimulationSession.h"
#include "orvogen/sdf/sim/session/SimulationSession.h"

namespace orvogen::sdf::sim::session {

std::shared_ptr<SimulationSession> SimulationSession::create(const std::shared_ptr<Model>& program,
                                                             ProjectSession* owner) {
    if (program)
        UnschedulableProgram::check(*program);
    std::shared_ptr<SimulationSession> session(new SimulationSession(program, owner));
    session->init(sizeof(ActorSimulationSession));
    return session;
}

std::shared_ptr<ActorExecutionSession> SimulationSession::createActorSession(
    const std::shared_ptr<Actor>& actor,
    const std::shared_ptr<orvogen::device::sim::session::DeviceExecutionSession>& device) {
    return ActorSimulationSession::create(actor, this, device);
}

} // namespace orvogen::sdf::sim::session
