/*
 * Reads display data from an XML element: visibility, name, icons and annotations. The constructor
 * walks the direct children in document order and hands the descriptions to readDescription, which
 * overwrites the fields it finds values for. Within a description the normal icon is read before
 * the schematic one, because the schematic icon falls back to it.
 */
#include "orvogen/model/GuiInfo.h"

#include "orvogen/model/XmlReading.h"
#include "util/DOMUtil.h"

#include <xercesc/dom/DOMNode.hpp>

namespace orvogen::model {

namespace {

// The last child of that name, whatever its prefix; null when there is none.
const xercesc::DOMElement* child(const xercesc::DOMElement* element, const char* localName) {
    return util::DOMUtil::getUniqueChildElementByName(element, localName, false, true);
}

// Cuts at the first colon: "desc:iconOverlay" gives "iconOverlay", and a name without a prefix
// comes back whole.
std::string localName(const xercesc::DOMElement* element) {
    const std::string name = util::toStdString(element->getTagName());
    const std::size_t colon = name.find(':');
    return colon == std::string::npos ? name : name.substr(colon + 1);
}

// The "iconOverlay" children of an icon element; null without any.
std::shared_ptr<GuiInfo::IconSpec> readOverlays(const xercesc::DOMElement* iconElement) {
    std::shared_ptr<GuiInfo::IconSpec> overlays;
    for (const xercesc::DOMNode* node = iconElement->getFirstChild(); node; node = node->getNextSibling()) {
        // Text and comment nodes also appear among the children; the static cast below is valid
        // only for element nodes.
        if (node->getNodeType() != xercesc::DOMNode::ELEMENT_NODE)
            continue;
        const auto* element = static_cast<const xercesc::DOMElement*>(node);
        if (localName(element) != "iconOverlay")
            continue;
        // The list is made at the first overlay, so a null pointer, not an empty list, means that
        // there are none.
        if (!overlays)
            overlays = std::make_shared<GuiInfo::IconSpec>();
        overlays->push_back(std::make_shared<GuiInfo::IconSpecItem>(GuiInfo::IconSpecItem{
            xml::attribute(element, "desc:filename"), xml::attribute(element, "desc:source").toStdString(),
            xml::attribute(element, "desc:dest").toStdString()}));
    }
    return overlays;
}

} // namespace

GuiInfo::GuiInfo(const xercesc::DOMElement* element) {
    // Only the exact value "hidden" changes the flag; otherwise the member keeps its initial
    // value.
    if (xml::attribute(element, "dev:display") == "hidden")
        m_visible = false;
    for (const xercesc::DOMNode* node = element->getFirstChild(); node; node = node->getNextSibling()) {
        // The prefix counts here, unlike in the lookups made through child().
        if (node->getNodeType() == xercesc::DOMNode::ELEMENT_NODE &&
            util::XmlString(node->getNodeName()) == "dev:description")
            readDescription(static_cast<const xercesc::DOMElement*>(node));
    }
    if (const xercesc::DOMElement* annotations =
            util::DOMUtil::getUniqueChildElementByName(element, "dev:annotations", false, false))
        m_annotations = util::KeyValue(annotations);
}

GuiInfo::~GuiInfo() = default;

// A later description replaces what an earlier one set, overlay lists
// included, so that the lists of two descriptions never mix.
void GuiInfo::readDescription(const xercesc::DOMElement* description) {
    // Without a name element, the name from an earlier description stays.
    if (const xercesc::DOMElement* name = child(description, "name"))
        m_name = util::XmlString(name->getTextContent());

    // An iconSpec wins over a plain icon: when both are present, the icon is not read. Since
    // readOverlays returns null for an iconSpec without overlays, such an element also clears a
    // list set earlier.
    if (const xercesc::DOMElement* iconElement = child(description, "iconSpec")) {
        m_iconSpec = readOverlays(iconElement);
        m_iconFile = xml::attribute(iconElement, "desc:baseFilename");
    } else if (const xercesc::DOMElement* icon = child(description, "icon")) {
        m_iconFile = xml::attribute(icon, "dev:filename");
    }

    // A schematicIconSpec settles both schematic fields, so the early return keeps the fallback
    // below from overwriting them.
    if (const xercesc::DOMElement* iconElement = child(description, "schematicIconSpec")) {
        m_schematicIconSpec = readOverlays(iconElement);
        m_schematicIconFile = xml::attribute(iconElement, "desc:baseFilename");
        return;
    }
    // A missing schematicIcon is turned into a default string, so that the single test below
    // decides on the fallback.
    const xercesc::DOMElement* schematic = child(description, "schematicIcon");
    const util::XmlString schematicFile =
        schematic ? xml::attribute(schematic, "dev:filename") : util::XmlString();
    if (!schematicFile.isEmpty()) {
        m_schematicIconFile = schematicFile;
    } else {
        // With a normal icon "a.png" and no schematic file, the schematic icon becomes "a.png"
        // too. The overlay pointer is copied, so both fields then share one list.
        m_schematicIconFile = m_iconFile;
        m_schematicIconSpec = m_iconSpec;
    }
}

} // namespace orvogen::model
