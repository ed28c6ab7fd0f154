#pragma once

#include "orvogen/device/sim/session/DeviceExecutionSession.h"

namespace orvogen::device::connection {
class Connection;
}

namespace orvogen::device::sim::session {

// The device session of a simulation: it is the callback of the device's
// simulation plug-in object for the length of the run, drives the object's
// start, stop, read and write, and passes its connection state and messages
// to the device instance's observers. Destroyed, it gives the plug-in object
// back to the device instance.
class DeviceSimulationSession : public DeviceExecutionSession {
public:
    // Throws util::Exception "Device's connection plugin is not available!"
    // when the connection holds no plug-in device object.
    static std::shared_ptr<DeviceSimulationSession> create(connection::Connection* connection);
    ~DeviceSimulationSession() override;

    void startDevice() override;
    void stopDevice() override;
    void readDevice() override;
    void writeDevice() override;

    bool connect() override;
    bool disconnect() override;
    void connected() override;
    void disconnected() override;
    void postMessage(::plugin::plugin::DataRole role, const zeb::core::variant::Variant& value) override;

private:
    explicit DeviceSimulationSession(connection::Connection* connection);

    connection::Connection* m_connection;
};

} // namespace orvogen::device::sim::session
