/*
 * Implements the common part of all data types: an id, an XML name, a default value kept as text,
 * and a kind. Comparison goes through getId(false), so a template with a chosen specialization
 * equals that specialization.
 */
#include "orvogen/model/Type.h"

#include "orvogen/model/TypeRegistry.h"

namespace orvogen::model {

Type::Type(const util::XmlString& xmlId, const util::XmlString& defaultValue, Kind kind)
    : util::Registrable<util::UniqueId<Type>>(xmlId), m_defaultValue(defaultValue), m_kind(kind) {}

Type::~Type() = default;

// The flag has no effect here; TypeTemplate overrides this and uses it.
const util::UniqueId<Type>& Type::getId(bool) const {
    return Registrable::getId();
}

const util::XmlString& Type::getXmlId(bool) const {
    return Registrable::getXmlId();
}

zeb::core::variant::Variant Type::createInstance() const {
    return createInstance(m_defaultValue);
}

std::shared_ptr<Type> Type::getCurrentSpecializationType() const {
    return TypeRegistry::singleton().getType(getCurrentSpecializationId());
}

bool Type::operator==(const Type& other) const {
    return getId(false) == other.getId(false);
}

bool Type::operator<(const Type& other) const {
    return getId(false) < other.getId(false);
}

} // namespace orvogen::model
