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
#include "plugin/simulation/DataCallbackByKindDefinitions.h"

#include <string>

namespace orvogen::sdf {

namespace {

using ::plugin::simulation::VariableKind;

// How the warnings name the kinds of variables, by kind.
constexpr const char* kindNames[] = {"input connector", "output connector", "state variable",
                                     "configuration variable"};
// Ends the sentence in place of the plain "!", so it brings its own exclamation mark.
constexpr const char* noConfiguration = " (actors do not have configuration variables)!";

void warn(const std::string& text) {
    orvoutil::Log::singleton() << orvoutil::Log::Warning << text << '\n';
}

// "<attempt> nonexistent <kind> "<name>" of actor "<actor>"<ending>"; actors
// have no configuration variables at all.
template <VariableKind kind>
void warnMissing(const std::string& attempt, const char* name, const Actor& actor) {
    // The kind's number is the index, so kindNames must keep the order of VariableKind. For an
    // input "a" of actor "Gain", the attempt "Attempt to read from" becomes: Attempt to read from
    // nonexistent input connector "a" of actor "Gain"!
    warn(attempt + " nonexistent " + kindNames[static_cast<int>(kind)] + " \"" + name + "\" of actor \"" +
         actor.getName().toStdString() + "\"" +
         (kind == VariableKind::ConfigVariable ? noConfiguration : "!"));
}

// Ends in "of" because warnMissing continues the sentence with "nonexistent" and the kind.
std::string readingProperty(const char* property) {
    return std::string("Attempt to read property ") + property + " of";
}

std::string writingProperty(const char* property) {
    return std::string("Attempt to write property ") + property + " of";
}

// The actor's input, output or state variable of the name; null when it has none.
template <VariableKind kind> auto find(const Actor& actor, const char* name) {
    // The branch is chosen at compile time, so the return type can differ: a connector for inputs
    // and outputs, a state variable otherwise. A configuration variable would land in the last
    // branch, so callers must sort that kind out before they call.
    if constexpr (kind == VariableKind::Input)
        return actor.getInConnector(name);
    else if constexpr (kind == VariableKind::Output)
        return actor.getOutConnector(name);
    else
        return actor.getStateVariable(name);
}

} // namespace

} // namespace orvogen::sdf

namespace plugin::simulation {

using orvogen::sdf::Actor;
using zeb::core::variant::Variant;

// Outputs carry only their properties while the project is edited, and
// configuration variables do not exist; every change takes the actor's
// exclusive lock.
template <> struct VariableOperations<Actor> {
    // Input connectors and state variables yield their value. In the remaining cases, including an
    // unknown name, one warning is logged and the caller gets an empty Variant.
    template <VariableKind kind> static Variant read(const Actor& actor, const char* name) {
        if constexpr (kind == VariableKind::Output) {
            orvogen::sdf::warn("Cannot read output connectors when in modeling mode.");
        } else if constexpr (kind == VariableKind::ConfigVariable) {
            orvogen::sdf::warnMissing<kind>("Attempt to read from", name, actor);
        } else {
            if (const auto variable = orvogen::sdf::find<kind>(actor, name))
                return variable->read();
            orvogen::sdf::warnMissing<kind>("Attempt to read from", name, actor);
        }
        return Variant();
    }
    template <VariableKind kind> static void write(Actor& actor, const char* name, const Variant& value) {
        if constexpr (kind == VariableKind::Output) {
            orvogen::sdf::warn("Cannot write output connectors when in modeling mode.");
        } else if constexpr (kind == VariableKind::ConfigVariable) {
            orvogen::sdf::warnMissing<kind>("Attempt to write to", name, actor);
        } else {
            orvogen::model::Program::ScopedLock lock;
            // Taken before the lookup, so that finding the variable and writing to it happen under
            // the same lock.
            actor.getExclusiveLock(lock);
            if (const auto variable = orvogen::sdf::find<kind>(actor, name))
                variable->write(value);
            else
                orvogen::sdf::warnMissing<kind>("Attempt to write to", name, actor);
        }
    }
    template <VariableKind kind>
    static Variant getProperty(const Actor& actor, const char* name, const char* property) {
        // Unlike read, this serves output connectors as well. Configuration variables skip the
        // lookup and go straight to the warning.
        if constexpr (kind != VariableKind::ConfigVariable) {
            if (const auto variable = orvogen::sdf::find<kind>(actor, name))
                return variable->getProperty(property);
        }
        orvogen::sdf::warnMissing<kind>(orvogen::sdf::readingProperty(property), name, actor);
        return Variant();
    }
    // Returns the variable's own answer, or false after a warning when there is no such variable.
    template <VariableKind kind>
    static bool setProperty(Actor& actor, const char* name, const char* property, const Variant& value) {
        if constexpr (kind != VariableKind::ConfigVariable) {
            // The lock lives in this block only, so it is already released when the warning below
            // is logged.
            orvogen::model::Program::ScopedLock lock;
            actor.getExclusiveLock(lock);
            if (const auto variable = orvogen::sdf::find<kind>(actor, name))
                return variable->setProperty(property, value);
        }
        orvogen::sdf::warnMissing<kind>(orvogen::sdf::writingProperty(property), name, actor);
        return false;
    }
    // Nothing is collected while the project is edited.
    template <VariableKind> static void registerBufferSize(Actor&, const char*, unsigned) {}
    template <VariableKind> static void deregisterBufferSize(Actor&, const char*, unsigned) {}
};

// These explicit instantiations generate the callback members for Actor from the templates in the
// included definitions. They must stay below the specialization of VariableOperations, which has
// to be declared before anything causes it to be instantiated.
template class DataCallbackByKind<Actor, UnitCallback>;
template class PluginCallbackByKind<Actor, UnitCallback>;

} // namespace plugin::simulation

namespace orvogen::sdf {

// Transactions and the asynchronous-change signal have no effect on an actor in the editor; each
// write or property change takes its own lock instead.
void Actor::beginTransaction(const QString&) {}

void Actor::endTransaction() {}

void Actor::setValueChangedAsync() {}

// The text is kept in a member because the caller gets a bare pointer, which a local string would
// leave dangling. The pointer is good until the next call assigns the member again. A type that is
// no longer registered, or one without plug-in information, gives an empty string, not null.
const char* Actor::basePath() const {
    const std::shared_ptr<ActorType> type = ActorTypeRegistry::singleton().getType(m_typeId);
    const std::shared_ptr<util::PluginInfo> plugins = type ? type->getTypeInfo()->getPluginInfo() : nullptr;
    m_basePath = plugins ? plugins->getPath().string() : std::string();
    return m_basePath.c_str();
}

::plugin::simulation::DeviceCallback* Actor::getDeviceCallback() const {
    // An actor without a device has no device callback, so plug-ins can receive null here.
    return m_device ? m_device->getDeviceCallback() : nullptr;
}

// Follows the same pattern as basePath: the member keeps the characters alive until the next call,
// and a variant that has been removed gives an empty string.
const char* Actor::getVariantName() const {
    const std::shared_ptr<ActorVariantDescriptor> variant = findVariant();
    m_variantName = variant ? variant->getName().toStdString() : std::string();
    return m_variantName.c_str();
}

} // namespace orvogen::sdf
