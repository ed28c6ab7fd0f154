/*
 * Implements a type that stands for one of several allowed types, its specializations. Types are
 * first added with addSpecialization, then one of them is chosen with setCurrentSpecializationId,
 * which tells the observers. From then on the id, the name and new values come from the chosen
 * type, unless the caller asks for the template itself by passing true.
 */
#include "orvogen/model/TypeTemplate.h"

#include "orvogen/Exceptions.h"
#include "orvogen/gen/GenericVisitor.h"
#include "orvogen/model/TypeRegistry.h"

#include <algorithm>
#include <iterator>

namespace orvogen::model {

TypeTemplate::TypeTemplate(const util::XmlString& name, const util::XmlString& defaultValue)
    : Type(name, defaultValue, Kind::Template) {}

TypeTemplate::~TypeTemplate() = default;

std::shared_ptr<Type> TypeTemplate::create(const util::XmlString& name) {
    return std::shared_ptr<TypeTemplate>(new TypeTemplate(name, util::XmlString("")));
}

void TypeTemplate::addSpecialization(const util::UniqueId<Type>& id) {
    m_specializations.insert(id);
}

// Only an id already in the set is accepted; any other throws and leaves the choice unchanged.
// Observers are told after the assignment, so they already see the new type when they query the
// template. Choosing the current id again notifies them once more.
void TypeTemplate::setCurrentSpecializationId(const util::UniqueId<Type>& id) {
    if (!hasSpecialization(id))
        throw InvalidTypeSpecializationException(*this, id);
    m_currentSpecialization = id;
    notify(observer::TypeChanged, this, zeb::core::variant::Variant(id));
}

void TypeTemplate::acceptGenerator(orvoutil::gen::Generator& generator) {
    auto* visitor = dynamic_cast<gen::GenericVisitor*>(&generator);
    if (!visitor)
        throw gen::NoGenericVisitor();
    visitor->visitType(getPtr());
}

// The copy has its own set and its own choice, so a later selection in one does not change the
// other.
std::shared_ptr<Type> TypeTemplate::clone() {
    std::shared_ptr<TypeTemplate> copy(new TypeTemplate(getXmlId(true), defaultValue()));
    copy->m_specializations = m_specializations;
    copy->m_currentSpecialization = m_currentSpecialization;
    copy->m_defaultSpecialization = m_defaultSpecialization;
    return copy;
}

// With A chosen, getId(false) gives the id of A and getId(true) that of the template. Before any
// choice both give the template's id.
const util::UniqueId<Type>& TypeTemplate::getId(bool self) const {
    if (!self && m_currentSpecialization.isValid())
        return m_currentSpecialization;
    return Type::getId(true);
}

const util::XmlString& TypeTemplate::getXmlId(bool self) const {
    if (!self && m_currentSpecialization.isValid()) {
        // The table holds the type, so its name outlives this call.
        if (const std::shared_ptr<Type> current = getCurrentSpecializationType())
            return current->getXmlId(false);
    }
    // Also reached when the chosen id is valid but the registry does not know the type.
    return Type::getXmlId(true);
}

zeb::core::variant::Variant TypeTemplate::createInstance(const util::XmlString& text) const {
    const std::shared_ptr<Type> current = getCurrentSpecializationType();
    // If the registry has no current type, the result is an empty variant, not an error.
    return current ? current->createInstance(text) : zeb::core::variant::Variant();
}

bool TypeTemplate::hasSpecialization(const util::UniqueId<Type>& id) const {
    return m_specializations.find(id) != m_specializations.end();
}

// Returns the types both sides can stand for: {A, B, C} and {B, C, D} give {B, C}. A plain type
// counts as a set of one. The argument must not be null, since the second branch dereferences it.
Type::SpecializationSet TypeTemplate::specializationIntersection(const std::shared_ptr<Type>& other) const {
    SpecializationSet common;
    if (const auto* otherTemplate = asTypeTemplate(other.get())) {
        // set_intersection needs both ranges sorted in the same order, which iterating the two
        // sets provides.
        std::set_intersection(m_specializations.begin(), m_specializations.end(),
                              otherTemplate->m_specializations.begin(),
                              otherTemplate->m_specializations.end(), std::inserter(common, common.end()));
    } else if (hasSpecialization(other->getId(false))) {
        common.insert(other->getId(false));
    }
    return common;
}

} // namespace orvogen::model
