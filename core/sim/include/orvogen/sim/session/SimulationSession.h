#pragma once

#include "orvogen/sim/session/ExecutionSession.h"

namespace orvogen::sim::session {

// The execution session of a simulation on the PC: every device computes
// through its simulation plug-in and every block through its library.
class SimulationSession final : public ExecutionSession {
public:
    // The sessions of the project's global variables, device instances and
    // programs, on `clock`. Throws what loading a block or device plug-in
    // throws, and UnschedulableProgram for a program whose scheduling
    // failed; no session is left then.
    static std::shared_ptr<SimulationSession> create(const std::shared_ptr<orvogen::model::Project>& project,
                                                     const std::shared_ptr<orvogen::sim::RunClock>& clock);

protected:
    std::shared_ptr<DeviceSession>
    createDeviceExecutionSession(orvogen::device::model::DeviceInstance& instance) override;
    std::shared_ptr<ProgramSession>
    createSDFSession(const std::shared_ptr<orvogen::sdf::Model>& program) override;

private:
    using ExecutionSession::ExecutionSession;
};

} // namespace orvogen::sim::session
