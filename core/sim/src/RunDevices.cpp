#include "RunDevices.h"

#include "orvogen/device/model/DeviceInstance.h"
#include "orvogen/device/sim/DeviceSimulators.h"
#include "orvogen/model/Project.h"
#include "orvogen/sim/session/ExecutionSession.h"

namespace orvogen::sim {

namespace {

void visitDevices(const orvogen::model::Project& project, orvoutil::gen::Generator& simulator) {
    for (const auto& device : project.deviceInstances())
        device->acceptGenerator(simulator);
}

} // namespace

void startDevices(const orvogen::model::Project& project,
                  const std::shared_ptr<session::ExecutionSession>& session) {
    orvogen::device::sim::StartSimulator start(session);
    visitDevices(project, start);
}

void stopDevices(const orvogen::model::Project& project,
                 const std::shared_ptr<session::ExecutionSession>& session) {
    orvogen::device::sim::StopSimulator stop(session);
    visitDevices(project, stop);
}

} // namespace orvogen::sim
