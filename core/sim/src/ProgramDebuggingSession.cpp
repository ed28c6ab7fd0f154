/*
 * Creates a session in two steps: the object is built first, then init makes the actor sessions
 * through createActorSession.
 */
#include "orvogen/sdf/sim/session/ActorExecutionSession.h"
#include "orvogen/sdf/sim/session/DebuggingSession.h"

namespace orvogen::sdf::sim::session {

std::shared_ptr<DebuggingSession> DebuggingSession::create(const std::shared_ptr<Model>& program,
                                                           ProjectSession* owner) {
    std::shared_ptr<DebuggingSession> session(new DebuggingSession(program, owner));
    // The size must be that of the type createActorSession makes, as init reserves this many bytes
    // per actor.
    session->init(sizeof(ActorExecutionSession));
    return session;
}

std::shared_ptr<ActorExecutionSession> DebuggingSession::createActorSession(
    const std::shared_ptr<Actor>& actor,
    const std::shared_ptr<orvogen::device::sim::session::DeviceExecutionSession>& device) {
    return ActorExecutionSession::create(actor, this, device);
}

} // namespace orvogen::sdf::sim::session
