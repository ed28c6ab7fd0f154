#pragma once

#include "plugin/gui/Interface.h"
#include "plugin/plugin/Factory.h"

namespace plugin::gui {

// The name under which every GUI plug-in library exports its factory.
inline constexpr const char* factorySymbol = "plugguiInterface";

} // namespace plugin::gui

// Exports the factory of a GUI plug-in library whose interface object is a
// default-constructed `Concrete`, derived from plugin::gui::Interface.
#define PLUGGUI_DEFINE_INTERFACE(Concrete)                                                                   \
    PLUGCORE_DEFINE_FACTORY(plugguiInterface, ::plugin::gui::Interface, Concrete)
