#include "orvogen/model/ItemTypeInfo.h"

namespace orvogen::model {

ItemTypeInfo::ItemTypeInfo(const util::XmlString& description) : m_description(description) {}

ItemTypeInfo::~ItemTypeInfo() = default;

const util::XmlString& ItemTypeInfo::description() const {
    return m_description;
}

void ItemTypeInfo::setDescription(const util::XmlString& description) {
    m_description = description;
}

} // namespace orvogen::model
