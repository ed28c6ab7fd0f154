#pragma once

#include <memory>

#include "orvogen/model/Type.h"
#include "util/SharedForThisEnabled.h"

namespace orvogen::model {

// A concrete data type of the type table ("types:type"). It never changes
// after construction and is shared, never copied; for the template machinery
// it is its own only specialization.
class PrimitiveType : public Type, public util::SharedForThisEnabled<PrimitiveType> {
public:
    static std::shared_ptr<PrimitiveType> create(const util::XmlString& xmlId, unsigned int width,
                                                 bool isSigned, const util::XmlString& defaultValue);
    ~PrimitiveType() override;

    unsigned int getWidth() const { return m_width; }
    bool isSigned() const { return m_signed; }

    // Hands this type to the generator's visitType; throws
    // orvogen::gen::NoGenericVisitor for a generator that is no GenericVisitor.
    void acceptGenerator(orvoutil::gen::Generator& generator) override;
    // This very object.
    std::shared_ptr<Type> clone() override;
    // Read by the value serializer under this type's name; a text it rejects
    // gives a warning and the empty value.
    zeb::core::variant::Variant createInstance(const util::XmlString& text) const override;
    using Type::createInstance;
    specialization_iterator getSpecializationsBegin() const override { return m_specializations.begin(); }
    specialization_iterator getSpecializationsEnd() const override { return m_specializations.end(); }
    bool hasSpecialization(const util::UniqueId<Type>& id) const override;
    util::UniqueId<Type> getCurrentSpecializationId() const override;
    SpecializationSet specializationIntersection(const std::shared_ptr<Type>& other) const override;

private:
    PrimitiveType(const util::XmlString& xmlId, unsigned int width, bool isSigned,
                  const util::XmlString& defaultValue);

    unsigned int m_width;
    bool m_signed;
    SpecializationSet m_specializations;
};

} // namespace orvogen::model
