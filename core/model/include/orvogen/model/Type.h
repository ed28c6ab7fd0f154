#pragma once

#include <memory>
#include <set>
#include <string>

#include "orvogen/observer/DataRole.h"
#include "orvoutil/gen/Generatable.h"
#include "orvoutil/gen/c/CIncludeContainer.h"
#include "util/Registrable.h"
#include "util/UniqueId.h"
#include "util/XmlString.h"
#include "zeb/core/variant/Variant.h"

namespace orvogen::model {

class Type;
bool isTypeTemplate(const Type* type);

// A data type of the type table: a primitive type, or a type template that
// stands for one of several primitive types. Every object has an id of its
// own, drawn when it is made; ids order types by creation.
class Type : public orvoutil::gen::Generatable,
             public util::observer::Observable<orvogen::observer::DataRole, zeb::core::variant::Variant>,
             public util::Registrable<util::UniqueId<Type>> {
public:
    using SpecializationSet = std::set<util::UniqueId<Type>>;
    using specialization_iterator = SpecializationSet::const_iterator;

    Type(const Type&) = delete;
    Type& operator=(const Type&) = delete;
    ~Type() override;

    virtual std::shared_ptr<Type> clone() = 0;
    // With `self` false a type template answers for its current
    // specialization; with true, and for every other type, the object answers
    // for itself.
    virtual const util::UniqueId<Type>& getId(bool self) const;
    virtual const util::XmlString& getXmlId(bool self) const;
    // The value that `text` denotes in this type; the empty value when the text
    // denotes none.
    virtual zeb::core::variant::Variant createInstance(const util::XmlString& text) const = 0;
    // The value of the type table's default text.
    virtual zeb::core::variant::Variant createInstance() const;
    virtual specialization_iterator getSpecializationsBegin() const = 0;
    virtual specialization_iterator getSpecializationsEnd() const = 0;
    virtual bool hasSpecialization(const util::UniqueId<Type>& id) const = 0;
    virtual util::UniqueId<Type> getCurrentSpecializationId() const = 0;
    // The process-wide table's type of the current specialization; empty when
    // the table does not hold it.
    virtual std::shared_ptr<Type> getCurrentSpecializationType() const;
    // The specializations that this type and `other` can both take.
    virtual SpecializationSet specializationIntersection(const std::shared_ptr<Type>& other) const = 0;

    // The C type that the current tool chain gives this type (a template: its
    // current specialization). Throws orvogen::TypeNotMapped when it gives
    // none, util::Exception when no tool chain is current.
    std::string getCIdentifier() const;
    // The headers that declare that C type, in their order.
    orvoutil::gen::c::CIncludeContainer::order_iterator getTypeIncludesBegin() const;
    orvoutil::gen::c::CIncludeContainer::order_iterator getTypeIncludesEnd() const;

    const util::XmlString& defaultValue() const { return m_defaultValue; }

    // By what the types currently stand for (their ids with `self` false), so
    // a template equals the primitive type it is specialized to.
    bool operator==(const Type& other) const;
    bool operator!=(const Type& other) const { return !(*this == other); }
    bool operator<(const Type& other) const;

protected:
    // The two kinds of type the table holds.
    enum class Kind { Primitive, Template };

    Type(const util::XmlString& xmlId, const util::XmlString& defaultValue, Kind kind);

private:
    friend bool isTypeTemplate(const Type* type);

    util::XmlString m_defaultValue;
    Kind m_kind;
};

} // namespace orvogen::model
