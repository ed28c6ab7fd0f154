#pragma once

#include "orvogen/observer/DataRole.h"
#include "orvogen/sdf/plugin/RunSession.h"

#include <memory>

namespace orvogen::device::model {
class DeviceInstance;
}

namespace orvogen::device::sim::session {
class DeviceExecutionSession;
}

namespace orvogen::sim::session {

// A running project's execution session as the device model sees it. The
// engine's execution session implements this and the blocks' face in one
// object. A run announces it with ExecutionSessionChanged, whose value is the
// std::shared_ptr<orvogen::sdf::plugin::RunSession> that block delegates read
// (empty when the run ends); device delegates cast it to this class. After
// every poll of its variable sessions it sends HistoryUpdated on itself.
class RunSession
    : public orvogen::sdf::plugin::RunSession,
      public util::observer::Observable<orvogen::observer::DataRole, zeb::core::variant::Variant> {
public:
    // The device's session in this run; empty when the device has none.
    virtual std::shared_ptr<orvogen::device::sim::session::DeviceExecutionSession> getDeviceExecutionSession(
        const std::shared_ptr<orvogen::device::model::DeviceInstance>& device) const = 0;
};

} // namespace orvogen::sim::session
