#pragma once

#include "plugin/gui/PluginCallback.h"

namespace plugin::gui {

// The GUI-side callback of a device: the front end's device object. Its edits
// of the device are undoable; the front end decides whether an edit is allowed
// while the project executes.
class DeviceCallback : public PluginCallback {
public:
    // Passes a command to the device's simulation object and returns its answer.
    virtual zeb::core::variant::Variant simulationDirectExec(const zeb::core::variant::Variant& command,
                                                             const zeb::core::variant::Variant& argument) = 0;
    // Whether the real device is connected.
    virtual bool isConnected() const = 0;
    virtual bool isExecutionRunning() const = 0;

    // False when the front end refuses the edit. The flags and texts are the
    // front end's, passed on unchanged.
    virtual bool addActorVariant(const char* name, const char* type, bool first, bool second,
                                 const QString& firstText, const QString& secondText) = 0;
    virtual void removeActorVariant(const char* name) = 0;
    // An undoable edit when asEdit is set, a direct change otherwise.
    virtual void setActorVariantDisplayName(const char* name, const QString& displayName, bool asEdit) = 0;
    virtual bool hasActorVariant(const char* name) const = 0;
    virtual void getActorVariants(char*** names, char*** types, int* count) const = 0;
    virtual int getActorVariantGlobalUseCount(const char* name) const = 0;

    virtual bool addInput(const char* name, const char* type) = 0;
    virtual void removeInput(const char* name) = 0;
    virtual void renameInput(const char* oldName, const char* newName) = 0;
    virtual bool hasInput(const char* name) const = 0;
    virtual void getInputs(char*** names, int* count) const = 0;

    virtual bool addOutput(const char* name, const char* type) = 0;
    virtual void removeOutput(const char* name) = 0;
    virtual void renameOutput(const char* oldName, const char* newName) = 0;
    virtual bool hasOutput(const char* name) const = 0;
    virtual void getOutputs(char*** names, int* count) const = 0;
};

} // namespace plugin::gui
