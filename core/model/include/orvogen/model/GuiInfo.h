#pragma once

#include "util/KeyValue.h"
#include "util/XmlString.h"

#include <memory>
#include <string>
#include <vector>
#include <xercesc/dom/DOMElement.hpp>

namespace orvogen::model {

// What the editors show for a type of item: a display name, an icon and a
// schematic icon (each a base picture with optional overlays), whether the
// item is offered at all, and free annotations. Read from a "dev:guiinfo"
// element; the owners reach the fields directly.
class GuiInfo {
public:
    // One overlay picture, with the texts the editors compose it by.
    struct IconSpecItem {
        util::XmlString m_file;
        std::string m_source;
        std::string m_destination;
    };
    using IconSpec = std::vector<std::shared_ptr<IconSpecItem>>;

    GuiInfo() = default;
    // Missing elements and attributes leave the defaults.
    explicit GuiInfo(const xercesc::DOMElement* element);
    // Copies share the overlay lists.
    GuiInfo(const GuiInfo&) = default;
    GuiInfo& operator=(const GuiInfo&) = default;
    virtual ~GuiInfo();

    util::XmlString m_name;
    util::XmlString m_detailedDescription;
    util::XmlString m_iconFile;
    // Null when the description gives no overlays.
    std::shared_ptr<IconSpec> m_iconSpec;
    util::XmlString m_schematicIconFile;
    // May be the very list of the icon's overlays.
    std::shared_ptr<IconSpec> m_schematicIconSpec;
    util::KeyValue m_annotations;
    bool m_visible = true;

private:
    void readDescription(const xercesc::DOMElement* description);
};

} // namespace orvogen::model
