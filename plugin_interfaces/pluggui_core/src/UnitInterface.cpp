#include "plugin/gui/UnitInterface.h"

#include "plugin/gui/UnitDelegate.h"

namespace plugin::gui {

UnitInterface::UnitInterface(UnitDelegate& delegate) : m_delegate(delegate) {
    m_delegate.setInterface(this);
}

UnitInterface::UnitInterface(const UnitInterface& other)
    : RoutedDataCallback(other), m_delegate(other.m_delegate) {}

// Only the attached widget detaches: a widget that another one replaced must
// not leave the delegate without its current widget.
UnitInterface::~UnitInterface() {
    if (m_delegate.getInterface() == this)
        m_delegate.setInterface(nullptr);
}

void UnitInterface::executionModeChanged(ExecutionMode_t) {}

ExecutionMode_t UnitInterface::executionMode() const {
    return m_delegate.executionMode();
}

::plugin::simulation::DataCallback* UnitInterface::engineSideNow() const {
    return m_delegate.getSimCallback();
}

PluginCallback* UnitInterface::guiSideNow() const {
    return m_delegate.getGuiCallback();
}

} // namespace plugin::gui
