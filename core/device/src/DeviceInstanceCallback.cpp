// The device instance as its plug-in's callback while the project is edited.

#include "orvogen/device/connection/Connection.h"
#include "orvogen/device/model/DeviceInstance.h"
#include "orvoutil/Log.h"
#include "util/InQuotes.h"

namespace orvogen::device::model {

using orvogen::observer::DataRole;
using zeb::core::variant::Variant;

namespace {

void warn(const std::string& text) {
    orvoutil::Log::singleton() << orvoutil::Log::Warning << text << '\n';
}

// "<opening><property> of nonexistent <kind> <variable> of device <device>!"
void warnProperty(const char* opening, const char* property, const char* kind, const char* name,
                  const util::XmlString& device) {
    warn(std::string(opening) + util::inQuotes(property) + " of nonexistent " + kind + " " + util::inQuotes(name) +
         " of device " + util::inQuotes(device.toStdString()) + "!");
}

void warnVariable(const char* opening, const char* name, const util::XmlString& device) {
    warn(std::string(opening) + util::inQuotes(name) + " of device " + util::inQuotes(device.toStdString()) + "!");
}

} // namespace

Variant DeviceInstance::readInput(const char*) const {
    warn("Cannot read device input when in modeling mode.");
    return Variant();
}

void DeviceInstance::writeInput(const char*, const Variant&) {
    warn("Cannot write device input when in modeling mode.");
}

Variant DeviceInstance::getInputProperty(const char* name, const char* property) const {
    if (const auto variable = getInput(name))
        return variable->getProperty(property);
    warnProperty("Attempt to read property ", property, "input", name, m_name);
    return Variant();
}

bool DeviceInstance::setInputProperty(const char* name, const char* property, const Variant& value) {
    if (const auto variable = getInput(name))
        return variable->setProperty(property, value);
    warnProperty("Attempt to write property ", property, "input", name, m_name);
    return false;
}

Variant DeviceInstance::readOutput(const char*) const {
    warn("Cannot read device output when in modeling mode.");
    return Variant();
}

void DeviceInstance::writeOutput(const char*, const Variant&) {
    warn("Cannot write device output when in modeling mode.");
}

Variant DeviceInstance::getOutputProperty(const char* name, const char* property) const {
    if (const auto variable = getOutput(name))
        return variable->getProperty(property);
    warnProperty("Attempt to read property ", property, "output", name, m_name);
    return Variant();
}

bool DeviceInstance::setOutputProperty(const char* name, const char* property, const Variant& value) {
    if (const auto variable = getOutput(name))
        return variable->setProperty(property, value);
    warnProperty("Attempt to write property ", property, "output", name, m_name);
    return false;
}

Variant DeviceInstance::readStateVariable(const char* name) const {
    if (const auto variable = getStateVar(name))
        return variable->read();
    warnVariable("Attempt to read from nonexistent state variable ", name, m_name);
    return Variant();
}

void DeviceInstance::writeStateVariable(const char* name, const Variant& value) {
    if (const auto variable = getStateVar(name))
        variable->write(value);
    else
        warnVariable("Attempt to write to nonexistent state variable ", name, m_name);
}

Variant DeviceInstance::getStateVariableProperty(const char* name, const char* property) const {
    if (const auto variable = getStateVar(name))
        return variable->getProperty(property);
    warnProperty("Attempt to read property ", property, "state variable", name, m_name);
    return Variant();
}

bool DeviceInstance::setStateVariableProperty(const char* name, const char* property, const Variant& value) {
    if (const auto variable = getStateVar(name))
        return variable->setProperty(property, value);
    warnProperty("Attempt to write property ", property, "state variable", name, m_name);
    return false;
}

Variant DeviceInstance::readConfigVariable(const char* name) const {
    if (const auto variable = getConfigVar(name))
        return variable->read();
    warnVariable("Attempt to read from nonexistent configuration variable ", name, m_name);
    return Variant();
}

void DeviceInstance::writeConfigVariable(const char* name, const Variant& value) {
    if (const auto variable = getConfigVar(name))
        variable->write(value);
    else
        warnVariable("Attempt to write to nonexistent configuration variable ", name, m_name);
}

Variant DeviceInstance::getConfigVariableProperty(const char* name, const char* property) const {
    if (const auto variable = getConfigVar(name))
        return variable->getProperty(property);
    warnProperty("Attempt to read property ", property, "configuration variable", name, m_name);
    return Variant();
}

bool DeviceInstance::setConfigVariableProperty(const char* name, const char* property, const Variant& value) {
    if (const auto variable = getConfigVar(name))
        return variable->setProperty(property, value);
    warnProperty("Attempt to write property ", property, "configuration variable", name, m_name);
    return false;
}

void DeviceInstance::beginTransaction(const QString&) {}

void DeviceInstance::endTransaction() {}

void DeviceInstance::setValueChangedAsync() {}

void DeviceInstance::registerInputBufferSize(const char*, unsigned) {}

void DeviceInstance::registerOutputBufferSize(const char*, unsigned) {}

void DeviceInstance::registerStateVariableBufferSize(const char*, unsigned) {}

void DeviceInstance::registerConfigVariableBufferSize(const char*, unsigned) {}

void DeviceInstance::deregisterInputBufferSize(const char*, unsigned) {}

void DeviceInstance::deregisterOutputBufferSize(const char*, unsigned) {}

void DeviceInstance::deregisterStateVariableBufferSize(const char*, unsigned) {}

void DeviceInstance::deregisterConfigVariableBufferSize(const char*, unsigned) {}

// An instance without plug-in information has no directory: the empty text.
const char* DeviceInstance::basePath() const {
    const auto info = getPluginInfo(this);
    m_basePath = info ? info->getPath().string() : std::string();
    return m_basePath.c_str();
}

::plugin::simulation::DeviceCallback* DeviceInstance::getParent() const {
    return nullptr;
}

bool DeviceInstance::connect() {
    if (!m_connection)
        return false;
    m_connection->open();
    return true;
}

bool DeviceInstance::disconnect() {
    if (m_connection)
        m_connection->close();
    return true;
}

void DeviceInstance::connected() {
    notify(DataRole::DeviceConnected, this, Variant());
}

void DeviceInstance::disconnected() {
    notify(DataRole::DeviceDisconnected, this, Variant());
}

void DeviceInstance::postMessage(::plugin::plugin::DataRole role, const Variant& value) {
    notify(DataRole::DeviceMessagePosted, this, Variant(std::make_pair(role, value)));
}

bool DeviceInstance::hasActorVariant(const char* name) const {
    return hasDynamicActorVariant(util::XmlString(name));
}

void DeviceInstance::getActorVariants(char*** names, char*** types, int* count) const {
    if (!names || !types || !count)
        return;
    const std::lock_guard<std::mutex> guard(m_variantArraysLock);
    if (m_variantArraysStale) {
        buildVariantNamesAndTypes();
        m_variantArraysStale = false;
    }
    *names = m_variantNames.data();
    *types = m_variantTypes.data();
    *count = m_variantNames.count();
}

int DeviceInstance::getActorVariantGlobalUseCount(const char* name) const {
    const auto found = m_useCounts.find(util::XmlString(name));
    return found == m_useCounts.end() ? -1 : found->second;
}

bool DeviceInstance::hasInput(const char* name) const {
    return hasDynamicVariable(name, Input);
}

void DeviceInstance::getInputs(char*** names, int* count) const {
    if (!names || !count)
        return;
    *names = m_inputNames.data();
    *count = m_inputNames.count();
}

bool DeviceInstance::hasOutput(const char* name) const {
    return hasDynamicVariable(name, Output);
}

void DeviceInstance::getOutputs(char*** names, int* count) const {
    if (!names || !count)
        return;
    *names = m_outputNames.data();
    *count = m_outputNames.count();
}

} // namespace orvogen::device::model
