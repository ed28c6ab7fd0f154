/*
 * Gives a run its own copy of a device's variable access. The constructor makes one variable
 * session per variable, and the operation templates route each callback by kind: configuration
 * variables to the device instance, the others to the session of that name. Lookups go through
 * find and findForProperty, which warn and return null for an unknown name, so a wrong name from a
 * plug-in has no further effect. Access by Variable object and polling walk the same four maps.
 */
#include "orvogen/device/sim/session/DeviceExecutionSession.h"

#include "orvogen/device/model/DeviceInstance.h"
#include "orvogen/model/Variable.h"
#include "orvoutil/Log.h"
#include "plugin/simulation/DeviceCallbackOfDefinitions.h"
#include "util/InQuotes.h"

#include <array>

namespace orvogen::device::sim::session {

using orvogen::sim::session::VariableSession;
using zeb::core::variant::Variant;

namespace {

// How the warnings name the kinds of variables.
constexpr std::array<const char*, 3> kindTexts{"input connector", "output connector", "state variable"};

// Keeps the container's key as the session's key. The callback looks up by this key but
// getVariableSession by getVarName(), so the two have to agree for both ways to reach the same
// session.
void fill(DeviceExecutionSession::Sessions& sessions,
          const model::DeviceInstance::VariableContainer& variables) {
    for (auto entry = variables.beginInOrder(); entry != variables.endInOrder(); ++entry)
        sessions[(*entry)->first] = VariableSession::create((*entry)->second.get());
}

} // namespace

} // namespace orvogen::device::sim::session

namespace plugin::simulation {

using orvogen::device::sim::session::DeviceExecutionSession;
using zeb::core::variant::Variant;

// Configuration variables stay with the device instance.
template <> struct VariableOperations<DeviceExecutionSession> {
    // Evaluated at compile time: for configuration variables the branches calling find and
    // findForProperty are discarded, so kindTexts needs no entry for that kind.
    static constexpr bool onInstance(VariableKind kind) { return kind == VariableKind::ConfigVariable; }

    // An unknown name yields an empty Variant after the warning from find.
    template <VariableKind kind> static Variant read(const DeviceExecutionSession& host, const char* name) {
        if constexpr (onInstance(kind)) {
            return readFrom<kind>(*host.m_device, name);
        } else {
            const auto* session = host.find(kind, name, "read from");
            return session ? session->read() : Variant();
        }
    }
    // A value for an unknown name is dropped after the warning.
    template <VariableKind kind>
    static void write(DeviceExecutionSession& host, const char* name, const Variant& value) {
        if constexpr (onInstance(kind)) {
            writeTo<kind>(*host.m_device, name, value);
        } else if (auto* session = host.find(kind, name, "write to")) {
            session->write(value);
        }
    }
    template <VariableKind kind>
    static Variant getProperty(const DeviceExecutionSession& host, const char* name, const char* property) {
        if constexpr (onInstance(kind)) {
            return getPropertyFrom<kind>(*host.m_device, name, property);
        } else {
            // Only the variable's existence is checked here; what an unknown property yields is up
            // to the variable session.
            const auto* session = host.findForProperty(kind, name, property, "Attempt to retrieve property ");
            return session ? session->getProperty(property) : Variant();
        }
    }
    template <VariableKind kind>
    static bool setProperty(DeviceExecutionSession& host, const char* name, const char* property,
                            const Variant& value) {
        if constexpr (onInstance(kind)) {
            return setPropertyOf<kind>(*host.m_device, name, property, value);
        } else {
            auto* session = host.findForProperty(kind, name, property, "Attempt to set property ");
            // False both for an unknown variable and when the session turns the property down; the
            // null test has to come first.
            return session && session->setProperty(property, value);
        }
    }
    // A watcher's history size; a name the session does not hold is ignored.
    template <VariableKind kind>
    static void registerBufferSize(DeviceExecutionSession& host, const char* name, unsigned size) {
        // Configuration variables are not sent to the device instance here: they have sessions
        // too, which pollHistory visits, so their history sizes belong there.
        const DeviceExecutionSession::Sessions& held = host.sessions(kind);
        if (const auto found = held.find(name); found != held.end())
            found->second->registerBufferSize(size);
    }
    template <VariableKind kind>
    static void deregisterBufferSize(DeviceExecutionSession& host, const char* name, unsigned size) {
        const DeviceExecutionSession::Sessions& held = host.sessions(kind);
        if (const auto found = held.find(name); found != held.end())
            found->second->deregisterBufferSize(size);
    }
};

// A run makes no undoable edits; the variant and variable queries are the
// device instance's. A debugging run has no plug-in object whose connection
// could change.
template <> struct DeviceOperations<DeviceExecutionSession> {
    static void beginTransaction(DeviceExecutionSession&, const QString&) {}
    static void endTransaction(DeviceExecutionSession&) {}
    static void setValueChangedAsync(DeviceExecutionSession&) {}
    // The caller gets a pointer into the host, since a local string would be gone on return. It
    // holds until the next call or the end of the session. m_basePath is mutable because the host
    // is const here.
    static const char* basePath(const DeviceExecutionSession& host) {
        const auto info = orvogen::device::model::DeviceInstance::getPluginInfo(host.m_device);
        host.m_basePath = info ? info->getPath().string() : std::string();
        return host.m_basePath.c_str();
    }
    static DeviceCallback* getParent(const DeviceExecutionSession&) { return nullptr; }
    // Reports success without doing anything; DeviceSimulationSession overrides the connection
    // calls and postMessage.
    static bool connect(DeviceExecutionSession&) { return true; }
    static bool disconnect(DeviceExecutionSession&) { return true; }
    static void connected(DeviceExecutionSession&) {}
    static void disconnected(DeviceExecutionSession&) {}
    static void postMessage(DeviceExecutionSession&, ::plugin::plugin::DataRole, const Variant&) {}
    static bool hasActorVariant(const DeviceExecutionSession& host, const char* name) {
        return host.m_device->hasActorVariant(name);
    }
    static void getActorVariants(const DeviceExecutionSession& host, char*** names, char*** types,
                                 int* count) {
        host.m_device->getActorVariants(names, types, count);
    }
    static int getActorVariantGlobalUseCount(const DeviceExecutionSession& host, const char* name) {
        return host.m_device->getActorVariantGlobalUseCount(name);
    }
    // Asked of the device instance and not of the session maps. An input added after the session
    // was created can thus be listed here while reading it by name only gives the warning.
    static bool hasInput(const DeviceExecutionSession& host, const char* name) {
        return host.m_device->hasInput(name);
    }
    static void getInputs(const DeviceExecutionSession& host, char*** names, int* count) {
        host.m_device->getInputs(names, count);
    }
    static bool hasOutput(const DeviceExecutionSession& host, const char* name) {
        return host.m_device->hasOutput(name);
    }
    static void getOutputs(const DeviceExecutionSession& host, char*** names, int* count) {
        host.m_device->getOutputs(names, count);
    }
};

// The header declares these instantiations extern, so they have to be defined once, here. They
// must follow the two specialisations above, which have to be known before anything instantiates
// the callback with them.
template class DataCallbackByKind<DeviceExecutionSession, DeviceCallback>;
template class PluginCallbackByKind<DeviceExecutionSession, DeviceCallback>;
template class DeviceCallbackOf<DeviceExecutionSession>;

} // namespace plugin::simulation

namespace orvogen::device::sim::session {

// The constructor is protected, which std::make_shared could not call.
std::shared_ptr<DeviceExecutionSession> DeviceExecutionSession::create(model::DeviceInstance* device) {
    return std::shared_ptr<DeviceExecutionSession>(new DeviceExecutionSession(device));
}

// The device must not be null, and it has to outlive the session, which keeps only a raw pointer
// to it and goes back to it for configuration variables, queries and warnings.
DeviceExecutionSession::DeviceExecutionSession(model::DeviceInstance* device) : m_device(device) {
    fill(m_inputSessions, device->inputs());
    fill(m_outputSessions, device->outputs());
    fill(m_stateSessions, device->stateVars());
    fill(m_configSessions, device->configVars());
}

DeviceExecutionSession::~DeviceExecutionSession() = default;

// There is no default label, so a compiler can point out a kind added later; until it is handled,
// such a kind would end up with the configuration variables.
DeviceExecutionSession::Sessions& DeviceExecutionSession::sessions(Kind kind) {
    switch (kind) {
    case Kind::Input:
        return m_inputSessions;
    case Kind::Output:
        return m_outputSessions;
    case Kind::StateVariable:
        return m_stateSessions;
    case Kind::ConfigVariable:
        break;
    }
    return m_configSessions;
}

const DeviceExecutionSession::Sessions& DeviceExecutionSession::sessions(Kind kind) const {
    // The cast only saves a second switch: the other overload changes nothing, and its result
    // becomes const again on return.
    return const_cast<DeviceExecutionSession*>(this)->sessions(kind);
}

// The pointer stays owned by the map and is valid as long as this session, as entries are never
// removed. For an input "Speed" of device "Lamp" and the attempt "read from", the warning says:
// Attempt to read from nonexistent input connector "Speed" of device "Lamp"! The texts are indexed
// by the kind's number, so their order has to follow VariableKind.
VariableSession* DeviceExecutionSession::find(Kind kind, const char* name, const char* attempt) const {
    const Sessions& held = sessions(kind);
    if (const auto found = held.find(name); found != held.end())
        return found->second.get();
    orvoutil::Log::singleton() << orvoutil::Log::Warning << "Attempt to " << attempt << " nonexistent "
                               << kindTexts[static_cast<int>(kind)] << " " << util::inQuotes(name)
                               << " of device " << util::inQuotes(m_device->instanceName().toStdString())
                               << "!" << '\n';
    return nullptr;
}

// Here the opening comes with its trailing blank and is followed by the property: Attempt to set
// property "Max" of nonexistent output connector "Speed" of device "Lamp"!
VariableSession* DeviceExecutionSession::findForProperty(Kind kind, const char* name, const char* property,
                                                         const char* opening) const {
    const Sessions& held = sessions(kind);
    if (const auto found = held.find(name); found != held.end())
        return found->second.get();
    orvoutil::Log::singleton() << orvoutil::Log::Warning << opening << util::inQuotes(property)
                               << " of nonexistent " << kindTexts[static_cast<int>(kind)] << " "
                               << util::inQuotes(name) << " of device "
                               << util::inQuotes(m_device->instanceName().toStdString()) << "!" << '\n';
    return nullptr;
}

std::shared_ptr<VariableSession>
DeviceExecutionSession::getVariableSession(const orvogen::model::Variable& variable) const {
    for (Kind kind : {Kind::Input, Kind::Output, Kind::StateVariable, Kind::ConfigVariable}) {
        const Sessions& held = sessions(kind);
        // Compares names, not objects, so a Variable of another device with the same name finds a
        // session too.
        if (const auto found = held.find(variable.getVarName()); found != held.end())
            return found->second;
    }
    return nullptr;
}

// Unlike a read by name through the callback, this takes configuration variables from their
// sessions as well. On false, value is left untouched and nothing is logged.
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
    // Goes to the session for a configuration variable too, whereas a write by name changes the
    // device instance.
    session->write(value);
    return true;
}

void DeviceExecutionSession::pollHistory() {
    for (Kind kind : {Kind::Input, Kind::Output, Kind::StateVariable, Kind::ConfigVariable}) {
        for (const auto& [name, session] : sessions(kind))
            session->pollHistory();
    }
}

// These four are empty so that the simulators can run the same steps over every session; a
// debugging run has no plug-in object to drive.
void DeviceExecutionSession::startDevice() {}

void DeviceExecutionSession::stopDevice() {}

void DeviceExecutionSession::readDevice() {}

void DeviceExecutionSession::writeDevice() {}

} // namespace orvogen::device::sim::session
