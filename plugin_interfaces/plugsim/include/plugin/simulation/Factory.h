#pragma once

#include "plugin/plugin/Factory.h"
#include "plugin/simulation/Interface.h"

namespace plugin::simulation {

// The name under which every simulation plug-in library exports its factory.
inline constexpr const char* factorySymbol = "plugsimInterface";

} // namespace plugin::simulation

// Exports the factory of a simulation plug-in library whose interface object is
// a default-constructed `Concrete`, derived from plugin::simulation::Interface.
#define PLUGSIM_DEFINE_INTERFACE(Concrete)                                                                   \
    PLUGCORE_DEFINE_FACTORY(plugsimInterface, ::plugin::simulation::Interface, Concrete)
