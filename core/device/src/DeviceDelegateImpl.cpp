/*
 * Gathers what a device's GUI widgets have to show and switches them between the device instance
 * and a running session. Notifications of the variables add histories and properties to the
 * bundle, and HistoryUpdated from the run session flushes it. ExecutionSessionChanged from the
 * device starts or ends a run, which also changes the callback the widgets work through. The
 * bundle, the session pointers and the callback are shared state, changed under mutex().
 */
#include "orvogen/device/plugin/DeviceDelegateImpl.h"

#include "orvogen/device/model/DeviceInstance.h"
#include "orvogen/device/sim/session/DeviceExecutionSession.h"
#include "orvogen/sim/session/RunSession.h"

#include <utility>

namespace orvogen::device::plugin {

using orvogen::observer::DataRole;
using ::plugin::gui::PropertyBuffer;
using ::plugin::gui::VariableHistoryBuffer;
using zeb::core::variant::Variant;

namespace {

// Subscribed to on each variable; ExecutionSessionChanged comes from the device and HistoryUpdated
// from the run session instead.
constexpr DataRole variableRoles[] = {DataRole::ValueChanged, DataRole::VariableHistoryUpdated,
                                      DataRole::PropertyChanged};

// Wraps a single value in a history of size 1, so that it can enter the bundle the same way as a
// polled history.
std::shared_ptr<VariableHistoryBuffer> oneValue(const Variant& value) {
    auto history = VariableHistoryBuffer::create(1);
    history->insert(value);
    return history;
}

} // namespace

DeviceDelegateImpl::DeviceDelegateImpl(const std::shared_ptr<model::DeviceInstance>& device)
    : ::plugin::gui::DeviceDelegate(device.get(), nullptr), m_device(device) {
    if (!m_device)
        return;
    m_device->registerObserver(DataRole::ExecutionSessionChanged, this);
    for (const auto* variables :
         {&m_device->inputs(), &m_device->outputs(), &m_device->stateVars(), &m_device->configVars()}) {
        for (auto entry = variables->beginInOrder(); entry != variables->endInOrder(); ++entry) {
            for (DataRole role : variableRoles)
                (*entry)->second->registerObserver(role, this);
        }
    }
    // Sent last, when all subscriptions stand. The value carries the raw pointer to this delegate.
    m_device->notify(DataRole::DelegateCreated, m_device.get(), Variant(this));
}

DeviceDelegateImpl::~DeviceDelegateImpl() {
    // Done in the body, while the members that on_notify works with still exist.
    detachFromObservables();
}

::plugin::simulation::DeviceCallback* DeviceDelegateImpl::engineCallback() const {
    // Guards against a switch in beginRun or endRun during the read. The object behind the pointer
    // is kept alive by m_deviceSession or m_device, not by this lock.
    std::lock_guard lock(mutex());
    return getSimCallback();
}

void DeviceDelegateImpl::on_notify(const DataRole& role, ObservableType* sender, const Variant& value) {
    switch (role) {
    case DataRole::ValueChanged:
    case DataRole::PropertyChanged:
        addChange(sender);
        return;
    case DataRole::ExecutionSessionChanged: {
        // The cast brings the device to the observable base, so that both sides of the comparison
        // have the same type.
        if (sender != static_cast<ObservableType*>(m_device.get()))
            return;
        // A null pointer, or a run session of another class, gives null here and is taken as the
        // end of the run.
        const auto session = std::dynamic_pointer_cast<orvogen::sim::session::RunSession>(
            value.get<std::shared_ptr<orvogen::sdf::plugin::RunSession>>());
        if (session)
            beginRun(session);
        else
            endRun();
        return;
    }
    case DataRole::HistoryUpdated:
        flush();
        return;
    case DataRole::VariableHistoryUpdated:
        addPolled(sender, value);
        return;
    default:
        return;
    }
}

// The session is subscribed to before the lock is taken: it notifies with its
// own lock held and then waits for ours.
void DeviceDelegateImpl::beginRun(const std::shared_ptr<orvogen::sim::session::RunSession>& session) {
    session->registerObserver(DataRole::HistoryUpdated, this);
    std::lock_guard lock(mutex());
    m_session = session;
    // Null when the run has no session for this device; the callback then stays as it is.
    m_deviceSession = session->getDeviceExecutionSession(m_device);
    // The switch registers the widgets' sizes with the device's session.
    if (m_deviceSession)
        setSimCallback(m_deviceSession.get());
}

void DeviceDelegateImpl::endRun() {
    // Released after the lock: the last reference takes the sessions down.
    std::shared_ptr<orvogen::sim::session::RunSession> ended;
    std::shared_ptr<sim::session::DeviceExecutionSession> endedDevice;
    // Locals are destroyed in reverse order, so the lock has to be declared after the two pointers
    // to be released before them.
    std::lock_guard lock(mutex());
    ended = std::exchange(m_session, nullptr);
    endedDevice = std::exchange(m_deviceSession, nullptr);
    ::plugin::gui::DeviceHistoryBundle& bundle = historyBundle();
    // Drops what is left of the run, so that its values do not mix with those set below.
    bundle.clear();
    // The previous callback is still alive during the switch, held by endedDevice.
    setSimCallback(m_device.get());
    if (numInterfaces() == 0)
        return;
    // Inputs and outputs are reset to an empty value, while state variables show what the device
    // instance holds, which the run did not change.
    for (const auto& [name, size] : registeredInputs())
        bundle.addInputHistory(name.c_str(), oneValue(Variant()));
    for (const auto& [name, size] : registeredOutputs())
        bundle.addOutputHistory(name.c_str(), oneValue(Variant()));
    for (const auto& [name, size] : registeredStateVariables())
        bundle.addStateVariableHistory(name.c_str(), oneValue(m_device->readStateVariable(name.c_str())));
}

void DeviceDelegateImpl::addChange(ObservableType* sender) {
    std::lock_guard lock(mutex());
    if (numInterfaces() == 0)
        return;
    auto* variable = dynamic_cast<orvogen::model::Variable*>(sender);
    if (!variable)
        return;
    // Takes the variable's present value and properties, not the notified value, so either role
    // delivers both.
    const auto history = oneValue(variable->read());
    const std::shared_ptr<PropertyBuffer> properties = variable->getProperties();
    const char* name = variable->getVarName().c_str();
    // The device matches by name and the first hit wins: a variable called "x" is filed as an
    // input if the device has an input "x", even if a state variable has that name too.
    if (m_device->hasInput(*variable)) {
        historyBundle().addInputHistory(name, history);
        historyBundle().addInputPropertyHistory(name, properties);
    } else if (m_device->hasOutput(*variable)) {
        historyBundle().addOutputHistory(name, history);
        historyBundle().addOutputPropertyHistory(name, properties);
    } else if (m_device->hasStateVar(*variable)) {
        historyBundle().addStateVariableHistory(name, history);
        historyBundle().addStateVariablePropertyHistory(name, properties);
    } else if (m_device->hasConfigVar(*variable)) {
        historyBundle().addConfigVariableHistory(name, history);
        historyBundle().addConfigVariablePropertyHistory(name, properties);
    }
}

void DeviceDelegateImpl::addPolled(ObservableType* sender, const Variant& value) {
    std::lock_guard lock(mutex());
    auto* variable = dynamic_cast<orvogen::model::Variable*>(sender);
    bool held = false;
    // The value has to be a pair of history and properties; held stays false for anything else,
    // and the notification is then ignored.
    const auto [history, properties] =
        value.get<std::pair<std::shared_ptr<VariableHistoryBuffer>, std::shared_ptr<PropertyBuffer>>>(&held);
    if (!variable || !held)
        return;
    const char* name = variable->getVarName().c_str();
    // Null and empty parts are left out separately: a poll with three values and no property
    // change adds a value history only.
    const bool values = history && !history->empty();
    const bool changed = properties && !properties->empty();
    if (m_device->hasInput(*variable)) {
        if (values)
            historyBundle().addInputHistory(name, history);
        if (changed)
            historyBundle().addInputPropertyHistory(name, properties);
    } else if (m_device->hasOutput(*variable)) {
        if (values)
            historyBundle().addOutputHistory(name, history);
        if (changed)
            historyBundle().addOutputPropertyHistory(name, properties);
    } else if (m_device->hasStateVar(*variable)) {
        if (values)
            historyBundle().addStateVariableHistory(name, history);
        if (changed)
            historyBundle().addStateVariablePropertyHistory(name, properties);
    }
}

} // namespace orvogen::device::plugin
