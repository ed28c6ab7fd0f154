#include "orvogen/sdf/ConnectorTypeInfo.h"

namespace orvogen::sdf {

using orvogen::observer::DataRole;
using zeb::core::variant::Variant;

ConnectorTypeInfo::ConnectorTypeInfo(const ConnectorTypeInfo& other)
    : ItemTypeInfo(other.description()), m_side(other.m_side), m_position(other.m_position),
      m_visible(other.m_visible), m_valueDisplay(other.m_valueDisplay) {}

ConnectorTypeInfo::~ConnectorTypeInfo() = default;

void ConnectorTypeInfo::setDescription(const util::XmlString& description) {
    ItemTypeInfo::setDescription(description);
    notify(DataRole::DescriptionChanged, this, Variant::fromStdString(description.toStdString()));
}

void ConnectorTypeInfo::setSide(int side) {
    m_side = side;
    notify(DataRole::ConnectorSideChanged, this, Variant::fromInt(side));
}

void ConnectorTypeInfo::setPosition(unsigned int position) {
    m_position = position;
    notify(DataRole::ConnectorPositionChanged, this, Variant::fromUInt(position));
}

void ConnectorTypeInfo::setVisible(bool visible) {
    m_visible = visible;
    notify(DataRole::ConnectorHiddenChanged, this, Variant::fromBool(visible));
}

void ConnectorTypeInfo::setValueDisplayed(bool valueDisplay) {
    m_valueDisplay = valueDisplay;
}

} // namespace orvogen::sdf
