/*
 * Links one device to its attached widgets: flush hands them the collected bundle, and the
 * connection and message events are passed on to each of them. The set of widgets and the bundle
 * are used under the mutex, while the events walk the copy that getInterfaces returns, after it
 * has released its lock.
 */
#include "plugin/gui/DeviceDelegate.h"

#include "plugin/gui/DeviceCallback.h"
#include "plugin/gui/DeviceInterface.h"

namespace plugin::gui {

DeviceDelegate::DeviceDelegate(::plugin::simulation::DeviceCallback* engineSide, DeviceCallback* guiSide)
    : ::plugin::gui::Delegate(engineSide, guiSide), ::plugin::simulation::DeviceDelegate(engineSide),
      m_guiCallback(guiSide) {}

DeviceDelegate::~DeviceDelegate() = default;

// The pointer is kept twice: here with the device's own type, and in the base as a plain
// PluginCallback.
void DeviceDelegate::setGuiCallback(DeviceCallback* callback) {
    m_guiCallback = callback;
    ::plugin::gui::Delegate::setGuiCallback(callback);
}

DeviceDelegate::Interfaces DeviceDelegate::getInterfaces() const {
    std::lock_guard lock(mutex());
    return m_interfaces;
}

std::size_t DeviceDelegate::numInterfaces() const {
    std::lock_guard lock(mutex());
    return m_interfaces.size();
}

void DeviceDelegate::setInterface(DeviceInterface* widget) {
    std::lock_guard lock(mutex());
    m_interfaces.insert(widget);
}

void DeviceDelegate::removeInterface(DeviceInterface* widget) {
    std::lock_guard lock(mutex());
    m_interfaces.erase(widget);
}

void DeviceDelegate::flush() {
    std::lock_guard lock(mutex());
    // Without a widget the bundle is left as it is, so the values collected so far go out with the
    // first flush after a widget attaches.
    if (m_interfaces.empty() || m_bundle.empty())
        return;
    // A copy: a widget's update may attach or detach widgets.
    for (DeviceInterface* widget : Interfaces(m_interfaces))
        widget->update(m_bundle);
    // Only after the loop, since all widgets read the same bundle.
    m_bundle.clear();
}

void DeviceDelegate::setSimCallback(::plugin::simulation::DeviceCallback* callback) {
    std::lock_guard lock(mutex());
    ::plugin::gui::Delegate::setSimCallback(callback);
    ::plugin::simulation::DeviceDelegate::setSimCallback(callback);
}

void DeviceDelegate::connected() {
    for (DeviceInterface* widget : getInterfaces())
        widget->connected();
}

void DeviceDelegate::disconnected() {
    for (DeviceInterface* widget : getInterfaces())
        widget->disconnected();
}

void DeviceDelegate::messageReceived(::plugin::plugin::DataRole role,
                                     const zeb::core::variant::Variant& value) {
    for (DeviceInterface* widget : getInterfaces())
        widget->on_messageReceived(role, value);
}

} // namespace plugin::gui
