#pragma once

#include "plugin/simulation/DataCallbackByKind.h"
#include "plugin/simulation/DeviceCallback.h"

namespace plugin::simulation {

// What a device host does for the operations of DeviceCallback beyond its
// variables, specialised in the host's source file (and befriended by the
// host where it needs to). Its static members are named and typed as the
// operations, with the host first: `bool connect(Host&)`,
// `void getInputs(const Host&, char*** names, int* count)`, and so on.
template <class Host> struct DeviceOperations;

// The device callback written once: the variables by kind, and every other
// operation passed, at compile time, to DeviceOperations<Host>. Defined in
// DeviceCallbackOfDefinitions.h and instantiated explicitly in the host's
// source file, after the specialisation, so that it inlines there; the
// host's header declares the instantiation `extern`.
template <class Host> class DeviceCallbackOf : public PluginCallbackByKind<Host, DeviceCallback> {
public:
    void beginTransaction(const QString& description) override;
    void endTransaction() override;
    void setValueChangedAsync() override;
    const char* basePath() const override;
    DeviceCallback* getParent() const override;
    bool connect() override;
    bool disconnect() override;
    void connected() override;
    void disconnected() override;
    void postMessage(::plugin::plugin::DataRole role, const zeb::core::variant::Variant& value) override;
    bool hasActorVariant(const char* name) const override;
    void getActorVariants(char*** names, char*** types, int* count) const override;
    int getActorVariantGlobalUseCount(const char* name) const override;
    bool hasInput(const char* name) const override;
    void getInputs(char*** names, int* count) const override;
    bool hasOutput(const char* name) const override;
    void getOutputs(char*** names, int* count) const override;

private:
    Host& host() { return static_cast<Host&>(*this); }
    const Host& host() const { return static_cast<const Host&>(*this); }
};

} // namespace plugin::simulation
