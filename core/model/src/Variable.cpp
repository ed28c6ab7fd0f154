/*
 * Implements a variable of a project: a value, an access mode and a debug flag, guarded by m_lock,
 * on top of a shared declaration that supplies name and defaults. Changes are made under the lock
 * and announced to observers after it is released. When the type is a template, the variable
 * observes it: a new specialization reaches on_notify, which converts the value, stores it through
 * write and then passes the type change on.
 */
#include "orvogen/model/Variable.h"

#include "orvogen/Exceptions.h"
#include "orvogen/gen/GenericVisitor.h"
#include "orvogen/model/PrimitiveType.h"
#include "orvogen/model/TypeTemplate.h"
#include "orvoutil/Log.h"

#include <mutex>

namespace orvogen::model {

using orvogen::observer::DataRole;
using zeb::core::variant::Variant;

const std::string Variable::accessModeProperty = "access-mode";
const std::string Variable::connectedEdgesProperty = "connected-edges";
const std::string Variable::debugProperty = "debug";
const std::string Variable::typeProperty = "type";
const std::string Variable::visibleProperty = "visible";

std::shared_ptr<Variable> Variable::create(const std::shared_ptr<VariableType>& variableType,
                                           const std::shared_ptr<Type>& type,
                                           VariableType::AccessMode accessMode) {
    return std::shared_ptr<Variable>(new Variable(variableType, type, accessMode));
}

// The first value is the declaration's default for its current type, and is empty if none was set.
// It is read through the member m_variableType, which therefore has to be declared before m_value.
// The declaration must not be null.
Variable::Variable(const std::shared_ptr<VariableType>& variableType, const std::shared_ptr<Type>& type,
                   VariableType::AccessMode accessMode)
    : Typeable(type), m_variableType(variableType), m_value(m_variableType->getDefaultValue()),
      m_accessMode(accessMode) {
    // Only a type template changes; subscribing to a shared primitive type
    // would give it one entry per variable of the whole project.
    if (isTypeTemplate(type.get()))
        type->registerObserver(DataRole::TypeChanged, this);
}

// The template was given a bare pointer to this object and may outlive it, so the subscription has
// to end here.
Variable::~Variable() {
    detachFromObservables();
}

// Returns a copy made under the lock, so the caller's value is unaffected by later writes.
Variant Variable::read() const {
    std::lock_guard lock(m_lock);
    return m_value;
}

// ValueWritten is sent on each call, ValueChanged before it and only if the ids of the old and new
// values differ. Writing the same value twice thus gives one ValueChanged at most, but two
// ValueWritten.
void Variable::write(const Variant& value) {
    bool changed = false;
    Variant stored;
    {
        std::lock_guard lock(m_lock);
        changed = value.id() != m_value.id();
        if (changed)
            m_value = value;
        // Observers get this copy, so they hear the value of this write even if another thread
        // writes before they run.
        stored = m_value;
    }
    if (changed)
        notify(DataRole::ValueChanged, this, stored);
    notify(DataRole::ValueWritten, this, stored);
}

void Variable::setAccessMode(VariableType::AccessMode accessMode) {
    // Observers run after the lock is given back, as for every other change,
    // so that none of them holds up other threads that read the variable.
    {
        std::lock_guard lock(m_lock);
        // Setting the mode it already has returns without a notification, unlike setProperty,
        // which notifies on each accepted call.
        if (m_accessMode == accessMode)
            return;
        m_accessMode = accessMode;
    }
    notify(DataRole::PropertyChanged, this, [] { return Variant::fromStdString(accessModeProperty); });
}

const std::string& Variable::getVarName() const {
    return m_variableType->m_name;
}

// The type property names the current specialization where there is one. A name not handled here
// gives an empty variant.
Variant Variable::getProperty(const std::string& name) {
    std::lock_guard lock(m_lock);
    if (name == accessModeProperty)
        return Variant::fromInt(m_accessMode);
    if (name == connectedEdgesProperty)
        return Variant::fromInt(-1);
    if (name == debugProperty)
        return Variant::fromBool(m_debug);
    if (name == typeProperty)
        return Variant::fromStdString(getType()->getXmlId(false).toStdString());
    return Variant();
}

// Only the access mode and the debug flag can be set this way. Any other name returns false, with
// nothing changed and nobody notified.
bool Variable::setProperty(const std::string& name, const Variant& value) {
    {
        std::lock_guard lock(m_lock);
        if (name == accessModeProperty)
            m_accessMode = static_cast<VariableType::AccessMode>(value.toInt());
        else if (name == debugProperty)
            m_debug = value.toBool();
        else
            return false;
    }
    notify(DataRole::PropertyChanged, this, [&name] { return Variant::fromStdString(name); });
    return true;
}

// getProperty takes the lock itself on each call, so this method must not hold it.
std::shared_ptr<plugin::gui::PropertyBuffer> Variable::getProperties() {
    const std::shared_ptr<plugin::gui::PropertyBuffer> properties = plugin::gui::PropertyBuffer::create();
    (*properties)[accessModeProperty] = getProperty(accessModeProperty);
    (*properties)[debugProperty] = getProperty(debugProperty);
    return properties;
}

// The same test as in the constructor: the variables that offer a choice of type are those that
// listen for a type change.
bool Variable::canSelectType() const {
    return isTypeTemplate(getType().get());
}

bool Variable::setPropertyInternal(const std::string& name, const Variant& value) {
    return setProperty(name, value);
}

const std::string& Variable::getIdentifier(orvogen::gen::session::SerializationIdSession&) const {
    return getVarName();
}

void Variable::acceptGenerator(orvoutil::gen::Generator& generator) {
    auto* visitor = dynamic_cast<orvogen::gen::GenericVisitor*>(&generator);
    if (!visitor)
        throw orvogen::gen::NoGenericVisitor();
    visitor->visitVariable(getPtr());
}

// Converts by way of text: the current value is printed and the new type reads it, so 42 is handed
// over as "42".
Variant Variable::convertedOnTypeChange(const PrimitiveType& type) const {
    const Variant current = read();
    Variant converted = type.createInstance(util::XmlString(current.toString()));
    // An empty result is accepted if the variable was empty before, as no value is lost then.
    if (!converted.isEmpty() || current.isEmpty())
        return converted;
    // A text the new type does not read (a bool's "false" for a double) would
    // leave no value, which generated code cannot hold: the declaration's
    // default for the new type stands in, else the type's own.
    if (m_variableType) {
        const Variant& declared = m_variableType->getDefaultValue(type.getId(false));
        if (!declared.isEmpty())
            return declared;
    }
    return type.createInstance();
}

// By the time this runs the template has already switched, so getType() leads to the new type. The
// value is written before TypeChanged is passed on, so observers that react to the type change
// find the converted value.
void Variable::on_notify(const DataRole& role, ObservableType*, const Variant& value) {
    if (role != DataRole::TypeChanged)
        return;
    const std::shared_ptr<Type> current = getType()->getCurrentSpecializationType();
    // The cast gives null for a type that is not primitive and also when no current type was
    // found. The value then stays as it is, but the type change is still announced.
    if (const auto primitive = std::dynamic_pointer_cast<PrimitiveType>(current))
        write(convertedOnTypeChange(*primitive));
    else
        orvoutil::Log::singleton()
            << orvoutil::Log::Warning
            << "Automatic value conversion on type change implemented for primitive types "
               "only!"
            << '\n';
    notify(DataRole::TypeChanged, this, value);
}

} // namespace orvogen::model
