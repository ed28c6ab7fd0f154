/*
 * Defines the constructors, copy operations and destructors of the three callback classes out of
 * line with their default behavior. Copying is thus memberwise, and code that uses the classes
 * links to these definitions instead of generating its own.
 */
#include "plugin/simulation/UnitCallback.h"

namespace plugin::simulation {

DataCallback::DataCallback() = default;
DataCallback::DataCallback(const DataCallback&) = default;
DataCallback& DataCallback::operator=(const DataCallback&) = default;
DataCallback::~DataCallback() = default;

PluginCallback::PluginCallback() = default;
PluginCallback::PluginCallback(const PluginCallback&) = default;
PluginCallback& PluginCallback::operator=(const PluginCallback&) = default;
PluginCallback::~PluginCallback() = default;

UnitCallback::UnitCallback() = default;
UnitCallback::UnitCallback(const UnitCallback&) = default;
UnitCallback& UnitCallback::operator=(const UnitCallback&) = default;
UnitCallback::~UnitCallback() = default;

} // namespace plugin::simulation
