#include "plugin/simulation/ForwardingDataCallback.h"

namespace plugin::simulation {

using zeb::core::variant::Variant;

Variant ForwardingDataCallback::readInput(const char* name) const {
    return currentDataCallback()->readInput(name);
}
void ForwardingDataCallback::writeInput(const char* name, const Variant& value) {
    currentDataCallback()->writeInput(name, value);
}
Variant ForwardingDataCallback::getInputProperty(const char* name, const char* property) const {
    return currentDataCallback()->getInputProperty(name, property);
}
bool ForwardingDataCallback::setInputProperty(const char* name, const char* property, const Variant& value) {
    return currentDataCallback()->setInputProperty(name, property, value);
}

Variant ForwardingDataCallback::readOutput(const char* name) const {
    return currentDataCallback()->readOutput(name);
}
void ForwardingDataCallback::writeOutput(const char* name, const Variant& value) {
    currentDataCallback()->writeOutput(name, value);
}
Variant ForwardingDataCallback::getOutputProperty(const char* name, const char* property) const {
    return currentDataCallback()->getOutputProperty(name, property);
}
bool ForwardingDataCallback::setOutputProperty(const char* name, const char* property, const Variant& value) {
    return currentDataCallback()->setOutputProperty(name, property, value);
}

Variant ForwardingDataCallback::readStateVariable(const char* name) const {
    return currentDataCallback()->readStateVariable(name);
}
void ForwardingDataCallback::writeStateVariable(const char* name, const Variant& value) {
    currentDataCallback()->writeStateVariable(name, value);
}
Variant ForwardingDataCallback::getStateVariableProperty(const char* name, const char* property) const {
    return currentDataCallback()->getStateVariableProperty(name, property);
}
bool ForwardingDataCallback::setStateVariableProperty(const char* name, const char* property,
                                                      const Variant& value) {
    return currentDataCallback()->setStateVariableProperty(name, property, value);
}

Variant ForwardingDataCallback::readConfigVariable(const char* name) const {
    return currentDataCallback()->readConfigVariable(name);
}
void ForwardingDataCallback::writeConfigVariable(const char* name, const Variant& value) {
    currentDataCallback()->writeConfigVariable(name, value);
}
Variant ForwardingDataCallback::getConfigVariableProperty(const char* name, const char* property) const {
    return currentDataCallback()->getConfigVariableProperty(name, property);
}
bool ForwardingDataCallback::setConfigVariableProperty(const char* name, const char* property,
                                                       const Variant& value) {
    return currentDataCallback()->setConfigVariableProperty(name, property, value);
}

void ForwardingDataCallback::beginTransaction(const QString& description) {
    currentDataCallback()->beginTransaction(description);
}
void ForwardingDataCallback::endTransaction() {
    currentDataCallback()->endTransaction();
}
void ForwardingDataCallback::setValueChangedAsync() {
    currentDataCallback()->setValueChangedAsync();
}

} // namespace plugin::simulation
