#include "orvogen/device/sim/session/DeviceExecutionSession.h"

#include "orvogen/device/model/DeviceInstance.h"
#include "orvogen/model/Variable.h"
#include "orvoutil/Log.h"
#include "util/InQuotes.h"

#include <array>

namespace orvogen::device::sim::session {

using orvogen::sim::session::VariableSession;
using zeb::core::variant::Variant;

namespace {

// How the warnings name the kinds of variables.
constexpr std::array<const char*, 3> kindTexts{"input connector", "output connector", "state variable"};

void fill(DeviceExecutionSession::Sessions& sessions,
          const model::DeviceInstance::VariableContainer& variables) {
    for (auto entry = variables.beginInOrder(); entry != variables.endInOrder(); ++entry)
        sessions[(*entry)->first] = VariableSession::create((*entry)->second.get());
}

} // namespace

std::shared_ptr<DeviceExecutionSession> DeviceExecutionSession::create(model::DeviceInstance* device) {
    return std::shared_ptr<DeviceExecutionSession>(new DeviceExecutionSession(device));
}

DeviceExecutionSession::DeviceExecutionSession(model::DeviceInstance* device) : m_device(device) {
    fill(m_inputSessions, device->inputs());
    fill(m_outputSessions, device->outputs());
    fill(m_stateSessions, device->stateVars());
    fill(m_configSessions, device->configVars());
}

DeviceExecutionSession::~DeviceExecutionSession() = default;

DeviceExecutionSession::Sessions& DeviceExecutionSession::sessions(Kind kind) {
    switch (kind) {
    case Input:
        return m_inputSessions;
    case Output:
        return m_outputSessions;
    case StateVariable:
        return m_stateSessions;
    case ConfigVariable:
        break;
    }
    return m_configSessions;
}

const DeviceExecutionSession::Sessions& DeviceExecutionSession::sessions(Kind kind) const {
    return const_cast<DeviceExecutionSession*>(this)->sessions(kind);
}

VariableSession* DeviceExecutionSession::find(Kind kind, const char* name, const char* opening) const {
    const Sessions& held = sessions(kind);
    if (const auto found = held.find(name); found != held.end())
        return found->second.get();
    orvoutil::Log::singleton() << orvoutil::Log::Warning << opening << util::inQuotes(name) << " of device "
                               << util::inQuotes(m_device->instanceName().toStdString()) << "!" << '\n';
    return nullptr;
}

VariableSession* DeviceExecutionSession::findForProperty(Kind kind, const char* name, const char* property,
                                                         const char* opening) const {
    const Sessions& held = sessions(kind);
    if (const auto found = held.find(name); found != held.end())
        return found->second.get();
    orvoutil::Log::singleton() << orvoutil::Log::Warning << opening << util::inQuotes(property) << " of nonexistent "
                               << kindTexts[kind] << " " << util::inQuotes(name) << " of device "
                               << util::inQuotes(m_device->instanceName().toStdString()) << "!" << '\n';
    return nullptr;
}

std::shared_ptr<VariableSession>
DeviceExecutionSession::getVariableSession(const orvogen::model::Variable& variable) const {
    for (Kind kind : {Input, Output, StateVariable, ConfigVariable}) {
        const Sessions& held = sessions(kind);
        if (const auto found = held.find(variable.getVarName()); found != held.end())
            return found->second;
    }
    return nullptr;
}

bool DeviceExecutionSession::read(const orvogen::model::Variable& variable, Variant& value) const {
    const auto session = getVariableSession(variable);
    if (!session)
        return false;
    value = session->read();
    return true;
}

bool DeviceExecutionSession::write(const orvogen::model::Variable& variable, const Variant& value) {
    const auto session = getVariableSession(variable);
    if (!session)
        return false;
    session->write(value);
    return true;
}

void DeviceExecutionSession::pollHistory() {
    for (Kind kind : {Input, Output, StateVariable, ConfigVariable}) {
        for (const auto& [name, session] : sessions(kind))
            session->pollHistory();
    }
}

void DeviceExecutionSession::registerBufferSize(Kind kind, const char* name, unsigned size) {
    const Sessions& held = sessions(kind);
    if (const auto found = held.find(name); found != held.end())
        found->second->registerBufferSize(size);
}

void DeviceExecutionSession::deregisterBufferSize(Kind kind, const char* name, unsigned size) {
    const Sessions& held = sessions(kind);
    if (const auto found = held.find(name); found != held.end())
        found->second->deregisterBufferSize(size);
}

void DeviceExecutionSession::startDevice() {}

void DeviceExecutionSession::stopDevice() {}

void DeviceExecutionSession::readDevice() {}

void DeviceExecutionSession::writeDevice() {}

Variant DeviceExecutionSession::readInput(const char* name) const {
    const auto* session = find(Input, name, "Attempt to read from nonexistent input connector ");
    return session ? session->read() : Variant();
}

void DeviceExecutionSession::writeInput(const char* name, const Variant& value) {
    if (auto* session = find(Input, name, "Attempt to write to nonexistent input connector "))
        session->write(value);
}

Variant DeviceExecutionSession::getInputProperty(const char* name, const char* property) const {
    const auto* session = findForProperty(Input, name, property, "Attempt to retrieve property ");
    return session ? session->getProperty(property) : Variant();
}

bool DeviceExecutionSession::setInputProperty(const char* name, const char* property, const Variant& value) {
    auto* session = findForProperty(Input, name, property, "Attempt to set property ");
    return session && session->setProperty(property, value);
}

Variant DeviceExecutionSession::readOutput(const char* name) const {
    const auto* session = find(Output, name, "Attempt to read from nonexistent output connector ");
    return session ? session->read() : Variant();
}

void DeviceExecutionSession::writeOutput(const char* name, const Variant& value) {
    if (auto* session = find(Output, name, "Attempt to write to nonexistent output connector "))
        session->write(value);
}

Variant DeviceExecutionSession::getOutputProperty(const char* name, const char* property) const {
    const auto* session = findForProperty(Output, name, property, "Attempt to retrieve property ");
    return session ? session->getProperty(property) : Variant();
}

bool DeviceExecutionSession::setOutputProperty(const char* name, const char* property, const Variant& value) {
    auto* session = findForProperty(Output, name, property, "Attempt to set property ");
    return session && session->setProperty(property, value);
}

Variant DeviceExecutionSession::readStateVariable(const char* name) const {
    const auto* session = find(StateVariable, name, "Attempt to read from nonexistent state variable ");
    return session ? session->read() : Variant();
}

void DeviceExecutionSession::writeStateVariable(const char* name, const Variant& value) {
    if (auto* session = find(StateVariable, name, "Attempt to write to nonexistent state variable "))
        session->write(value);
}

Variant DeviceExecutionSession::getStateVariableProperty(const char* name, const char* property) const {
    const auto* session = findForProperty(StateVariable, name, property, "Attempt to retrieve property ");
    return session ? session->getProperty(property) : Variant();
}

bool DeviceExecutionSession::setStateVariableProperty(const char* name, const char* property,
                                                      const Variant& value) {
    auto* session = findForProperty(StateVariable, name, property, "Attempt to set property ");
    return session && session->setProperty(property, value);
}

Variant DeviceExecutionSession::readConfigVariable(const char* name) const {
    return m_device->readConfigVariable(name);
}

void DeviceExecutionSession::writeConfigVariable(const char* name, const Variant& value) {
    m_device->writeConfigVariable(name, value);
}

Variant DeviceExecutionSession::getConfigVariableProperty(const char* name, const char* property) const {
    return m_device->getConfigVariableProperty(name, property);
}

bool DeviceExecutionSession::setConfigVariableProperty(const char* name, const char* property,
                                                       const Variant& value) {
    return m_device->setConfigVariableProperty(name, property, value);
}

void DeviceExecutionSession::beginTransaction(const QString&) {}

void DeviceExecutionSession::endTransaction() {}

void DeviceExecutionSession::setValueChangedAsync() {}

void DeviceExecutionSession::registerInputBufferSize(const char* name, unsigned size) {
    registerBufferSize(Input, name, size);
}

void DeviceExecutionSession::registerOutputBufferSize(const char* name, unsigned size) {
    registerBufferSize(Output, name, size);
}

void DeviceExecutionSession::registerStateVariableBufferSize(const char* name, unsigned size) {
    registerBufferSize(StateVariable, name, size);
}

void DeviceExecutionSession::registerConfigVariableBufferSize(const char* name, unsigned size) {
    registerBufferSize(ConfigVariable, name, size);
}

void DeviceExecutionSession::deregisterInputBufferSize(const char* name, unsigned size) {
    deregisterBufferSize(Input, name, size);
}

void DeviceExecutionSession::deregisterOutputBufferSize(const char* name, unsigned size) {
    deregisterBufferSize(Output, name, size);
}

void DeviceExecutionSession::deregisterStateVariableBufferSize(const char* name, unsigned size) {
    deregisterBufferSize(StateVariable, name, size);
}

void DeviceExecutionSession::deregisterConfigVariableBufferSize(const char* name, unsigned size) {
    deregisterBufferSize(ConfigVariable, name, size);
}

const char* DeviceExecutionSession::basePath() const {
    const auto info = model::DeviceInstance::getPluginInfo(m_device);
    m_basePath = info ? info->getPath().string() : std::string();
    return m_basePath.c_str();
}

::plugin::simulation::DeviceCallback* DeviceExecutionSession::getParent() const {
    return nullptr;
}

// A debugging run has no plug-in object whose connection could change.
bool DeviceExecutionSession::connect() {
    return true;
}

bool DeviceExecutionSession::disconnect() {
    return true;
}

void DeviceExecutionSession::connected() {}

void DeviceExecutionSession::disconnected() {}

void DeviceExecutionSession::postMessage(::plugin::plugin::DataRole, const Variant&) {}

bool DeviceExecutionSession::hasActorVariant(const char* name) const {
    return m_device->hasActorVariant(name);
}

void DeviceExecutionSession::getActorVariants(char*** names, char*** types, int* count) const {
    m_device->getActorVariants(names, types, count);
}

int DeviceExecutionSession::getActorVariantGlobalUseCount(const char* name) const {
    return m_device->getActorVariantGlobalUseCount(name);
}

bool DeviceExecutionSession::hasInput(const char* name) const {
    return m_device->hasInput(name);
}

void DeviceExecutionSession::getInputs(char*** names, int* count) const {
    m_device->getInputs(names, count);
}

bool DeviceExecutionSession::hasOutput(const char* name) const {
    return m_device->hasOutput(name);
}

void DeviceExecutionSession::getOutputs(char*** names, int* count) const {
    m_device->getOutputs(names, count);
}

} // namespace orvogen::device::sim::session
