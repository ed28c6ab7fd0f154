#pragma once

#include "plugin/plugin/Plugin.h"
#include "plugin/simulation/DeviceInterface.h"
#include "plugin/simulation/ForwardingDataCallback.h"

namespace plugin::simulation {

// Passed by reference to `program` only; no definition is part of the system.
class DeviceProgrammer;

// Base of every device simulation object. Like a block, a device reaches its
// variables and its host only through the callback its delegate holds at the
// moment of each call: the model's device instance while editing, the device's
// session while a project runs.
class Device : public ::plugin::plugin::Plugin, public DeviceInterface, protected ForwardingDataCallback {
public:
    // `parent` is null for a device without parent.
    Device(DeviceDelegate& delegate, Device* parent);
    // The copy works on the same delegate with the same parent.
    Device(const Device& other);
    ~Device() override;

    virtual void init();
    virtual void open() = 0;
    virtual void close() = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    // Takes over the inputs from the device before a step of the program.
    virtual void read() = 0;
    // Hands the outputs to the device after a step of the program.
    virtual void write() = 0;

    // Called by the host when the device's block variants, inputs or outputs
    // change; each posts its message (DeviceMessage.h) to the device's widgets.
    virtual void on_actorVariantAdded(const char* name, const char* type);
    virtual void on_actorVariantRemoved(const char* name);
    virtual void on_actorVariantDisplayNameChanged(const char* name, const char* displayName);
    virtual void on_inputAdded(const char* name, const char* type);
    virtual void on_inputRemoved(const char* name);
    virtual void on_inputRenamed(const char* oldName, const char* newName);
    virtual void on_outputAdded(const char* name, const char* type);
    virtual void on_outputRemoved(const char* name);
    virtual void on_outputRenamed(const char* oldName, const char* newName);

    virtual void program(DeviceProgrammer& programmer);
    virtual zeb::core::variant::Variant simulationDirectExec(const zeb::core::variant::Variant& command,
                                                             const zeb::core::variant::Variant& argument);
    virtual bool isConnected() const;

    // The parent given to the constructor; the callback is not asked.
    Device* getParent() const { return m_parent; }

protected:
    // The device operations of the current callback.
    bool connect();
    bool disconnect();
    void connected();
    void disconnected();
    void postMessage(::plugin::plugin::DataRole role, const zeb::core::variant::Variant& value);
    bool hasActorVariant(const char* name) const;
    void getActorVariants(char*** names, char*** types, int* count) const;
    int getActorVariantGlobalUseCount(const char* name) const;
    bool hasInput(const char* name) const;
    void getInputs(char*** names, int* count) const;
    bool hasOutput(const char* name) const;
    void getOutputs(char*** names, int* count) const;

private:
    DataCallback* currentDataCallback() const override;

    Device* m_parent;
};

} // namespace plugin::simulation
