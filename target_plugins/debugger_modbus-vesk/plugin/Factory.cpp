#include "plugin/plugin/Factory.h"

#include "PlugdebugInterface.h"

PLUGCORE_DEFINE_FACTORY(plugdebugInterface, plugin::debug::Interface, PlugdebugInterface)
