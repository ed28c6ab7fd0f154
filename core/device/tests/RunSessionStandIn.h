#pragma once

#include "orvogen/device/model/DeviceInstance.h"
#include "orvogen/device/sim/session/DeviceExecutionSession.h"
#include "orvogen/sim/session/RunSession.h"

#include <atomic>
#include <map>
#include <memory>

namespace device_testing {

// A run as the device model meets it: it holds the device sessions, announces
// itself on a device as a run does, answers a delegate created during the run
// and polls its sessions.
class RunSessionStandIn
    : public orvogen::sim::session::RunSession,
      public util::observer::Observer<orvogen::observer::DataRole, zeb::core::variant::Variant>,
      public std::enable_shared_from_this<RunSessionStandIn> {
public:
    using DeviceSession = orvogen::device::sim::session::DeviceExecutionSession;
    using Device = orvogen::device::model::DeviceInstance;

    ~RunSessionStandIn() override { detachFromObservables(); }

    void add(const std::shared_ptr<Device>& device, const std::shared_ptr<DeviceSession>& session) {
        m_sessions[device] = session;
        device->registerObserver(orvogen::observer::DataRole::DelegateCreated, this);
    }

    std::shared_ptr<DeviceSession>
    getDeviceExecutionSession(const std::shared_ptr<Device>& device) const override {
        const auto found = m_sessions.find(device);
        return found == m_sessions.end() ? nullptr : found->second;
    }
    ::plugin::simulation::UnitCallback*
    getActorCallback(const std::shared_ptr<orvogen::sdf::Actor>&) const override {
        return nullptr;
    }

    // What a run sends on a device when it starts; from then on the run also
    // answers delegates made on its devices.
    void announce(Device& device) {
        m_running = true;
        device.notify(orvogen::observer::DataRole::ExecutionSessionChanged, &device,
                      zeb::core::variant::Variant(
                          std::shared_ptr<orvogen::sdf::plugin::RunSession>(shared_from_this())));
    }
    // What a run sends on a device when it ends.
    void end(Device& device) {
        m_running = false;
        device.notify(orvogen::observer::DataRole::ExecutionSessionChanged, &device,
                      zeb::core::variant::Variant(std::shared_ptr<orvogen::sdf::plugin::RunSession>()));
    }

    void pollHistory() {
        for (const auto& [device, session] : m_sessions)
            session->pollHistory();
        notify(orvogen::observer::DataRole::HistoryUpdated, this, zeb::core::variant::Variant());
    }

    void on_notify(const orvogen::observer::DataRole& role, ObservableType* sender,
                   const zeb::core::variant::Variant&) override {
        if (role != orvogen::observer::DataRole::DelegateCreated || !m_running)
            return;
        for (const auto& [device, session] : m_sessions) {
            if (static_cast<ObservableType*>(device.get()) == sender)
                announce(*device);
        }
    }

private:
    std::map<std::shared_ptr<Device>, std::shared_ptr<DeviceSession>> m_sessions;
    std::atomic<bool> m_running{false};
};

} // namespace device_testing
