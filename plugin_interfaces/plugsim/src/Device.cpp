/*
 * Connects a device to its host in both directions. Notifications about names become messages: a
 * helper packs the names into a Variant, which postMessage hands on with the matching role.
 * Connection calls and queries go straight to the callback and return its answer. The callback is
 * fetched from the delegate on each call, so replacing it there redirects the very next call; it
 * must be non-null by then.
 */
#include "plugin/simulation/Device.h"

#include "plugin/simulation/DeviceMessage.h"
#include "zeb/core/StringList.h"

namespace plugin::simulation {

using zeb::core::variant::Variant;

namespace {

// The payload of a message about two names: a string list, first name first.
Variant textList(const char* first, const char* second) {
    // The order counts: a rename from "a" to "b" is sent as the list "a", "b", and the receiver
    // tells old from new by position alone.
    zeb::core::StringList list;
    list << first << second;
    return Variant(std::move(list));
}

// Builds a string from the characters, so name must be a non-null, terminated string.
Variant text(const char* name) {
    return Variant(std::string(name));
}

} // namespace

Device::Device(DeviceDelegate& delegate, Device* parent) : DeviceInterface(delegate), m_parent(parent) {}

// The Plugin base is default-constructed instead of copied. The copy talks to the same delegate
// and has the same parent as the original.
Device::Device(const Device& other)
    : ::plugin::plugin::Plugin(), DeviceInterface(other), ForwardingDataCallback(other),
      m_parent(other.m_parent) {}

Device::~Device() = default;

void Device::init() {}

void Device::on_actorVariantAdded(const char* name, const char* type) {
    postMessage(message::ActorVariantAdded, textList(name, type));
}
void Device::on_actorVariantRemoved(const char* name) {
    postMessage(message::ActorVariantRemoved, text(name));
}
void Device::on_actorVariantDisplayNameChanged(const char* name, const char* displayName) {
    postMessage(message::ActorVariantDisplayNameChanged, textList(name, displayName));
}
void Device::on_inputAdded(const char* name, const char* type) {
    postMessage(message::InputAdded, textList(name, type));
}
void Device::on_inputRemoved(const char* name) {
    postMessage(message::InputRemoved, text(name));
}
void Device::on_inputRenamed(const char* oldName, const char* newName) {
    postMessage(message::InputRenamed, textList(oldName, newName));
}
void Device::on_outputAdded(const char* name, const char* type) {
    postMessage(message::OutputAdded, textList(name, type));
}
void Device::on_outputRemoved(const char* name) {
    postMessage(message::OutputRemoved, text(name));
}
void Device::on_outputRenamed(const char* oldName, const char* newName) {
    postMessage(message::OutputRenamed, textList(oldName, newName));
}

// From here on, defaults for a device without these abilities: programming does nothing, direct
// execution yields an empty Variant and the device reports itself as not connected.
void Device::program(DeviceProgrammer&) {}
Variant Device::simulationDirectExec(const Variant&, const Variant&) {
    return Variant();
}
bool Device::isConnected() const {
    return false;
}

// The hook through which the inherited data operations find their target, so they follow a change
// of callback just as the device operations below do.
DataCallback* Device::currentDataCallback() const {
    return getSimCallback();
}

bool Device::connect() {
    return getSimCallback()->connect();
}
bool Device::disconnect() {
    return getSimCallback()->disconnect();
}
void Device::connected() {
    getSimCallback()->connected();
}
void Device::disconnected() {
    getSimCallback()->disconnected();
}
void Device::postMessage(::plugin::plugin::DataRole role, const Variant& value) {
    getSimCallback()->postMessage(role, value);
}
bool Device::hasActorVariant(const char* name) const {
    return getSimCallback()->hasActorVariant(name);
}
void Device::getActorVariants(char*** names, char*** types, int* count) const {
    getSimCallback()->getActorVariants(names, types, count);
}
int Device::getActorVariantGlobalUseCount(const char* name) const {
    return getSimCallback()->getActorVariantGlobalUseCount(name);
}
bool Device::hasInput(const char* name) const {
    return getSimCallback()->hasInput(name);
}
void Device::getInputs(char*** names, int* count) const {
    getSimCallback()->getInputs(names, count);
}
bool Device::hasOutput(const char* name) const {
    return getSimCallback()->hasOutput(name);
}
void Device::getOutputs(char*** names, int* count) const {
    getSimCallback()->getOutputs(names, count);
}

} // namespace plugin::simulation
