/*
 * Supplies neutral defaults for a GUI plug-in library: nothing to set up or tear down, and null
 * for any widget, even on a probe, so a view exists only where a library overrides these.
 */
#include "plugin/gui/Interface.h"

namespace plugin::gui {

Interface::Interface(const ::plugin::plugin::PluginInfo& info) : ::plugin::plugin::Interface(info) {}

Interface::~Interface() = default;

void Interface::init() const {}

void Interface::deinit() const {}

UnitWidget* Interface::loadUnitWidget(const char*, const char*, UnitDelegate&, bool) const {
    return nullptr;
}

DeviceWidget* Interface::loadDeviceWidget(const char*, const char*, DeviceDelegate&, bool) const {
    return nullptr;
}

} // namespace plugin::gui
