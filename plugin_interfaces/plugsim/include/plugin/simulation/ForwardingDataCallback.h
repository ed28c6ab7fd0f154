#pragma once

#include "plugin/simulation/DataCallback.h"

namespace plugin::simulation {

// A DataCallback that passes every operation on to the callback that
// `currentDataCallback` names at the moment of the call. Blocks and devices
// derive from it, so that the host can switch their callback between the model
// and a running session at any time between two calls.
class ForwardingDataCallback : public DataCallback {
public:
    zeb::core::variant::Variant readInput(const char* name) const override;
    void writeInput(const char* name, const zeb::core::variant::Variant& value) override;
    zeb::core::variant::Variant getInputProperty(const char* name, const char* property) const override;
    bool setInputProperty(const char* name, const char* property,
                          const zeb::core::variant::Variant& value) override;

    zeb::core::variant::Variant readOutput(const char* name) const override;
    void writeOutput(const char* name, const zeb::core::variant::Variant& value) override;
    zeb::core::variant::Variant getOutputProperty(const char* name, const char* property) const override;
    bool setOutputProperty(const char* name, const char* property,
                           const zeb::core::variant::Variant& value) override;

    zeb::core::variant::Variant readStateVariable(const char* name) const override;
    void writeStateVariable(const char* name, const zeb::core::variant::Variant& value) override;
    zeb::core::variant::Variant getStateVariableProperty(const char* name,
                                                         const char* property) const override;
    bool setStateVariableProperty(const char* name, const char* property,
                                  const zeb::core::variant::Variant& value) override;

    zeb::core::variant::Variant readConfigVariable(const char* name) const override;
    void writeConfigVariable(const char* name, const zeb::core::variant::Variant& value) override;
    zeb::core::variant::Variant getConfigVariableProperty(const char* name,
                                                          const char* property) const override;
    bool setConfigVariableProperty(const char* name, const char* property,
                                   const zeb::core::variant::Variant& value) override;

    void beginTransaction(const QString& description) override;
    void endTransaction() override;
    void setValueChangedAsync() override;

protected:
    // The callback the operations go to now; never cached.
    virtual DataCallback* currentDataCallback() const = 0;
};

} // namespace plugin::simulation
