#include "orvogen/sim/session/SimulationSession.h"

#include "orvogen/device/model/DeviceInstance.h"
#include "orvogen/device/sim/session/DeviceSimulationSession.h"
#include "orvogen/sdf/sim/session/SimulationSession.h"

namespace orvogen::sim::session {

std::shared_ptr<SimulationSession>
SimulationSession::create(const std::shared_ptr<orvogen::model::Project>& project,
                          const std::shared_ptr<orvogen::sim::RunClock>& clock) {
    std::shared_ptr<SimulationSession> session(new SimulationSession(project, clock));
    session->addProjectSessions();
    return session;
}

std::shared_ptr<ExecutionSession::DeviceSession>
SimulationSession::createDeviceExecutionSession(orvogen::device::model::DeviceInstance& instance) {
    return orvogen::device::sim::session::DeviceSimulationSession::create(instance.connection().get());
}

std::shared_ptr<ExecutionSession::ProgramSession>
SimulationSession::createSDFSession(const std::shared_ptr<orvogen::sdf::Model>& program) {
    return orvogen::sdf::sim::session::SimulationSession::create(program, this);
}

} // namespace orvogen::sim::session
