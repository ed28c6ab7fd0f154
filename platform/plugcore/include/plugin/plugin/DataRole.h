#pragma once

namespace plugin::plugin {

// The number of a message that a device object sends to its widgets; carried
// unchanged from sender to receiver.
using DataRole = int;

// Registers DataRole with Qt's meta types as "plugin::plugin::DataRole", so that it
// travels in queued signals.
void registerMetaTypes();

} // namespace plugin::plugin
