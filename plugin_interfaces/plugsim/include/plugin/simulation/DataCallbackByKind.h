#pragma once

#include "plugin/simulation/DataCallback.h"

#include <array>
#include <cstddef>

namespace plugin::simulation {

// The four kinds of named variable, in the order of every group of operations.
enum class VariableKind { Input, Output, StateVariable, ConfigVariable };

// What a host does with a variable of each kind, specialised in the host's
// source file (and befriended by the host where it needs to). Its static
// member templates take the host first:
//   Variant read<kind>(const Host&, name)
//   void write<kind>(Host&, name, value)
//   Variant getProperty<kind>(const Host&, name, property)
//   bool setProperty<kind>(Host&, name, property, value)
// and, for a PluginCallback,
//   void registerBufferSize<kind>(Host&, name, size)
//   void deregisterBufferSize<kind>(Host&, name, size)
template <class Host> struct VariableOperations;

// The data operations of DataCallback written once: each passes its kind, at
// compile time, to VariableOperations<Host>. `Host` derives from this class
// over `Base` (DataCallback or a class derived from it). The operations are
// defined in DataCallbackByKindDefinitions.h and instantiated explicitly in
// the host's source file, after the specialisation, so that it inlines there
// and a kind costs no call of its own; the host's header declares the
// instantiation `extern`.
template <class Host, class Base> class DataCallbackByKind : public Base {
public:
    zeb::core::variant::Variant readInput(const char* name) const override;
    void writeInput(const char* name, const zeb::core::variant::Variant& value) override;
    zeb::core::variant::Variant getInputProperty(const char* name, const char* property) const override;
    bool setInputProperty(const char* name, const char* property,
                          const zeb::core::variant::Variant& value) override;

    zeb::core::variant::Variant readOutput(const char* name) const override;
    void writeOutput(const char* name, const zeb::core::variant::Variant& value) override;
    zeb::core::variant::Variant getOutputProperty(const char* name, const char* property) const override;
    bool setOutputProperty(const char* name, const char* property,
                           const zeb::core::variant::Variant& value) override;

    zeb::core::variant::Variant readStateVariable(const char* name) const override;
    void writeStateVariable(const char* name, const zeb::core::variant::Variant& value) override;
    zeb::core::variant::Variant getStateVariableProperty(const char* name,
                                                         const char* property) const override;
    bool setStateVariableProperty(const char* name, const char* property,
                                  const zeb::core::variant::Variant& value) override;

    zeb::core::variant::Variant readConfigVariable(const char* name) const override;
    void writeConfigVariable(const char* name, const zeb::core::variant::Variant& value) override;
    zeb::core::variant::Variant getConfigVariableProperty(const char* name,
                                                          const char* property) const override;
    bool setConfigVariableProperty(const char* name, const char* property,
                                   const zeb::core::variant::Variant& value) override;
};

// The same, with the buffer registrations, for a PluginCallback `Base`.
template <class Host, class Base> class PluginCallbackByKind : public DataCallbackByKind<Host, Base> {
protected:
    void registerInputBufferSize(const char* name, unsigned size) override;
    void registerOutputBufferSize(const char* name, unsigned size) override;
    void registerStateVariableBufferSize(const char* name, unsigned size) override;
    void registerConfigVariableBufferSize(const char* name, unsigned size) override;
    void deregisterInputBufferSize(const char* name, unsigned size) override;
    void deregisterOutputBufferSize(const char* name, unsigned size) override;
    void deregisterStateVariableBufferSize(const char* name, unsigned size) override;
    void deregisterConfigVariableBufferSize(const char* name, unsigned size) override;
};

// The operation of one kind on another callback, for hosts that pass calls on.
namespace operations {
inline constexpr std::array reads{&DataCallback::readInput, &DataCallback::readOutput,
                                  &DataCallback::readStateVariable, &DataCallback::readConfigVariable};
inline constexpr std::array writes{&DataCallback::writeInput, &DataCallback::writeOutput,
                                   &DataCallback::writeStateVariable, &DataCallback::writeConfigVariable};
inline constexpr std::array getProperties{&DataCallback::getInputProperty, &DataCallback::getOutputProperty,
                                          &DataCallback::getStateVariableProperty,
                                          &DataCallback::getConfigVariableProperty};
inline constexpr std::array setProperties{&DataCallback::setInputProperty, &DataCallback::setOutputProperty,
                                          &DataCallback::setStateVariableProperty,
                                          &DataCallback::setConfigVariableProperty};
} // namespace operations

template <VariableKind kind>
zeb::core::variant::Variant readFrom(const DataCallback& target, const char* name) {
    return (target.*operations::reads[static_cast<std::size_t>(kind)])(name);
}

template <VariableKind kind>
void writeTo(DataCallback& target, const char* name, const zeb::core::variant::Variant& value) {
    (target.*operations::writes[static_cast<std::size_t>(kind)])(name, value);
}

template <VariableKind kind>
zeb::core::variant::Variant getPropertyFrom(const DataCallback& target, const char* name,
                                            const char* property) {
    return (target.*operations::getProperties[static_cast<std::size_t>(kind)])(name, property);
}

template <VariableKind kind>
bool setPropertyOf(DataCallback& target, const char* name, const char* property,
                   const zeb::core::variant::Variant& value) {
    return (target.*operations::setProperties[static_cast<std::size_t>(kind)])(name, property, value);
}

} // namespace plugin::simulation
