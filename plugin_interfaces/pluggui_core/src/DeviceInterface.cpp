/*
 * Gives a device's widget its way to the device: the constructor attaches it to the delegate, the
 * destructor detaches it, and the requests in between go through the delegate. Connecting and
 * disconnecting go to the engine side; the calls about actor variants, inputs, outputs and the
 * running execution go to the GUI side through askDeviceFrontEnd. Both callbacks are fetched from
 * the delegate at each call and not stored here, so a callback that the host changes counts from
 * the next call on.
 */
#include "plugin/gui/DeviceInterface.h"

#include "plugin/gui/DeviceCallback.h"
#include "plugin/gui/DeviceDelegate.h"

namespace plugin::gui {

namespace {

// Calls the device's GUI-side callback; without one (the host has not set it
// yet) the answer is the result type's default and nothing changes.
template <class Result, class Operation, class... Arguments>
Result askDeviceFrontEnd(DeviceCallback* callback, Operation operation, Arguments&&... arguments) {
    // Result() is also valid for void, so one template serves the functions with and without an
    // answer: false for bool, 0 for int.
    if (!callback)
        return Result();
    return (callback->*operation)(std::forward<Arguments>(arguments)...);
}

} // namespace

// The delegate must outlive the widget, whose destructor still calls removeInterface on it.
DeviceInterface::DeviceInterface(DeviceDelegate& delegate) : m_delegate(delegate) {
    m_delegate.setInterface(this);
}

DeviceInterface::~DeviceInterface() {
    m_delegate.removeInterface(this);
}

// The notifications do nothing by default; a widget overrides those it needs.
void DeviceInterface::connected() {}
void DeviceInterface::disconnected() {}
void DeviceInterface::on_messageReceived(::plugin::plugin::DataRole, const zeb::core::variant::Variant&) {}
void DeviceInterface::update(const DeviceHistoryBundle&) {}

bool DeviceInterface::connectDevice() {
    ::plugin::simulation::DeviceCallback* engine = m_delegate.getSimCallback();
    // False means either that no engine side is set or that connect itself returned false; the
    // caller cannot tell the two apart.
    return engine && engine->connect();
}

bool DeviceInterface::disconnectDevice() {
    ::plugin::simulation::DeviceCallback* engine = m_delegate.getSimCallback();
    return engine && engine->disconnect();
}

// Without a GUI side this answers false, the same as for an execution that is not running.
bool DeviceInterface::isExecutionRunning() const {
    return askDeviceFrontEnd<bool>(m_delegate.getGuiCallback(), &DeviceCallback::isExecutionRunning);
}

bool DeviceInterface::addActorVariant(const char* name, const char* type, bool first, bool second,
                                      const QString& firstText, const QString& secondText) {
    return askDeviceFrontEnd<bool>(m_delegate.getGuiCallback(), &DeviceCallback::addActorVariant, name, type,
                                   first, second, firstText, secondText);
}

void DeviceInterface::removeActorVariant(const char* name) {
    askDeviceFrontEnd<void>(m_delegate.getGuiCallback(), &DeviceCallback::removeActorVariant, name);
}

void DeviceInterface::setActorVariantDisplayName(const char* name, const QString& displayName, bool asEdit) {
    askDeviceFrontEnd<void>(m_delegate.getGuiCallback(), &DeviceCallback::setActorVariantDisplayName, name,
                            displayName, asEdit);
}

bool DeviceInterface::hasActorVariant(const char* name) const {
    return askDeviceFrontEnd<bool>(m_delegate.getGuiCallback(), &DeviceCallback::hasActorVariant, name);
}

// Without a GUI side the three targets are left unwritten, so a caller should set count to 0
// beforehand and not rely on the arrays otherwise.
void DeviceInterface::getActorVariants(char*** names, char*** types, int* count) const {
    askDeviceFrontEnd<void>(m_delegate.getGuiCallback(), &DeviceCallback::getActorVariants, names, types,
                            count);
}

// The answer is 0 also when no GUI side is set, so 0 alone does not prove that the variant is
// unused.
int DeviceInterface::getActorVariantGlobalUseCount(const char* name) const {
    return askDeviceFrontEnd<int>(m_delegate.getGuiCallback(), &DeviceCallback::getActorVariantGlobalUseCount,
                                  name);
}

bool DeviceInterface::addInput(const char* name, const char* type) {
    return askDeviceFrontEnd<bool>(m_delegate.getGuiCallback(), &DeviceCallback::addInput, name, type);
}

void DeviceInterface::removeInput(const char* name) {
    askDeviceFrontEnd<void>(m_delegate.getGuiCallback(), &DeviceCallback::removeInput, name);
}

void DeviceInterface::renameInput(const char* oldName, const char* newName) {
    askDeviceFrontEnd<void>(m_delegate.getGuiCallback(), &DeviceCallback::renameInput, oldName, newName);
}

bool DeviceInterface::hasInput(const char* name) const {
    return askDeviceFrontEnd<bool>(m_delegate.getGuiCallback(), &DeviceCallback::hasInput, name);
}

// As with getActorVariants, names and count keep their former contents without a GUI side.
void DeviceInterface::getInputs(char*** names, int* count) const {
    askDeviceFrontEnd<void>(m_delegate.getGuiCallback(), &DeviceCallback::getInputs, names, count);
}

// False also when no GUI side is set, in which case nothing was added.
bool DeviceInterface::addOutput(const char* name, const char* type) {
    return askDeviceFrontEnd<bool>(m_delegate.getGuiCallback(), &DeviceCallback::addOutput, name, type);
}

void DeviceInterface::removeOutput(const char* name) {
    askDeviceFrontEnd<void>(m_delegate.getGuiCallback(), &DeviceCallback::removeOutput, name);
}

void DeviceInterface::renameOutput(const char* oldName, const char* newName) {
    askDeviceFrontEnd<void>(m_delegate.getGuiCallback(), &DeviceCallback::renameOutput, oldName, newName);
}

bool DeviceInterface::hasOutput(const char* name) const {
    return askDeviceFrontEnd<bool>(m_delegate.getGuiCallback(), &DeviceCallback::hasOutput, name);
}

void DeviceInterface::getOutputs(char*** names, int* count) const {
    askDeviceFrontEnd<void>(m_delegate.getGuiCallback(), &DeviceCallback::getOutputs, names, count);
}

::plugin::simulation::DataCallback* DeviceInterface::engineSideNow() const {
    return m_delegate.getSimCallback();
}

// Hands on the device's callback as its PluginCallback base; null when the host has set none.
PluginCallback* DeviceInterface::guiSideNow() const {
    return m_delegate.getGuiCallback();
}

} // namespace plugin::gui
