// The actor as the block plug-ins' callback while the project is edited.

#include "orvogen/model/Project.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/ActorDevice.h"
#include "orvogen/sdf/ActorTypeInfo.h"
#include "orvogen/sdf/ActorTypeRegistry.h"
#include "orvogen/sdf/ActorVariantDescriptor.h"
#include "orvogen/sdf/Connector.h"
#include "orvogen/sdf/StateVariable.h"
#include "orvoutil/Log.h"

#include <string>

namespace orvogen::sdf {

using zeb::core::variant::Variant;

namespace {

constexpr const char* inputKind = "input connector";
constexpr const char* outputKind = "output connector";
constexpr const char* stateKind = "state variable";
constexpr const char* configKind = "configuration variable";
constexpr const char* noConfiguration = " (actors do not have configuration variables)!";

void warn(const std::string& text) {
    orvoutil::Log::singleton() << orvoutil::Log::Warning << text << '\n';
}

// "<attempt> nonexistent <kind> "<name>" of actor "<actor>"<ending>"
void warnMissing(const std::string& attempt, const char* kind, const char* name, const Actor& actor,
                 const char* ending = "!") {
    warn(attempt + " nonexistent " + kind + " \"" + name + "\" of actor \"" + actor.getName().toStdString() +
         "\"" + ending);
}

std::string readingProperty(const char* property) {
    return std::string("Attempt to read property ") + property + " of";
}

std::string writingProperty(const char* property) {
    return std::string("Attempt to write property ") + property + " of";
}

template <class Variable>
Variant read(const std::shared_ptr<Variable>& variable, const char* kind, const char* name,
             const Actor& actor) {
    if (variable)
        return variable->read();
    warnMissing("Attempt to read from", kind, name, actor);
    return Variant();
}

template <class Variable>
void write(const std::shared_ptr<Variable>& variable, const Variant& value, const char* kind,
           const char* name, const Actor& actor) {
    if (variable)
        variable->write(value);
    else
        warnMissing("Attempt to write to", kind, name, actor);
}

template <class Variable>
Variant getProperty(const std::shared_ptr<Variable>& variable, const char* property, const char* kind,
                    const char* name, const Actor& actor) {
    if (variable)
        return variable->getProperty(property);
    warnMissing(readingProperty(property), kind, name, actor);
    return Variant();
}

template <class Variable>
bool setProperty(const std::shared_ptr<Variable>& variable, const char* property, const Variant& value,
                 const char* kind, const char* name, const Actor& actor) {
    if (variable)
        return variable->setProperty(property, value);
    warnMissing(writingProperty(property), kind, name, actor);
    return false;
}

} // namespace

Variant Actor::readInput(const char* name) const {
    return read(getInConnector(name), inputKind, name, *this);
}

void Actor::writeInput(const char* name, const Variant& value) {
    orvogen::model::Program::ScopedLock lock;
    getExclusiveLock(lock);
    write(getInConnector(name), value, inputKind, name, *this);
}

Variant Actor::getInputProperty(const char* name, const char* property) const {
    return getProperty(getInConnector(name), property, inputKind, name, *this);
}

bool Actor::setInputProperty(const char* name, const char* property, const Variant& value) {
    orvogen::model::Program::ScopedLock lock;
    getExclusiveLock(lock);
    return setProperty(getInConnector(name), property, value, inputKind, name, *this);
}

Variant Actor::readOutput(const char*) const {
    warn("Cannot read output connectors when in modeling mode.");
    return Variant();
}

void Actor::writeOutput(const char*, const Variant&) {
    warn("Cannot write output connectors when in modeling mode.");
}

Variant Actor::getOutputProperty(const char* name, const char* property) const {
    return getProperty(getOutConnector(name), property, outputKind, name, *this);
}

bool Actor::setOutputProperty(const char* name, const char* property, const Variant& value) {
    orvogen::model::Program::ScopedLock lock;
    getExclusiveLock(lock);
    return setProperty(getOutConnector(name), property, value, outputKind, name, *this);
}

Variant Actor::readStateVariable(const char* name) const {
    return read(getStateVariable(name), stateKind, name, *this);
}

void Actor::writeStateVariable(const char* name, const Variant& value) {
    orvogen::model::Program::ScopedLock lock;
    getExclusiveLock(lock);
    write(getStateVariable(name), value, stateKind, name, *this);
}

Variant Actor::getStateVariableProperty(const char* name, const char* property) const {
    return getProperty(getStateVariable(name), property, stateKind, name, *this);
}

bool Actor::setStateVariableProperty(const char* name, const char* property, const Variant& value) {
    orvogen::model::Program::ScopedLock lock;
    getExclusiveLock(lock);
    return setProperty(getStateVariable(name), property, value, stateKind, name, *this);
}

Variant Actor::readConfigVariable(const char* name) const {
    warnMissing("Attempt to read from", configKind, name, *this, noConfiguration);
    return Variant();
}

void Actor::writeConfigVariable(const char* name, const Variant&) {
    warnMissing("Attempt to write to", configKind, name, *this, noConfiguration);
}

Variant Actor::getConfigVariableProperty(const char* name, const char* property) const {
    warnMissing(readingProperty(property), configKind, name, *this, noConfiguration);
    return Variant();
}

bool Actor::setConfigVariableProperty(const char* name, const char* property, const Variant&) {
    warnMissing(writingProperty(property), configKind, name, *this, noConfiguration);
    return false;
}

void Actor::beginTransaction(const QString&) {}

void Actor::endTransaction() {}

void Actor::setValueChangedAsync() {}

void Actor::registerInputBufferSize(const char*, unsigned) {}

void Actor::registerOutputBufferSize(const char*, unsigned) {}

void Actor::registerStateVariableBufferSize(const char*, unsigned) {}

void Actor::registerConfigVariableBufferSize(const char*, unsigned) {}

void Actor::deregisterInputBufferSize(const char*, unsigned) {}

void Actor::deregisterOutputBufferSize(const char*, unsigned) {}

void Actor::deregisterStateVariableBufferSize(const char*, unsigned) {}

void Actor::deregisterConfigVariableBufferSize(const char*, unsigned) {}

const char* Actor::basePath() const {
    const std::shared_ptr<ActorType> type = ActorTypeRegistry::singleton().getType(m_typeId);
    const std::shared_ptr<util::PluginInfo> plugins = type ? type->getTypeInfo()->getPluginInfo() : nullptr;
    m_basePath = plugins ? plugins->getPath().string() : std::string();
    return m_basePath.c_str();
}

::plugin::simulation::DeviceCallback* Actor::getDeviceCallback() const {
    return m_device ? m_device->getDeviceCallback() : nullptr;
}

const char* Actor::getVariantName() const {
    const std::shared_ptr<ActorVariantDescriptor> variant = findVariant();
    m_variantName = variant ? variant->getName().toStdString() : std::string();
    return m_variantName.c_str();
}

} // namespace orvogen::sdf
