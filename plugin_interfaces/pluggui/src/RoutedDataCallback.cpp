/*
 * Routes a widget's data calls to the engine side, the GUI side or both. The four private helpers
 * hold the routing rules, one each for reading, writing, getting a property and setting one. The
 * public methods only choose which DataCallback member the helper shall call, so inputs, outputs,
 * state variables and configuration variables follow the same rules. Transactions bypass the
 * helpers and go straight to the GUI side.
 */
#include "plugin/gui/RoutedDataCallback.h"

#include "plugin/gui/PluginCallback.h"

namespace plugin::gui {

using ::plugin::simulation::DataCallback;
using zeb::core::variant::Variant;

// The side is fetched once into a local, so the null test and the call use the same pointer. An
// empty result can therefore also mean that there is no engine side.
Variant RoutedDataCallback::read(Read operation, const char* name) const {
    const DataCallback* engine = engineSideNow();
    return engine ? (engine->*operation)(name) : Variant();
}

// Either side may be missing without stopping the other. One member pointer works for both because
// PluginCallback is itself a DataCallback.
void RoutedDataCallback::write(Write operation, const char* name, const Variant& value) {
    if (PluginCallback* gui = guiSideNow())
        (gui->*operation)(name, value);
    if (DataCallback* engine = engineSideNow()) {
        (engine->*operation)(name, value);
        // Comes after the write, so that the new value is in place when the engine side is
        // notified. The value is not compared with the old one, so writing an equal value notifies
        // as well.
        engine->setValueChangedAsync();
    }
}

Variant RoutedDataCallback::getProperty(GetProperty operation, const char* name, const char* property) const {
    const DataCallback* engine = engineSideNow();
    return engine ? (engine->*operation)(name, property) : Variant();
}

// False means either that there is no engine side or that it returned false. Unlike write, this
// neither touches the GUI side nor calls setValueChangedAsync.
bool RoutedDataCallback::setProperty(SetProperty operation, const char* name, const char* property,
                                     const Variant& value) {
    DataCallback* engine = engineSideNow();
    return engine && (engine->*operation)(name, property, value);
}

Variant RoutedDataCallback::readInput(const char* name) const {
    // The pointer names the base's virtual function, but the call is made on the engine side's
    // object and so runs that object's override, not this method again.
    return read(&DataCallback::readInput, name);
}
void RoutedDataCallback::writeInput(const char* name, const Variant& value) {
    // With both sides set, writing 5 to "x" calls writeInput("x", 5) on the GUI side, then the
    // same on the engine side, then setValueChangedAsync there.
    write(&DataCallback::writeInput, name, value);
}
Variant RoutedDataCallback::getInputProperty(const char* name, const char* property) const {
    return getProperty(&DataCallback::getInputProperty, name, property);
}
bool RoutedDataCallback::setInputProperty(const char* name, const char* property, const Variant& value) {
    return setProperty(&DataCallback::setInputProperty, name, property, value);
}

Variant RoutedDataCallback::readOutput(const char* name) const {
    return read(&DataCallback::readOutput, name);
}
void RoutedDataCallback::writeOutput(const char* name, const Variant& value) {
    write(&DataCallback::writeOutput, name, value);
}
Variant RoutedDataCallback::getOutputProperty(const char* name, const char* property) const {
    return getProperty(&DataCallback::getOutputProperty, name, property);
}
bool RoutedDataCallback::setOutputProperty(const char* name, const char* property, const Variant& value) {
    return setProperty(&DataCallback::setOutputProperty, name, property, value);
}

Variant RoutedDataCallback::readStateVariable(const char* name) const {
    return read(&DataCallback::readStateVariable, name);
}
void RoutedDataCallback::writeStateVariable(const char* name, const Variant& value) {
    write(&DataCallback::writeStateVariable, name, value);
}
Variant RoutedDataCallback::getStateVariableProperty(const char* name, const char* property) const {
    return getProperty(&DataCallback::getStateVariableProperty, name, property);
}
bool RoutedDataCallback::setStateVariableProperty(const char* name, const char* property,
                                                  const Variant& value) {
    return setProperty(&DataCallback::setStateVariableProperty, name, property, value);
}

Variant RoutedDataCallback::readConfigVariable(const char* name) const {
    return read(&DataCallback::readConfigVariable, name);
}
void RoutedDataCallback::writeConfigVariable(const char* name, const Variant& value) {
    write(&DataCallback::writeConfigVariable, name, value);
}
Variant RoutedDataCallback::getConfigVariableProperty(const char* name, const char* property) const {
    return getProperty(&DataCallback::getConfigVariableProperty, name, property);
}
bool RoutedDataCallback::setConfigVariableProperty(const char* name, const char* property,
                                                   const Variant& value) {
    return setProperty(&DataCallback::setConfigVariableProperty, name, property, value);
}

// Without a GUI side the description is dropped, and writes that follow still reach the engine
// side.
void RoutedDataCallback::beginTransaction(const QString& description) {
    if (PluginCallback* gui = guiSideNow())
        gui->beginTransaction(description);
}

// Calls are passed on one for one; nesting is not counted here, so pairing them is up to the
// caller.
void RoutedDataCallback::endTransaction() {
    if (PluginCallback* gui = guiSideNow())
        gui->endTransaction();
}

} // namespace plugin::gui
