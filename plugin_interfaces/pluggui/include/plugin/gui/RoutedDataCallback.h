#pragma once

#include "plugin/simulation/DataCallback.h"

namespace plugin::gui {

class PluginCallback;

// The data operations of a widget's interface part. Reads and property writes
// go to the engine side; value writes go to the GUI side (the editor shows them
// at once), then to the engine side, which is told that the block must step
// again; transactions belong to the GUI side. Both callbacks are asked for at
// every call, and a side the host has not set (or has taken away, as when the
// block leaves its graph) is skipped: reads then give the empty value.
class RoutedDataCallback : public ::plugin::simulation::DataCallback {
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
    // The widget's own writes already tell the engine side.
    void setValueChangedAsync() override {}

protected:
    virtual ::plugin::simulation::DataCallback* engineSideNow() const = 0;
    virtual PluginCallback* guiSideNow() const = 0;

private:
    using Write = void (::plugin::simulation::DataCallback::*)(const char*,
                                                               const zeb::core::variant::Variant&);
    using Read = zeb::core::variant::Variant (::plugin::simulation::DataCallback::*)(const char*) const;
    using GetProperty =
        zeb::core::variant::Variant (::plugin::simulation::DataCallback::*)(const char*, const char*) const;
    using SetProperty = bool (::plugin::simulation::DataCallback::*)(const char*, const char*,
                                                                     const zeb::core::variant::Variant&);

    zeb::core::variant::Variant read(Read operation, const char* name) const;
    void write(Write operation, const char* name, const zeb::core::variant::Variant& value);
    zeb::core::variant::Variant getProperty(GetProperty operation, const char* name,
                                            const char* property) const;
    bool setProperty(SetProperty operation, const char* name, const char* property,
                     const zeb::core::variant::Variant& value);
};

} // namespace plugin::gui
