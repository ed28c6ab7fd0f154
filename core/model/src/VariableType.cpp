/*
 * Implements the declaration behind variables: a name, a type and default values stored per type
 * id. A template can thus have a different default for each specialization, and getDefaultValue()
 * picks the one for the current choice.
 */
#include "orvogen/model/VariableType.h"

namespace orvogen::model {

VariableType::VariableType(const std::shared_ptr<Type>& type, const std::string& name)
    : Typeable(type), m_name(name), m_info(std::make_shared<VariableTypeInfo>()) {}

VariableType::~VariableType() = default;

std::shared_ptr<VariableType> VariableType::create(const std::shared_ptr<Type>& type,
                                                   const std::string& name) {
    return std::make_shared<VariableType>(type, name);
}

std::shared_ptr<VariableType> VariableType::clone() const {
    return clone(m_name);
}

std::shared_ptr<VariableType> VariableType::clone(const std::string& name) const {
    // The type is cloned too, so that choosing a specialization in the copy leaves this
    // declaration alone. m_info is not carried over; the constructor creates a new one.
    auto copy = std::make_shared<VariableType>(getType()->clone(), name);
    copy->m_defaultValues = m_defaultValues;
    copy->m_accessMode = m_accessMode;
    copy->m_hidden = m_hidden;
    return copy;
}

// For a template the default is filed under the current specialization. A second call for the same
// id replaces the first.
void VariableType::setDefaultValue(const std::shared_ptr<Type>& type, const util::XmlString& text) {
    m_defaultValues.insert_or_assign(type->getId(false), type->createInstance(text));
}

const zeb::core::variant::Variant& VariableType::getDefaultValue() const {
    return getDefaultValue(getType()->getCurrentSpecializationId());
}

const zeb::core::variant::Variant& VariableType::getDefaultValue(const util::UniqueId<Type>& id) const {
    // Static, because the method returns a reference that must stay valid when there is no entry.
    static const zeb::core::variant::Variant none;
    const auto found = m_defaultValues.find(id);
    return found != m_defaultValues.end() ? found->second : none;
}

} // namespace orvogen::model
