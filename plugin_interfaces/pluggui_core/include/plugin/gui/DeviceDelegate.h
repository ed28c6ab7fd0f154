#pragma once

#include "plugin/gui/Delegate.h"
#include "plugin/gui/HistoryBundle.h"
#include "plugin/plugin/DataRole.h"
#include "plugin/simulation/DeviceDelegate.h"
#include "zeb/core/variant/Variant.h"

#include <cstddef>
#include <set>

namespace plugin::gui {

class DeviceCallback;
class DeviceInterface;

// The delegate of a device: any number of attached widgets (a dialog and a
// tool bar, say), each of which receives the bundle and the device's news.
class DeviceDelegate : public ::plugin::gui::Delegate, public ::plugin::simulation::DeviceDelegate {
public:
    using Interfaces = std::set<DeviceInterface*>;

    DeviceDelegate(::plugin::simulation::DeviceCallback* engineSide, DeviceCallback* guiSide);
    ~DeviceDelegate() override;

    using ::plugin::simulation::DeviceDelegate::getSimCallback;
    void setGuiCallback(DeviceCallback* callback);
    DeviceCallback* getGuiCallback() const { return m_guiCallback; }
    Interfaces getInterfaces() const;
    std::size_t numInterfaces() const;

protected:
    // Hands a non-empty bundle to every attached widget and empties it once.
    void flush() override;
    void setSimCallback(::plugin::simulation::DeviceCallback* callback);
    void setInterface(DeviceInterface* widget);
    void removeInterface(DeviceInterface* widget);
    DeviceHistoryBundle& historyBundle() { return m_bundle; }

    // Pass the device plug-in's news and a change of language to every widget;
    // translate is defined in pluggui, beside the widgets it reaches.
    void connected();
    void disconnected();
    void messageReceived(::plugin::plugin::DataRole role, const zeb::core::variant::Variant& value);
    void translate();

private:
    // A widget's interface part attaches and detaches itself.
    friend class DeviceInterface;

    Interfaces m_interfaces;
    DeviceHistoryBundle m_bundle;
    DeviceCallback* m_guiCallback;
};

} // namespace plugin::gui
