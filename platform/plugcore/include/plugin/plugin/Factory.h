#pragma once

// Every plug-in library exports one factory with C linkage. Called with the
// address of an interface pointer, it fills the pointer with the library's single
// interface object, which lives until the process ends. Its result is ignored.

namespace plugin::plugin {

template <class InterfaceType>
using Factory = int (*)(InterfaceType** out);

} // namespace plugin::plugin

// Defines the factory `symbol` of a plug-in library whose interface object is a
// default-constructed `Concrete`, handed out as `InterfaceType`.
#define PLUGCORE_DEFINE_FACTORY(symbol, InterfaceType, Concrete)                                                 \
    extern "C" __attribute__((visibility("default"))) int symbol(InterfaceType** out) {                        \
        static Concrete instance;                                                                              \
        *out = &instance;                                                                                      \
        return 0;                                                                                              \
    }
