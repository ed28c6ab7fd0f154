#pragma once

#include "orvogen/observer/DataRole.h"
#include "util/XmlString.h"

namespace orvogen::model {

// The description text of a variable type or a connector type. Observable so
// that kinds which announce their changes can do so; the base announces none.
class ItemTypeInfo
    : public util::observer::Observable<orvogen::observer::DataRole, zeb::core::variant::Variant> {
public:
    ItemTypeInfo() = default;
    explicit ItemTypeInfo(const util::XmlString& description);
    ~ItemTypeInfo() override;

    virtual const util::XmlString& description() const;
    virtual void setDescription(const util::XmlString& description);

private:
    util::XmlString m_description;
};

} // namespace orvogen::model
