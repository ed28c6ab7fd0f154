#pragma once

#include "orvogen/model/Type.h"
#include "util/SharedForThisEnabled.h"

#include <memory>

namespace orvogen::model {

// A data type that stands for one of a set of primitive types, its current
// specialization, which answers every question about identity, name and values.
// Block types declare templates for connectors that work on several types;
// each actor works on clones of them.
class TypeTemplate final : public Type, public util::SharedForThisEnabled<TypeTemplate> {
public:
    // A template with no specializations, none current and no default.
    static std::shared_ptr<Type> create(const util::XmlString& name);
    ~TypeTemplate() override;

    void addSpecialization(const util::UniqueId<Type>& id);
    // Throws orvogen::InvalidTypeSpecializationException, changing nothing, for
    // an id outside the specialization set. Notifies TypeChanged with the id on
    // every call, also when the id is the current one already.
    void setCurrentSpecializationId(const util::UniqueId<Type>& id);
    const util::UniqueId<Type>& getDefaultSpecializationId() const { return m_defaultSpecialization; }
    void setDefaultSpecializationId(const util::UniqueId<Type>& id) { m_defaultSpecialization = id; }

    // Hands this template to the generator's visitType; throws
    // orvogen::gen::NoGenericVisitor for a generator that is no GenericVisitor.
    void acceptGenerator(orvoutil::gen::Generator& generator) override;
    // A new template (with an id of its own) of the same name, specializations,
    // current and default specialization; observers stay with the original.
    std::shared_ptr<Type> clone() override;
    const util::UniqueId<Type>& getId(bool self) const override;
    const util::XmlString& getXmlId(bool self) const override;
    // The current specialization's value of the text; the empty value while
    // no specialization is chosen.
    zeb::core::variant::Variant createInstance(const util::XmlString& text) const override;
    using Type::createInstance;
    specialization_iterator getSpecializationsBegin() const override { return m_specializations.begin(); }
    specialization_iterator getSpecializationsEnd() const override { return m_specializations.end(); }
    bool hasSpecialization(const util::UniqueId<Type>& id) const override;
    util::UniqueId<Type> getCurrentSpecializationId() const override { return m_currentSpecialization; }
    // Against a template: the common specializations. Against another type:
    // that type's id when this template offers it.
    SpecializationSet specializationIntersection(const std::shared_ptr<Type>& other) const override;

private:
    TypeTemplate(const util::XmlString& name, const util::XmlString& defaultValue);

    SpecializationSet m_specializations;
    util::UniqueId<Type> m_currentSpecialization = util::UniqueId<Type>::nullId;
    util::UniqueId<Type> m_defaultSpecialization = util::UniqueId<Type>::nullId;
};

// The type as a template, or null: what a dynamic_cast answers, told by the
// kind the type was made with. Every variable made asks this of its type, and
// a dynamic_cast searches the class tree, some 500 instructions; a comparison
// of type ids compares their names' text across the libraries.
inline bool isTypeTemplate(const Type* type) {
    return type && type->m_kind == Type::Kind::Template;
}
inline const TypeTemplate* asTypeTemplate(const Type* type) {
    return isTypeTemplate(type) ? static_cast<const TypeTemplate*>(type) : nullptr;
}
inline TypeTemplate* asTypeTemplate(Type* type) {
    return isTypeTemplate(type) ? static_cast<TypeTemplate*>(type) : nullptr;
}
inline std::shared_ptr<TypeTemplate> asTypeTemplate(const std::shared_ptr<Type>& type) {
    return isTypeTemplate(type.get()) ? std::static_pointer_cast<TypeTemplate>(type) : nullptr;
}

} // namespace orvogen::model
