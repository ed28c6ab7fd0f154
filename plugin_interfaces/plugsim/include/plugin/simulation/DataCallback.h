#pragma once

#include "zeb/core/variant/Variant.h"

#include <QString>

namespace plugin::simulation {

// The named variables of one block or device as its plug-in objects and widgets
// reach them. The host implements it: the model's object while a project is
// edited, the engine's session while it runs. A name the block or device does not
// have is no error: reads give the empty value, writes change nothing and
// property writes return false.
//
// Each group of four exists once per kind of variable, in the order inputs,
// outputs, state variables, configuration variables.
class DataCallback {
public:
    DataCallback();
    DataCallback(const DataCallback&);
    DataCallback& operator=(const DataCallback&);
    virtual ~DataCallback();

    virtual zeb::core::variant::Variant readInput(const char* name) const = 0;
    virtual void writeInput(const char* name, const zeb::core::variant::Variant& value) = 0;
    virtual zeb::core::variant::Variant getInputProperty(const char* name, const char* property) const = 0;
    // True when the property was set.
    virtual bool setInputProperty(const char* name, const char* property,
                                  const zeb::core::variant::Variant& value) = 0;

    virtual zeb::core::variant::Variant readOutput(const char* name) const = 0;
    virtual void writeOutput(const char* name, const zeb::core::variant::Variant& value) = 0;
    virtual zeb::core::variant::Variant getOutputProperty(const char* name, const char* property) const = 0;
    virtual bool setOutputProperty(const char* name, const char* property,
                                   const zeb::core::variant::Variant& value) = 0;

    virtual zeb::core::variant::Variant readStateVariable(const char* name) const = 0;
    virtual void writeStateVariable(const char* name, const zeb::core::variant::Variant& value) = 0;
    virtual zeb::core::variant::Variant getStateVariableProperty(const char* name,
                                                                 const char* property) const = 0;
    virtual bool setStateVariableProperty(const char* name, const char* property,
                                          const zeb::core::variant::Variant& value) = 0;

    virtual zeb::core::variant::Variant readConfigVariable(const char* name) const = 0;
    virtual void writeConfigVariable(const char* name, const zeb::core::variant::Variant& value) = 0;
    virtual zeb::core::variant::Variant getConfigVariableProperty(const char* name,
                                                                  const char* property) const = 0;
    virtual bool setConfigVariableProperty(const char* name, const char* property,
                                           const zeb::core::variant::Variant& value) = 0;

    // Groups the writes up to endTransaction into one undoable edit; with an
    // empty description the host chooses one.
    virtual void beginTransaction(const QString& description) = 0;
    virtual void endTransaction() = 0;
    // A value was changed from outside the block's own step, so the engine must
    // not skip the block's next step.
    virtual void setValueChangedAsync() = 0;
};

} // namespace plugin::simulation
