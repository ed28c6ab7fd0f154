#pragma once

#include "orvogen/model/ItemTypeInfo.h"
#include "util/XmlString.h"

namespace orvogen::sdf {

// How a connector is shown on its block: the side of the outline (a
// util::Side value), its place among the connectors of that side, whether the
// connector and its value are shown, and its description. Editors observe it.
class ConnectorTypeInfo : public orvogen::model::ItemTypeInfo {
public:
    // The description and the four layout fields, without observers: what a
    // connector keeps of its declaration until it needs a presentation of its
    // own. The connectors of one declaration share its description text.
    struct Layout {
        SharedText description;
        int side = 0;
        unsigned int position = 0;
        bool visible = true;
        bool valueDisplay = true;
    };

    ConnectorTypeInfo() = default;
    explicit ConnectorTypeInfo(const Layout& layout);
    // Copies the description and the four layout fields; observers stay behind.
    ConnectorTypeInfo(const ConnectorTypeInfo& other);
    ConnectorTypeInfo& operator=(const ConnectorTypeInfo&) = delete;
    ~ConnectorTypeInfo() override;

    // Announces DescriptionChanged with the new text as 8-bit text.
    void setDescription(const util::XmlString& description) override;

    int getSide() const { return m_side; }
    // Announces ConnectorSideChanged with the side as int.
    void setSide(int side);
    unsigned int getPosition() const { return m_position; }
    // Announces ConnectorPositionChanged with the position as unsigned.
    void setPosition(unsigned int position);
    bool isVisible() const { return m_visible; }
    // Announces ConnectorHiddenChanged with the visible flag.
    void setVisible(bool visible);
    bool isValueDisplayed() const { return m_valueDisplay; }
    void setValueDisplayed(bool valueDisplay);
    Layout layout() const;

private:
    int m_side = 0;
    // A connector that the block's layout does not place stays first on its side.
    unsigned int m_position = 0;
    bool m_visible = true;
    bool m_valueDisplay = true;
};

} // namespace orvogen::sdf
