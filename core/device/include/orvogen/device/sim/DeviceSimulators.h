/*
 * Visitors that carry one step of a run to the devices. Each subclass picks a member function of
 * DeviceExecutionSession, and the base class keeps it together with the run session. The base
 * inherits both interfaces because DeviceInstance::acceptGenerator takes a Generator and casts it
 * to a DeviceInstanceVisitor before calling visitDeviceInstance.
 */
#pragma once

#include "orvogen/device/gen/DeviceInstanceVisitor.h"
#include "orvogen/device/sim/session/DeviceExecutionSession.h"
#include "orvogen/sim/session/RunSession.h"
#include "orvoutil/gen/Generator.h"

#include <memory>

namespace orvogen::device::sim {

// Makes the session of every device it visits start, stop, read or write; a
// device without a session in the run is passed by. Exceptions of the device
// pass on unchanged.
class DeviceSimulator : public orvoutil::gen::Generator, public gen::DeviceInstanceVisitor {
public:
    using Step = void (session::DeviceExecutionSession::*)();

    DeviceSimulator(const std::shared_ptr<orvogen::sim::session::RunSession>& session, Step step)
        : m_session(session), m_step(step) {}

    void visitDeviceInstance(const std::shared_ptr<model::DeviceInstance>& instance) override;

private:
    std::shared_ptr<orvogen::sim::session::RunSession> m_session;
    // Points to a virtual member, so a call through it still reaches the override when the session
    // is a DeviceSimulationSession.
    Step m_step;
};

class StartSimulator : public DeviceSimulator {
public:
    // The parameter does not hide the namespace session here: a name before :: is looked up among
    // namespaces and types only.
    explicit StartSimulator(const std::shared_ptr<orvogen::sim::session::RunSession>& session)
        : DeviceSimulator(session, &session::DeviceExecutionSession::startDevice) {}
};

class StopSimulator : public DeviceSimulator {
public:
    explicit StopSimulator(const std::shared_ptr<orvogen::sim::session::RunSession>& session)
        : DeviceSimulator(session, &session::DeviceExecutionSession::stopDevice) {}
};

class ReadSimulator : public DeviceSimulator {
public:
    explicit ReadSimulator(const std::shared_ptr<orvogen::sim::session::RunSession>& session)
        : DeviceSimulator(session, &session::DeviceExecutionSession::readDevice) {}
};

class WriteSimulator : public DeviceSimulator {
public:
    explicit WriteSimulator(const std::shared_ptr<orvogen::sim::session::RunSession>& session)
        : DeviceSimulator(session, &session::DeviceExecutionSession::writeDevice) {}
};

} // namespace orvogen::device::sim
