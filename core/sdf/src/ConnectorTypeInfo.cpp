/*
 * Holds how a connector is displayed: description, side, position, visibility and whether its
 * value is shown. The setters of the first four store the new value before they notify, so an
 * observer that reads back finds it. They notify even when the value is unchanged.
 */
#include "orvogen/sdf/ConnectorTypeInfo.h"

namespace orvogen::sdf {

using orvogen::observer::DataRole;
using zeb::core::variant::Variant;

ConnectorTypeInfo::ConnectorTypeInfo(const Layout& layout)
    : ItemTypeInfo(layout.description), m_side(layout.side), m_position(layout.position),
      m_visible(layout.visible), m_valueDisplay(layout.valueDisplay) {}

// Copying goes through the layout, so the base is built afresh from the description and takes over
// nothing else from the other object.
ConnectorTypeInfo::ConnectorTypeInfo(const ConnectorTypeInfo& other) : ConnectorTypeInfo(other.layout()) {}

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
    // The value sent is the visibility, despite the role's name: true means shown.
    notify(DataRole::ConnectorHiddenChanged, this, Variant::fromBool(visible));
}

void ConnectorTypeInfo::setValueDisplayed(bool valueDisplay) {
    m_valueDisplay = valueDisplay;
}

ConnectorTypeInfo::Layout ConnectorTypeInfo::layout() const {
    return Layout{sharedDescription(), m_side, m_position, m_visible, m_valueDisplay};
}

} // namespace orvogen::sdf
