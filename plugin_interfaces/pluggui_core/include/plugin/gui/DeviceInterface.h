#pragma once

#include "plugin/gui/RoutedDataCallback.h"
#include "plugin/plugin/DataRole.h"

namespace plugin::gui {

class DeviceDelegate;
class DeviceHistoryBundle;

// The part of a device's widget that knows the device's delegate: constructing
// it adds the widget to the delegate's widgets, destroying it removes it.
class DeviceInterface : public RoutedDataCallback {
public:
    explicit DeviceInterface(DeviceDelegate& delegate);
    DeviceInterface(const DeviceInterface&) = delete;
    DeviceInterface& operator=(const DeviceInterface&) = delete;
    ~DeviceInterface() override;

    // The device's news; each does nothing by default.
    virtual void connected();
    virtual void disconnected();
    virtual void on_messageReceived(::plugin::plugin::DataRole role,
                                    const zeb::core::variant::Variant& value);
    virtual void update(const DeviceHistoryBundle& bundle);

    // Through the engine side: open or close the real device's connection.
    bool connectDevice();
    bool disconnectDevice();

    // Through the GUI side, as undoable edits of the device where they change it.
    bool isExecutionRunning() const;
    bool addActorVariant(const char* name, const char* type, bool first, bool second,
                         const QString& firstText, const QString& secondText);
    void removeActorVariant(const char* name);
    void setActorVariantDisplayName(const char* name, const QString& displayName, bool asEdit);
    bool hasActorVariant(const char* name) const;
    void getActorVariants(char*** names, char*** types, int* count) const;
    int getActorVariantGlobalUseCount(const char* name) const;
    bool addInput(const char* name, const char* type);
    void removeInput(const char* name);
    void renameInput(const char* oldName, const char* newName);
    bool hasInput(const char* name) const;
    void getInputs(char*** names, int* count) const;
    bool addOutput(const char* name, const char* type);
    void removeOutput(const char* name);
    void renameOutput(const char* oldName, const char* newName);
    bool hasOutput(const char* name) const;
    void getOutputs(char*** names, int* count) const;

protected:
    DeviceDelegate& delegate() const { return m_delegate; }

private:
    ::plugin::simulation::DataCallback* engineSideNow() const override;
    PluginCallback* guiSideNow() const override;

    DeviceDelegate& m_delegate;
};

} // namespace plugin::gui
