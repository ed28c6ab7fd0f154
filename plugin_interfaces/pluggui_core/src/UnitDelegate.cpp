/*
 * Connects a block with its widget: flush, under the mutex, hands the collected bundle to the
 * attached widget and then empties it, while setSimCallback passes a new engine side to both base
 * classes.
 */
#include "plugin/gui/UnitDelegate.h"

#include "plugin/gui/UnitInterface.h"

namespace plugin::gui {

UnitDelegate::UnitDelegate(::plugin::simulation::UnitCallback* engineSide, UnitCallback* guiSide)
    : ::plugin::gui::Delegate(engineSide, guiSide), ::plugin::simulation::UnitDelegate(engineSide),
      m_guiCallback(guiSide) {}

UnitDelegate::~UnitDelegate() = default;

// A fixed default; a host that knows the project's mode overrides it.
ExecutionMode_t UnitDelegate::executionMode() const {
    return SimulationMode;
}

void UnitDelegate::setGuiCallback(UnitCallback* callback) {
    m_guiCallback = callback;
    ::plugin::gui::Delegate::setGuiCallback(callback);
}

void UnitDelegate::flush() {
    std::lock_guard lock(mutex());
    if (!m_interface || m_bundle.empty())
        return;
    m_interface->update(m_bundle);
    // Only after update, because the widget reads the bundle by reference.
    m_bundle.clear();
}

void UnitDelegate::setSimCallback(::plugin::simulation::UnitCallback* callback) {
    std::lock_guard lock(mutex());
    ::plugin::gui::Delegate::setSimCallback(callback);
    ::plugin::simulation::UnitDelegate::setSimCallback(callback);
}

// Null detaches; a new widget simply takes the place of the earlier one.
void UnitDelegate::setInterface(UnitInterface* widget) {
    std::lock_guard lock(mutex());
    m_interface = widget;
}

} // namespace plugin::gui
