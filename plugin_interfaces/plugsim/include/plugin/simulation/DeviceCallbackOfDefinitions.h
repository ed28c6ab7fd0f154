/*
 * Implements the device callback's virtual operations by passing each to the static member of the
 * same name in DeviceOperations<Host>, with the host object as first argument. Arguments and
 * results pass through unchanged, so the specialisation alone must keep the promises made in
 * DeviceCallback and PluginCallback. The variable accessors come in through the included
 * definitions, and a host's source file needs only this header for both sets.
 */
#pragma once

// Included only by a device host's source file, which specialises
// DeviceOperations<Host> and then instantiates the operations explicitly:
// `template class DeviceCallbackOf<Host>;`, beside the variable operations.

#include "plugin/simulation/DataCallbackByKindDefinitions.h"
#include "plugin/simulation/DeviceCallbackOf.h"

namespace plugin::simulation {

// In a non-const member, host() yields a mutable Host, so the operation may change it; the const
// members below pass a const Host.
template <class Host> void DeviceCallbackOf<Host>::beginTransaction(const QString& description) {
    DeviceOperations<Host>::beginTransaction(host(), description);
}
template <class Host> void DeviceCallbackOf<Host>::endTransaction() {
    DeviceOperations<Host>::endTransaction(host());
}
template <class Host> void DeviceCallbackOf<Host>::setValueChangedAsync() {
    DeviceOperations<Host>::setValueChangedAsync(host());
}
// The pointer is returned without a copy, so the specialisation must supply text that outlives
// this call, not a local buffer.
template <class Host> const char* DeviceCallbackOf<Host>::basePath() const {
    return DeviceOperations<Host>::basePath(host());
}
// Null passes through for a device without a parent, so callers must test the result.
template <class Host> DeviceCallback* DeviceCallbackOf<Host>::getParent() const {
    return DeviceOperations<Host>::getParent(host());
}
template <class Host> bool DeviceCallbackOf<Host>::connect() {
    return DeviceOperations<Host>::connect(host());
}
template <class Host> bool DeviceCallbackOf<Host>::disconnect() {
    return DeviceOperations<Host>::disconnect(host());
}
template <class Host> void DeviceCallbackOf<Host>::connected() {
    DeviceOperations<Host>::connected(host());
}
template <class Host> void DeviceCallbackOf<Host>::disconnected() {
    DeviceOperations<Host>::disconnected(host());
}
template <class Host>
void DeviceCallbackOf<Host>::postMessage(::plugin::plugin::DataRole role,
                                         const zeb::core::variant::Variant& value) {
    DeviceOperations<Host>::postMessage(host(), role, value);
}
template <class Host> bool DeviceCallbackOf<Host>::hasActorVariant(const char* name) const {
    return DeviceOperations<Host>::hasActorVariant(host(), name);
}
// No out-pointer is checked here: leaving all three untouched when one is null is up to the
// specialisation.
template <class Host>
void DeviceCallbackOf<Host>::getActorVariants(char*** names, char*** types, int* count) const {
    DeviceOperations<Host>::getActorVariants(host(), names, types, count);
}
// The -1 for an unknown variant must likewise come from the specialisation.
template <class Host> int DeviceCallbackOf<Host>::getActorVariantGlobalUseCount(const char* name) const {
    return DeviceOperations<Host>::getActorVariantGlobalUseCount(host(), name);
}
template <class Host> bool DeviceCallbackOf<Host>::hasInput(const char* name) const {
    return DeviceOperations<Host>::hasInput(host(), name);
}
template <class Host> void DeviceCallbackOf<Host>::getInputs(char*** names, int* count) const {
    DeviceOperations<Host>::getInputs(host(), names, count);
}
template <class Host> bool DeviceCallbackOf<Host>::hasOutput(const char* name) const {
    return DeviceOperations<Host>::hasOutput(host(), name);
}
template <class Host> void DeviceCallbackOf<Host>::getOutputs(char*** names, int* count) const {
    DeviceOperations<Host>::getOutputs(host(), names, count);
}

} // namespace plugin::simulation
