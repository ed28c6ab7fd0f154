/*
 * Passes the plug-in info to the base class and supplies loaders that return null for every name,
 * whatever delegate they get.
 */
#include "plugin/simulation/Interface.h"

namespace plugin::simulation {

Interface::Interface(const ::plugin::plugin::PluginInfo& info) : ::plugin::plugin::Interface(info) {}
Interface::~Interface() = default;

Unit* Interface::loadUnit(const char*, UnitDelegate&) const {
    return nullptr;
}
Device* Interface::loadDevice(const char*, DeviceDelegate&, Device*) const {
    return nullptr;
}

} // namespace plugin::simulation
