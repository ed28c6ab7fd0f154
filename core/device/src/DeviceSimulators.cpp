/*
 * Runs the step held in a member pointer on the session of a visited device, if there is one.
 */
#include "orvogen/device/sim/DeviceSimulators.h"

namespace orvogen::device::sim {

void DeviceSimulator::visitDeviceInstance(const std::shared_ptr<model::DeviceInstance>& instance) {
    if (const auto session = m_session->getDeviceExecutionSession(instance))
        ((*session).*m_step)();
}

} // namespace orvogen::device::sim
