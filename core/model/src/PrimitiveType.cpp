/*
 * Implements a type that is its own sole specialization, so the specialization queries are
 * answered from its own id. Values are made from text by the serializer, which is given the type's
 * XML id as the type name. Generators reach the type through a checked downcast to GenericVisitor.
 */
#include "orvogen/model/PrimitiveType.h"

#include "orvogen/Exceptions.h"
#include "orvogen/gen/GenericVisitor.h"
#include "orvoutil/Log.h"
#include "zeb/core/variant/Serializer.h"

namespace orvogen::model {

// The base class is built before the members, so getId can already be used to fill the
// specialization set.
PrimitiveType::PrimitiveType(const util::XmlString& xmlId, unsigned int width, bool isSigned,
                             const util::XmlString& defaultValue)
    : Type(xmlId, defaultValue, Kind::Primitive), m_width(width),
      m_signed(isSigned), m_specializations{getId(false)} {}

PrimitiveType::~PrimitiveType() = default;

std::shared_ptr<PrimitiveType> PrimitiveType::create(const util::XmlString& xmlId, unsigned int width,
                                                     bool isSigned, const util::XmlString& defaultValue) {
    return std::shared_ptr<PrimitiveType>(new PrimitiveType(xmlId, width, isSigned, defaultValue));
}

// The generator has to be a GenericVisitor as well; any other kind ends in NoGenericVisitor.
void PrimitiveType::acceptGenerator(orvoutil::gen::Generator& generator) {
    auto* visitor = dynamic_cast<gen::GenericVisitor*>(&generator);
    if (!visitor)
        throw gen::NoGenericVisitor();
    visitor->visitType(getPtr());
}

// A clone is the same object, so changes made through it are seen by all holders.
std::shared_ptr<Type> PrimitiveType::clone() {
    return getPtr();
}

// Text that cannot be converted raises no exception: a warning is logged and an empty Variant
// comes back, so callers have to expect one. The XML id must be a type name the serializer knows.
zeb::core::variant::Variant PrimitiveType::createInstance(const util::XmlString& text) const {
    const std::string narrowText = text.toStdString();
    const std::string typeName = getXmlId(false).toStdString();
    bool ok = false;
    zeb::core::variant::Variant value =
        zeb::core::variant::Serializer::singleton().load(narrowText, typeName, &ok);
    if (ok)
        return value;
    orvoutil::Log::singleton() << orvoutil::Log::Warning << "Unable to convert value \"" << narrowText
                               << "\" to type \"" << typeName << "\"!" << '\n';
    return zeb::core::variant::Variant();
}

bool PrimitiveType::hasSpecialization(const util::UniqueId<Type>& id) const {
    return id == getId(false);
}

util::UniqueId<Type> PrimitiveType::getCurrentSpecializationId() const {
    return getId(false);
}

// With a single id on this side, the result is the whole set or an empty one. If this is int16 and
// the other offers int16 and int32, the result is int16 alone. The other type must not be null.
Type::SpecializationSet PrimitiveType::specializationIntersection(const std::shared_ptr<Type>& other) const {
    if (other->hasSpecialization(getId(false)))
        return m_specializations;
    return SpecializationSet();
}

} // namespace orvogen::model
