#pragma once

#include "orvogen/observer/DataRole.h"

namespace orvogen {

// Starts the core library's process-wide services in their fixed order: the
// XML library, the transcoder for `encoding` (the encoding of all 8-bit text;
// an unknown one leaves none), the registries, empty, then the plug-in loader,
// the value arithmetic and both logs. `observer`, when given, is registered for
// RegistryEntryAdded with every registry that announces its entries. Called
// once by the GUI's start-up, which loads the descriptions afterwards.
void singletons_init(util::observer::Observer<observer::DataRole, zeb::core::variant::Variant>* observer,
                     const char* encoding);

// Stops the services in the reverse order, emptying every registry before the
// transcoder and the XML library go, and releases the global variables'
// shared type. Observer registrations are left alone.
void singletons_done();

} // namespace orvogen
