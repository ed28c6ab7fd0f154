#include "plugin/simulation/Unit.h"

namespace plugin::simulation {

using zeb::core::variant::Variant;

Unit::Unit(UnitDelegate& delegate, UnitBehavior_t behavior) : UnitInterface(delegate), m_behavior(behavior) {}

Unit::Unit(const Unit& other)
    : ::plugin::plugin::Plugin(), UnitInterface(other), DataCallback(other), m_behavior(other.m_behavior) {}

Unit::~Unit() = default;

void Unit::start() {}
void Unit::stop() {}

const char* Unit::getVariantName() const {
    return getSimCallback()->getVariantName();
}
bool Unit::isGuiVisible() const {
    return getSimCallback()->isGuiVisible();
}
DeviceCallback* Unit::getDeviceCallback() const {
    return getSimCallback()->getDeviceCallback();
}

Variant Unit::readInput(const char* name) const {
    return getSimCallback()->readInput(name);
}
void Unit::writeInput(const char* name, const Variant& value) {
    getSimCallback()->writeInput(name, value);
}
Variant Unit::getInputProperty(const char* name, const char* property) const {
    return getSimCallback()->getInputProperty(name, property);
}
bool Unit::setInputProperty(const char* name, const char* property, const Variant& value) {
    return getSimCallback()->setInputProperty(name, property, value);
}

Variant Unit::readOutput(const char* name) const {
    return getSimCallback()->readOutput(name);
}
void Unit::writeOutput(const char* name, const Variant& value) {
    getSimCallback()->writeOutput(name, value);
}
Variant Unit::getOutputProperty(const char* name, const char* property) const {
    return getSimCallback()->getOutputProperty(name, property);
}
bool Unit::setOutputProperty(const char* name, const char* property, const Variant& value) {
    return getSimCallback()->setOutputProperty(name, property, value);
}

Variant Unit::readStateVariable(const char* name) const {
    return getSimCallback()->readStateVariable(name);
}
void Unit::writeStateVariable(const char* name, const Variant& value) {
    getSimCallback()->writeStateVariable(name, value);
}
Variant Unit::getStateVariableProperty(const char* name, const char* property) const {
    return getSimCallback()->getStateVariableProperty(name, property);
}
bool Unit::setStateVariableProperty(const char* name, const char* property, const Variant& value) {
    return getSimCallback()->setStateVariableProperty(name, property, value);
}

Variant Unit::readConfigVariable(const char* name) const {
    return getSimCallback()->readConfigVariable(name);
}
void Unit::writeConfigVariable(const char* name, const Variant& value) {
    getSimCallback()->writeConfigVariable(name, value);
}
Variant Unit::getConfigVariableProperty(const char* name, const char* property) const {
    return getSimCallback()->getConfigVariableProperty(name, property);
}
bool Unit::setConfigVariableProperty(const char* name, const char* property, const Variant& value) {
    return getSimCallback()->setConfigVariableProperty(name, property, value);
}

void Unit::beginTransaction(const QString& description) {
    getSimCallback()->beginTransaction(description);
}
void Unit::endTransaction() {
    getSimCallback()->endTransaction();
}
void Unit::setValueChangedAsync() {
    getSimCallback()->setValueChangedAsync();
}

} // namespace plugin::simulation
