#include "plugin/plugin/Factory.h"

#include "PluguploadInterface.h"

PLUGCORE_DEFINE_FACTORY(pluguploadInterface, plugin::upload::Interface, PluguploadInterface)
