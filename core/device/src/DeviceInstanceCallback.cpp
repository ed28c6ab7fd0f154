// The device instance as its plug-in's callback while the project is edited.

#include "orvogen/device/connection/Connection.h"
#include "orvogen/device/model/DeviceInstance.h"
#include "orvoutil/Log.h"
#include "plugin/simulation/DataCallbackByKindDefinitions.h"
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
    warn(std::string(opening) + util::inQuotes(property) + " of nonexistent " + kind + " " +
         util::inQuotes(name) + " of device " + util::inQuotes(device.toStdString()) + "!");
}

void warnVariable(const std::string& opening, const char* name, const util::XmlString& device) {
    warn(opening + util::inQuotes(name) + " of device " + util::inQuotes(device.toStdString()) + "!");
}

using ::plugin::simulation::VariableKind;

// How the warnings name the kinds of variables, by kind.
constexpr const char* kindNames[] = {"input", "output", "state variable", "configuration variable"};

// The instance's variable of the kind and name; null when it has none.
template <VariableKind kind>
std::shared_ptr<orvogen::model::Variable> find(const DeviceInstance& device, const char* name) {
    if constexpr (kind == VariableKind::Input)
        return device.getInput(name);
    else if constexpr (kind == VariableKind::Output)
        return device.getOutput(name);
    else if constexpr (kind == VariableKind::StateVariable)
        return device.getStateVar(name);
    else
        return device.getConfigVar(name);
}

} // namespace

} // namespace orvogen::device::model

namespace plugin::simulation {

namespace model = orvogen::device::model;
using model::DeviceInstance;
using zeb::core::variant::Variant;

// The values of inputs and outputs are refused while the project is edited.
template <> struct VariableOperations<DeviceInstance> {
    static constexpr bool refusesValues(VariableKind kind) {
        return kind == VariableKind::Input || kind == VariableKind::Output;
    }

    template <VariableKind kind> static Variant read(const DeviceInstance& device, const char* name) {
        if constexpr (refusesValues(kind)) {
            model::warn(std::string("Cannot read device ") + model::kindNames[static_cast<int>(kind)] +
                        " when in modeling mode.");
        } else if (const auto variable = model::find<kind>(device, name)) {
            return variable->read();
        } else {
            model::warnVariable(std::string("Attempt to read from nonexistent ") +
                                    model::kindNames[static_cast<int>(kind)] + " ",
                                name, device.instanceName());
        }
        return Variant();
    }
    template <VariableKind kind>
    static void write(DeviceInstance& device, const char* name, const Variant& value) {
        if constexpr (refusesValues(kind)) {
            model::warn(std::string("Cannot write device ") + model::kindNames[static_cast<int>(kind)] +
                        " when in modeling mode.");
        } else if (const auto variable = model::find<kind>(device, name)) {
            variable->write(value);
        } else {
            model::warnVariable(std::string("Attempt to write to nonexistent ") +
                                    model::kindNames[static_cast<int>(kind)] + " ",
                                name, device.instanceName());
        }
    }
    template <VariableKind kind>
    static Variant getProperty(const DeviceInstance& device, const char* name, const char* property) {
        if (const auto variable = model::find<kind>(device, name))
            return variable->getProperty(property);
        model::warnProperty("Attempt to read property ", property, model::kindNames[static_cast<int>(kind)],
                            name, device.instanceName());
        return Variant();
    }
    template <VariableKind kind>
    static bool setProperty(DeviceInstance& device, const char* name, const char* property,
                            const Variant& value) {
        if (const auto variable = model::find<kind>(device, name))
            return variable->setProperty(property, value);
        model::warnProperty("Attempt to write property ", property, model::kindNames[static_cast<int>(kind)],
                            name, device.instanceName());
        return false;
    }
    // Registering buffer sizes means nothing while editing.
    template <VariableKind> static void registerBufferSize(DeviceInstance&, const char*, unsigned) {}
    template <VariableKind> static void deregisterBufferSize(DeviceInstance&, const char*, unsigned) {}
};

template class DataCallbackByKind<DeviceInstance, DeviceCallback>;
template class PluginCallbackByKind<DeviceInstance, DeviceCallback>;

} // namespace plugin::simulation

namespace orvogen::device::model {

void DeviceInstance::beginTransaction(const QString&) {}

void DeviceInstance::endTransaction() {}

void DeviceInstance::setValueChangedAsync() {}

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
