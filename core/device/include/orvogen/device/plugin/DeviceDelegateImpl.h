#pragma once

#include "orvogen/device/plugin/DeviceWidget.h"
#include "orvogen/observer/DataRole.h"
#include "plugin/gui/HistoryBundle.h"
#include "plugin/simulation/DeviceDelegate.h"

#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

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
// worker thread, polls and refreshes happen on the GUI thread: one recursive
// lock guards the callback switch, the registrations and the bundle.
class DeviceDelegateImpl
    : public ::plugin::simulation::DeviceDelegate,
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

    // A widget watches a variable with that many values per refresh; a second
    // registration of a name keeps the later size. The device's session, while
    // there is one, keeps histories that deep.
    void registerInput(const char* name, unsigned size);
    void registerOutput(const char* name, unsigned size);
    void registerStateVariable(const char* name, unsigned size);
    void registerConfigVariable(const char* name, unsigned size);
    void deregisterInput(const char* name);
    void deregisterOutput(const char* name);
    void deregisterStateVariable(const char* name);
    void deregisterConfigVariable(const char* name);

    void attach(DeviceWidget* widget);
    void detach(DeviceWidget* widget);
    std::size_t numInterfaces() const;

    // Hands a non-empty bundle to every attached widget and empties it.
    void flush();
    // Passes a plug-in message to every attached widget.
    void messageReceived(::plugin::plugin::DataRole role, const zeb::core::variant::Variant& value);

    void on_notify(const orvogen::observer::DataRole& role, ObservableType* sender,
                   const zeb::core::variant::Variant& value) override;

private:
    enum Kind { Input, Output, StateVariable, ConfigVariable };
    using Registrations = std::map<std::string, unsigned>;

    void registerVariable(Kind kind, const char* name, unsigned size);
    void deregisterVariable(Kind kind, const char* name);
    void beginRun(const std::shared_ptr<orvogen::sim::session::RunSession>& session);
    void endRun();
    void addChange(ObservableType* sender);
    void addPolled(ObservableType* sender, const zeb::core::variant::Variant& value);

    std::shared_ptr<model::DeviceInstance> m_device;
    std::shared_ptr<orvogen::sim::session::RunSession> m_session;
    std::shared_ptr<sim::session::DeviceExecutionSession> m_deviceSession;
    mutable std::recursive_mutex m_lock;
    std::array<Registrations, 4> m_registrations;
    std::set<DeviceWidget*> m_widgets;
    ::plugin::gui::DeviceHistoryBundle m_bundle;
};

} // namespace orvogen::device::plugin
