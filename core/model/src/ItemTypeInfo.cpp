/*
 * Holds a description that may be absent, in which case readers get XmlString::null.
 */
#include "orvogen/model/ItemTypeInfo.h"

namespace orvogen::model {

ItemTypeInfo::ItemTypeInfo(SharedText description) : m_description(std::move(description)) {}

ItemTypeInfo::~ItemTypeInfo() = default;

const util::XmlString& ItemTypeInfo::description() const {
    return m_description ? *m_description : util::XmlString::null;
}

// Puts a new text in place instead of changing the shared one, so other holders keep what they
// had.
void ItemTypeInfo::setDescription(const util::XmlString& description) {
    m_description = std::make_shared<const util::XmlString>(description);
}

} // namespace orvogen::model
