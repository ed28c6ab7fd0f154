#pragma once

#include "orvogen/observer/DataRole.h"
#include "util/XmlString.h"

#include <memory>

namespace orvogen::model {

// The description text of a variable type or a connector type. Observable so
// that kinds which announce their changes can do so; the base announces none.
class ItemTypeInfo
    : public util::observer::Observable<orvogen::observer::DataRole, zeb::core::variant::Variant> {
public:
    // A description text that is replaced, never changed, so that the copies
    // of a declaration's presentation share it.
    using SharedText = std::shared_ptr<const util::XmlString>;

    ItemTypeInfo() = default;
    explicit ItemTypeInfo(SharedText description);
    ~ItemTypeInfo() override;

    // The null string while there is no description.
    virtual const util::XmlString& description() const;
    virtual void setDescription(const util::XmlString& description);
    // The description as it is now, for a copy to share; null for none.
    const SharedText& sharedDescription() const { return m_description; }

private:
    SharedText m_description;
};

} // namespace orvogen::model
