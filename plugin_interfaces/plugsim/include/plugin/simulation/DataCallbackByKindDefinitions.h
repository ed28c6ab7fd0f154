/*
 * Generates the bodies of the per-kind variable accessors, so the same forwarding code is not
 * written out for each kind of variable. Every body casts the callback object to its Host and
 * calls a static member template of VariableOperations<Host>, with the kind as a template
 * argument. The kind is therefore settled at compile time, and the host's specialisation does the
 * actual reading, writing and registering. That specialisation has to be visible before the
 * explicit instantiation, because instantiating the class compiles all these bodies at once.
 */
#pragma once

// Included only by a host's source file, which specialises
// VariableOperations<Host> and then instantiates the operations explicitly:
// `template class DataCallbackByKind<Host, Base>;` (and PluginCallbackByKind).

#include "plugin/simulation/DataCallbackByKind.h"

namespace plugin::simulation {

// One expansion defines six members: with Suffix Input, they are readInput, writeInput,
// getInputProperty, setInputProperty, registerInputBufferSize and deregisterInputBufferSize. The
// static_cast goes down to Host unchecked, so Host must itself derive from the class being
// instantiated. The const members pass a const Host, so their operations must accept one. The word
// `template` before each operation is required because VariableOperations<Host> depends on Host;
// without it `<` would be parsed as less-than. A host that instantiates only DataCallbackByKind,
// such as ForwardingDataCallback, needs no buffer size operations.
#define PLUGIN_SIMULATION_DATA_BY_KIND(Suffix, kind)                                                         \
    template <class Host, class Base>                                                                        \
    zeb::core::variant::Variant DataCallbackByKind<Host, Base>::read##Suffix(const char* name) const {       \
        return VariableOperations<Host>::template read<kind>(static_cast<const Host&>(*this), name);         \
    }                                                                                                        \
    template <class Host, class Base>                                                                        \
    void DataCallbackByKind<Host, Base>::write##Suffix(const char* name,                                     \
                                                       const zeb::core::variant::Variant& value) {           \
        VariableOperations<Host>::template write<kind>(static_cast<Host&>(*this), name, value);              \
    }                                                                                                        \
    template <class Host, class Base>                                                                        \
    zeb::core::variant::Variant DataCallbackByKind<Host, Base>::get##Suffix##Property(                       \
        const char* name, const char* property) const {                                                      \
        return VariableOperations<Host>::template getProperty<kind>(static_cast<const Host&>(*this), name,   \
                                                                    property);                               \
    }                                                                                                        \
    template <class Host, class Base>                                                                        \
    bool DataCallbackByKind<Host, Base>::set##Suffix##Property(const char* name, const char* property,       \
                                                               const zeb::core::variant::Variant& value) {   \
        return VariableOperations<Host>::template setProperty<kind>(static_cast<Host&>(*this), name,         \
                                                                    property, value);                        \
    }                                                                                                        \
    template <class Host, class Base>                                                                        \
    void PluginCallbackByKind<Host, Base>::register##Suffix##BufferSize(const char* name, unsigned size) {   \
        VariableOperations<Host>::template registerBufferSize<kind>(static_cast<Host&>(*this), name, size);  \
    }                                                                                                        \
    template <class Host, class Base>                                                                        \
    void PluginCallbackByKind<Host, Base>::deregister##Suffix##BufferSize(const char* name, unsigned size) { \
        VariableOperations<Host>::template deregisterBufferSize<kind>(static_cast<Host&>(*this), name,       \
                                                                      size);                                 \
    }

// The first argument is pasted into the member names, so it must match the declarations in the
// class templates exactly; the second selects the operation's template argument. Another kind
// would need its own line here as well as matching declarations.
PLUGIN_SIMULATION_DATA_BY_KIND(Input, VariableKind::Input)
PLUGIN_SIMULATION_DATA_BY_KIND(Output, VariableKind::Output)
PLUGIN_SIMULATION_DATA_BY_KIND(StateVariable, VariableKind::StateVariable)
PLUGIN_SIMULATION_DATA_BY_KIND(ConfigVariable, VariableKind::ConfigVariable)

#undef PLUGIN_SIMULATION_DATA_BY_KIND

} // namespace plugin::simulation
