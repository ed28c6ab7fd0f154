#pragma once

#include "orvogen/observer/DataRole.h"
#include "plugin/gui/DeviceDelegate.h"

#include <memory>

namespace orvogen::device::model {
class DeviceInstance;
}

namespace orvogen::device::sim::session {
class DeviceExecutionSession;
}

namespace orvogen::sim::session {
class RunSession;
}

namespace orvogen::device::plugin {

// Joins a device instance to the widgets of its GUI plug-in. The widgets talk
// to the device instance while the project is edited and to the device's
// session while it runs; the delegate follows the run (ExecutionSessionChanged
// on the device instance), collects what the widgets show (value and property
// changes while editing, the polled histories during a run, a reset at its
// end) and hands it to them at every refresh. Runs start and end on the
// worker thread, polls and refreshes happen on the GUI thread: the delegate's
// lock guards the sessions with the callback switch, the registrations, the
// attached widgets and the bundle.
class DeviceDelegateImpl
    : public ::plugin::gui::DeviceDelegate,
      public util::observer::Observer<orvogen::observer::DataRole, zeb::core::variant::Variant> {
public:
    using ObservableType =
        util::observer::Observable<orvogen::observer::DataRole, zeb::core::variant::Variant>;

    // Announces itself on the device instance (DelegateCreated); a run in
    // progress answers at once, so a delegate made during a run starts on the
    // device's session.
    explicit DeviceDelegateImpl(const std::shared_ptr<model::DeviceInstance>& device);
    DeviceDelegateImpl(const DeviceDelegateImpl&) = delete;
    DeviceDelegateImpl& operator=(const DeviceDelegateImpl&) = delete;
    ~DeviceDelegateImpl() override;

    // The callback the widgets read and write through at this moment.
    ::plugin::simulation::DeviceCallback* engineCallback() const;

    // Hands a non-empty bundle to every attached widget and empties it. A
    // widget's registrations reach the device's session, while there is one,
    // which then keeps histories that deep.
    using ::plugin::gui::DeviceDelegate::flush;
    // The GUI's device object passes the device plug-in's news and a change of
    // language on to the widgets.
    using ::plugin::gui::DeviceDelegate::connected;
    using ::plugin::gui::DeviceDelegate::disconnected;
    using ::plugin::gui::DeviceDelegate::messageReceived;
    using ::plugin::gui::DeviceDelegate::translate;

    void on_notify(const orvogen::observer::DataRole& role, ObservableType* sender,
                   const zeb::core::variant::Variant& value) override;

private:
    void beginRun(const std::shared_ptr<orvogen::sim::session::RunSession>& session);
    void endRun();
    void addChange(ObservableType* sender);
    void addPolled(ObservableType* sender, const zeb::core::variant::Variant& value);

    std::shared_ptr<model::DeviceInstance> m_device;
    std::shared_ptr<orvogen::sim::session::RunSession> m_session;
    std::shared_ptr<sim::session::DeviceExecutionSession> m_deviceSession;
};

} // namespace orvogen::device::plugin
