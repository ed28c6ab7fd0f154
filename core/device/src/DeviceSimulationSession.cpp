/*
 * Drives a device through its connection plugin during simulation and turns the plugin's callbacks
 * into observer notifications. Start, stop, read and write go straight to the plugin, while
 * connecting and disconnecting go through the device instance. The session is the connection's
 * simulation callback for exactly as long as it lives.
 */
#include "orvogen/device/sim/session/DeviceSimulationSession.h"

#include "orvogen/device/connection/Connection.h"
#include "orvogen/device/model/DeviceInstance.h"
#include "util/Exception.h"

namespace orvogen::device::sim::session {

using orvogen::observer::DataRole;
using zeb::core::variant::Variant;

// The plugin is checked before construction, so a failed call leaves the connection's callback
// untouched. The step methods rely on this check and do not repeat it.
std::shared_ptr<DeviceSimulationSession> DeviceSimulationSession::create(connection::Connection* connection) {
    if (!connection->device())
        throw util::Exception("Device's connection plugin is not available!");
    return std::shared_ptr<DeviceSimulationSession>(new DeviceSimulationSession(connection));
}

DeviceSimulationSession::DeviceSimulationSession(connection::Connection* connection)
    : DeviceExecutionSession(connection->getDeviceInstance()), m_connection(connection) {
    m_connection->setSimCallback(this);
}

// Hands the callback back to the device instance, so that the connection does not keep a pointer
// to a destroyed session. The connection must still be alive here.
DeviceSimulationSession::~DeviceSimulationSession() {
    m_connection->setSimCallback(m_connection->getDeviceInstance());
}

void DeviceSimulationSession::startDevice() {
    m_connection->device()->start();
}

void DeviceSimulationSession::stopDevice() {
    m_connection->device()->stop();
}

void DeviceSimulationSession::readDevice() {
    m_connection->device()->read();
}

void DeviceSimulationSession::writeDevice() {
    m_connection->device()->write();
}

bool DeviceSimulationSession::connect() {
    return getDeviceInstance()->connect();
}

bool DeviceSimulationSession::disconnect() {
    return getDeviceInstance()->disconnect();
}

void DeviceSimulationSession::connected() {
    getDeviceInstance()->notify(DataRole::DeviceConnected, getDeviceInstance(), Variant());
}

void DeviceSimulationSession::disconnected() {
    getDeviceInstance()->notify(DataRole::DeviceDisconnected, getDeviceInstance(), Variant());
}

void DeviceSimulationSession::postMessage(::plugin::plugin::DataRole role, const Variant& value) {
    getDeviceInstance()->notify(DataRole::DeviceMessagePosted, getDeviceInstance(),
                                Variant(std::make_pair(role, value)));
}

} // namespace orvogen::device::sim::session
