#pragma once

#include "plugin/plugin/DataRole.h"

// The roles of the messages that the device base posts to the device's widgets
// when its block variants, inputs or outputs change. Device plug-ins may post
// roles of their own above these.
namespace plugin::simulation::message {

// A string list: name, type.
inline constexpr ::plugin::plugin::DataRole ActorVariantAdded = 1;
// A string: the name.
inline constexpr ::plugin::plugin::DataRole ActorVariantRemoved = 2;
// A string list: name, display name.
inline constexpr ::plugin::plugin::DataRole ActorVariantDisplayNameChanged = 3;
// A string list: name, type.
inline constexpr ::plugin::plugin::DataRole InputAdded = 4;
// A string: the name.
inline constexpr ::plugin::plugin::DataRole InputRemoved = 5;
// A string list: old name, new name.
inline constexpr ::plugin::plugin::DataRole InputRenamed = 6;
// A string list: name, type.
inline constexpr ::plugin::plugin::DataRole OutputAdded = 7;
// A string: the name.
inline constexpr ::plugin::plugin::DataRole OutputRemoved = 8;
// A string list: old name, new name.
inline constexpr ::plugin::plugin::DataRole OutputRenamed = 9;

} // namespace plugin::simulation::message
