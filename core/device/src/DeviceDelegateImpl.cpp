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

constexpr DataRole variableRoles[] = {DataRole::ValueChanged, DataRole::VariableHistoryUpdated,
                                      DataRole::PropertyChanged};

std::shared_ptr<VariableHistoryBuffer> oneValue(const Variant& value) {
    auto history = VariableHistoryBuffer::create(1);
    history->insert(value);
    return history;
}

} // namespace

DeviceDelegateImpl::DeviceDelegateImpl(const std::shared_ptr<model::DeviceInstance>& device)
    : ::plugin::simulation::DeviceDelegate(device.get()), m_device(device) {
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
    m_device->notify(DataRole::DelegateCreated, m_device.get(), Variant(this));
}

DeviceDelegateImpl::~DeviceDelegateImpl() {
    detachFromObservables();
}

::plugin::simulation::DeviceCallback* DeviceDelegateImpl::engineCallback() const {
    std::lock_guard lock(m_lock);
    return getSimCallback();
}

void DeviceDelegateImpl::registerInput(const char* name, unsigned size) {
    registerVariable(Input, name, size);
}

void DeviceDelegateImpl::registerOutput(const char* name, unsigned size) {
    registerVariable(Output, name, size);
}

void DeviceDelegateImpl::registerStateVariable(const char* name, unsigned size) {
    registerVariable(StateVariable, name, size);
}

void DeviceDelegateImpl::registerConfigVariable(const char* name, unsigned size) {
    registerVariable(ConfigVariable, name, size);
}

void DeviceDelegateImpl::deregisterInput(const char* name) {
    deregisterVariable(Input, name);
}

void DeviceDelegateImpl::deregisterOutput(const char* name) {
    deregisterVariable(Output, name);
}

void DeviceDelegateImpl::deregisterStateVariable(const char* name) {
    deregisterVariable(StateVariable, name);
}

void DeviceDelegateImpl::deregisterConfigVariable(const char* name) {
    deregisterVariable(ConfigVariable, name);
}

void DeviceDelegateImpl::registerVariable(Kind kind, const char* name, unsigned size) {
    std::lock_guard lock(m_lock);
    m_registrations[kind][name] = size;
    if (m_deviceSession)
        m_deviceSession->registerBufferSize(static_cast<sim::session::DeviceExecutionSession::Kind>(kind),
                                            name, size);
}

void DeviceDelegateImpl::deregisterVariable(Kind kind, const char* name) {
    std::lock_guard lock(m_lock);
    const auto found = m_registrations[kind].find(name);
    if (found == m_registrations[kind].end())
        return;
    if (m_deviceSession)
        m_deviceSession->deregisterBufferSize(static_cast<sim::session::DeviceExecutionSession::Kind>(kind),
                                              name, found->second);
    m_registrations[kind].erase(found);
}

void DeviceDelegateImpl::attach(DeviceWidget* widget) {
    std::lock_guard lock(m_lock);
    m_widgets.insert(widget);
}

void DeviceDelegateImpl::detach(DeviceWidget* widget) {
    std::lock_guard lock(m_lock);
    m_widgets.erase(widget);
}

std::size_t DeviceDelegateImpl::numInterfaces() const {
    std::lock_guard lock(m_lock);
    return m_widgets.size();
}

void DeviceDelegateImpl::flush() {
    std::lock_guard lock(m_lock);
    if (m_widgets.empty() || m_bundle.empty())
        return;
    for (DeviceWidget* widget : m_widgets)
        widget->update(m_bundle);
    m_bundle.clear();
}

void DeviceDelegateImpl::messageReceived(::plugin::plugin::DataRole role, const Variant& value) {
    std::lock_guard lock(m_lock);
    for (DeviceWidget* widget : m_widgets)
        widget->on_messageReceived(role, value);
}

void DeviceDelegateImpl::on_notify(const DataRole& role, ObservableType* sender, const Variant& value) {
    switch (role) {
    case DataRole::ValueChanged:
    case DataRole::PropertyChanged:
        addChange(sender);
        return;
    case DataRole::ExecutionSessionChanged: {
        if (sender != static_cast<ObservableType*>(m_device.get()))
            return;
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
    std::lock_guard lock(m_lock);
    m_session = session;
    m_deviceSession = session->getDeviceExecutionSession(m_device);
    if (!m_deviceSession)
        return;
    setSimCallback(m_deviceSession.get());
    for (Kind kind : {Input, Output, StateVariable, ConfigVariable}) {
        for (const auto& [name, size] : m_registrations[kind])
            m_deviceSession->registerBufferSize(static_cast<sim::session::DeviceExecutionSession::Kind>(kind),
                                                name.c_str(), size);
    }
}

void DeviceDelegateImpl::endRun() {
    // Released after the lock: the last reference takes the sessions down.
    std::shared_ptr<orvogen::sim::session::RunSession> ended;
    std::shared_ptr<sim::session::DeviceExecutionSession> endedDevice;
    std::lock_guard lock(m_lock);
    ended = std::exchange(m_session, nullptr);
    endedDevice = std::exchange(m_deviceSession, nullptr);
    m_bundle.clear();
    setSimCallback(m_device.get());
    if (m_widgets.empty())
        return;
    for (const auto& [name, size] : m_registrations[Input])
        m_bundle.addInputHistory(name.c_str(), oneValue(Variant()));
    for (const auto& [name, size] : m_registrations[Output])
        m_bundle.addOutputHistory(name.c_str(), oneValue(Variant()));
    for (const auto& [name, size] : m_registrations[StateVariable])
        m_bundle.addStateVariableHistory(name.c_str(), oneValue(m_device->readStateVariable(name.c_str())));
}

void DeviceDelegateImpl::addChange(ObservableType* sender) {
    std::lock_guard lock(m_lock);
    if (m_widgets.empty())
        return;
    auto* variable = dynamic_cast<orvogen::model::Variable*>(sender);
    if (!variable)
        return;
    const auto history = oneValue(variable->read());
    const std::shared_ptr<PropertyBuffer> properties = variable->getProperties();
    const char* name = variable->getVarName().c_str();
    if (m_device->hasInput(*variable)) {
        m_bundle.addInputHistory(name, history);
        m_bundle.addInputPropertyHistory(name, properties);
    } else if (m_device->hasOutput(*variable)) {
        m_bundle.addOutputHistory(name, history);
        m_bundle.addOutputPropertyHistory(name, properties);
    } else if (m_device->hasStateVar(*variable)) {
        m_bundle.addStateVariableHistory(name, history);
        m_bundle.addStateVariablePropertyHistory(name, properties);
    } else if (m_device->hasConfigVar(*variable)) {
        m_bundle.addConfigVariableHistory(name, history);
        m_bundle.addConfigVariablePropertyHistory(name, properties);
    }
}

void DeviceDelegateImpl::addPolled(ObservableType* sender, const Variant& value) {
    std::lock_guard lock(m_lock);
    auto* variable = dynamic_cast<orvogen::model::Variable*>(sender);
    bool held = false;
    const auto [history, properties] =
        value.get<std::pair<std::shared_ptr<VariableHistoryBuffer>, std::shared_ptr<PropertyBuffer>>>(&held);
    if (!variable || !held)
        return;
    const char* name = variable->getVarName().c_str();
    const bool values = history && !history->empty();
    const bool changed = properties && !properties->empty();
    if (m_device->hasInput(*variable)) {
        if (values)
            m_bundle.addInputHistory(name, history);
        if (changed)
            m_bundle.addInputPropertyHistory(name, properties);
    } else if (m_device->hasOutput(*variable)) {
        if (values)
            m_bundle.addOutputHistory(name, history);
        if (changed)
            m_bundle.addOutputPropertyHistory(name, properties);
    } else if (m_device->hasStateVar(*variable)) {
        if (values)
            m_bundle.addStateVariableHistory(name, history);
        if (changed)
            m_bundle.addStateVariablePropertyHistory(name, properties);
    }
}

} // namespace orvogen::device::plugin
