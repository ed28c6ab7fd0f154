// The device instance as its plug-in's callback while the project is edited.

#include "orvogen/device/connection/Connection.h"
#include "orvogen/device/model/DeviceInstance.h"
#include "orvoutil/Log.h"
#include "plugin/simulation/DeviceCallbackOfDefinitions.h"
#include "util/InQuotes.h"

namespace orvogen::device::model {

using zeb::core::variant::Variant;

namespace {

// The warnings in this file all pass through here. The line break is added here, so the texts
// handed in carry none. Nothing is thrown: after a warning the callback hands its caller an empty
// or false result.
void warn(const std::string& text) {
    orvoutil::Log::singleton() << orvoutil::Log::Warning << text << '\n';
}

// "<opening><property> of nonexistent <kind> <variable> of device <device>!"
void warnProperty(const char* opening, const char* property, const char* kind, const char* name,
                  const util::XmlString& device) {
    // The opening has to end in a space, because the quoted property follows it directly; the
    // spaces around the kind are supplied here.
    warn(std::string(opening) + util::inQuotes(property) + " of nonexistent " + kind + " " +
         util::inQuotes(name) + " of device " + util::inQuotes(device.toStdString()) + "!");
}

// Unlike warnProperty, this takes no kind of its own. The caller builds it into the opening,
// trailing space included, as in "Attempt to read from nonexistent state variable ".
void warnVariable(const std::string& opening, const char* name, const util::XmlString& device) {
    warn(opening + util::inQuotes(name) + " of device " + util::inQuotes(device.toStdString()) + "!");
}

using ::plugin::simulation::VariableKind;

// How the warnings name the kinds of variables, by kind.
constexpr const char* kindNames[] = {"input", "output", "state variable", "configuration variable"};

// The instance's variable of the kind and name; null when it has none.
template <VariableKind kind>
std::shared_ptr<orvogen::model::Variable> find(const DeviceInstance& device, const char* name) {
    // The kind is a template argument, so the choice is made while compiling and a given find
    // contains a single lookup. The last branch takes whatever the first three do not, which is
    // how configuration variables get there without a test.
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
    // It is constexpr so that read and write can branch on it at compile time. The property
    // methods do not ask it, so the properties of inputs and outputs stay reachable while their
    // values are refused.
    static constexpr bool refusesValues(VariableKind kind) {
        return kind == VariableKind::Input || kind == VariableKind::Output;
    }

    // A value comes back only for a state or configuration variable that exists. A refused kind
    // and an unknown name both log a warning and end in the empty Variant at the bottom.
    template <VariableKind kind> static Variant read(const DeviceInstance& device, const char* name) {
        if constexpr (refusesValues(kind)) {
            // The name is not looked up for a refused kind, so an existing input and a misspelt
            // one give the same message. The value of the kind is the index into kindNames, so
            // that table must keep the order of the enumeration.
            model::warn(std::string("Cannot read device ") + model::kindNames[static_cast<int>(kind)] +
                        " when in modeling mode.");
        } else if (const auto variable = model::find<kind>(device, name)) {
            return variable->read();
        } else {
            model::warnVariable(std::string("Attempt to read from nonexistent ") +
                                    model::kindNames[static_cast<int>(kind)] + " ",
                                name, device.instanceName());
        }
        // Both warning branches arrive here. For inputs and outputs it is the sole return of the
        // instantiated method.
        return Variant();
    }
    // Nothing is returned, so a refused or misdirected write shows in the log alone. The value is
    // dropped in both cases.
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
    // Works for the four kinds alike, inputs and outputs included. An unknown variable gives an
    // empty Variant after the warning; an unknown property is left to the variable to answer.
    template <VariableKind kind>
    static Variant getProperty(const DeviceInstance& device, const char* name, const char* property) {
        if (const auto variable = model::find<kind>(device, name))
            return variable->getProperty(property);
        model::warnProperty("Attempt to read property ", property, model::kindNames[static_cast<int>(kind)],
                            name, device.instanceName());
        return Variant();
    }
    // False means either that the variable does not exist, which is logged here, or that the
    // variable itself returned false, which is not.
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

// The rest of the callback while editing: no undoable edits, the plug-in's
// directory, and the connection, messages, variants and dynamic variables of
// the instance.
template <> struct DeviceOperations<DeviceInstance> {
    static void beginTransaction(DeviceInstance&, const QString&) {}
    static void endTransaction(DeviceInstance&) {}
    static void setValueChangedAsync(DeviceInstance&) {}
    // An instance without plug-in information has no directory: the empty text.
    static const char* basePath(const DeviceInstance& device) {
        const auto info = DeviceInstance::getPluginInfo(&device);
        // The text is kept in the instance because getPath().string() yields a temporary whose
        // characters would be gone on return. A later call assigns the member again, so a caller
        // must not hold on to the pointer across calls.
        device.m_basePath = info ? info->getPath().string() : std::string();
        return device.m_basePath.c_str();
    }
    // Callers have to be ready for null, since no parent is reported in this mode.
    static DeviceCallback* getParent(const DeviceInstance&) { return nullptr; }
    // False means that the instance has no connection. True means that there was one and that
    // open() returned; observers are not told here but through connected().
    static bool connect(DeviceInstance& device) {
        if (!device.m_connection)
            return false;
        device.m_connection->open();
        return true;
    }
    // Succeeds without a connection too, unlike connect(), as there is then nothing to close.
    static bool disconnect(DeviceInstance& device) {
        if (device.m_connection)
            device.m_connection->close();
        return true;
    }
    static void connected(DeviceInstance& device) {
        device.notify(orvogen::observer::DataRole::DeviceConnected, &device, Variant());
    }
    static void disconnected(DeviceInstance& device) {
        device.notify(orvogen::observer::DataRole::DeviceDisconnected, &device, Variant());
    }
    // A notification carries one value, so the plug-in's own role and the value travel as a pair
    // inside one Variant, under the outer role DeviceMessagePosted. Observers of that role have to
    // unpack the pair.
    static void postMessage(DeviceInstance& device, ::plugin::plugin::DataRole role, const Variant& value) {
        device.notify(orvogen::observer::DataRole::DeviceMessagePosted, &device,
                      Variant(std::make_pair(role, value)));
    }
    // Answers for dynamic variants alone. A variant declared by the device type is not found this
    // way.
    static bool hasActorVariant(const DeviceInstance& device, const char* name) {
        return device.hasDynamicActorVariant(util::XmlString(name));
    }
    static void getActorVariants(const DeviceInstance& device, char*** names, char*** types, int* count) {
        // The three results belong together: if one target is missing, none is written and the
        // caller's variables keep what they held.
        if (!names || !types || !count)
            return;
        // Held over both the rebuild and the reading of the pointers, so that two callers cannot
        // rebuild the arrays at once. The arrays stay the property of the instance and must not be
        // freed by the caller.
        const std::lock_guard<std::mutex> guard(device.m_variantArraysLock);
        // The arrays are rebuilt on demand, not at each change. The flag is cleared after the
        // build, so a build that throws is tried again at the next call.
        if (device.m_variantArraysStale) {
            device.buildVariantNamesAndTypes();
            device.m_variantArraysStale = false;
        }
        *names = device.m_variantNames.data();
        *types = device.m_variantTypes.data();
        *count = device.m_variantNames.count();
    }
    // A result of -1 means that the name has no count at all, while 0 means a known variant that
    // no block uses.
    static int getActorVariantGlobalUseCount(const DeviceInstance& device, const char* name) {
        const auto found = device.m_useCounts.find(util::XmlString(name));
        return found == device.m_useCounts.end() ? -1 : found->second;
    }
    static bool hasInput(const DeviceInstance& device, const char* name) {
        return device.hasDynamicVariable(name, DeviceInstance::Input);
    }
    // Hands out the instance's own array as it stands; nothing is rebuilt here. As with the
    // variants, a missing target leaves both results unwritten.
    static void getInputs(const DeviceInstance& device, char*** names, int* count) {
        if (!names || !count)
            return;
        *names = device.m_inputNames.data();
        *count = device.m_inputNames.count();
    }
    static bool hasOutput(const DeviceInstance& device, const char* name) {
        return device.hasDynamicVariable(name, DeviceInstance::Output);
    }
    static void getOutputs(const DeviceInstance& device, char*** names, int* count) {
        if (!names || !count)
            return;
        *names = device.m_outputNames.data();
        *count = device.m_outputNames.count();
    }
};

// These explicit instantiations compile the callback templates for DeviceInstance in this place.
// They must stay below the two specializations above, because a specialization has to be declared
// before its first use.
template class DataCallbackByKind<DeviceInstance, DeviceCallback>;
template class PluginCallbackByKind<DeviceInstance, DeviceCallback>;
template class DeviceCallbackOf<DeviceInstance>;

} // namespace plugin::simulation
