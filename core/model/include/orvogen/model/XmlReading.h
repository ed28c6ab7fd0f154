#pragma once

// The few DOM reads that the description readers of the core library share.

#include "util/DOMUtil.h"
#include "util/XmlString.h"

#include <string>
#include <vector>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNode.hpp>
#include <xercesc/util/XMLString.hpp>

namespace orvogen::model::xml {

// The qualified name, prefix included, as readers compare it.
inline std::string nameOf(const xercesc::DOMNode* node) {
    return util::toStdString(node->getNodeName());
}

// An absent attribute reads as the empty text. Readers of many elements pass
// the name as a UTF-16 literal (u"md:id"), which spares converting it each time.
inline util::XmlString attribute(const xercesc::DOMElement* element, const XMLCh* name) {
    return util::XmlString(util::DOMUtil::getAttributeValue(element, name));
}

inline util::XmlString attribute(const xercesc::DOMElement* element, const char* name) {
    return attribute(element, util::XmlString(name).utf16());
}

// The same as 8-bit text, for a reader that looks it up by 8-bit text (an id):
// converted from the document's own buffer.
inline std::string attributeText(const xercesc::DOMElement* element, const XMLCh* name) {
    return util::toStdString(util::DOMUtil::getAttributeValue(element, name));
}

// Every child element in document order, the last included; other nodes are skipped.
inline std::vector<const xercesc::DOMElement*> childElements(const xercesc::DOMElement* parent) {
    std::vector<const xercesc::DOMElement*> children;
    for (const xercesc::DOMNode* node = parent->getFirstChild(); node; node = node->getNextSibling()) {
        if (node->getNodeType() == xercesc::DOMNode::ELEMENT_NODE)
            children.push_back(static_cast<const xercesc::DOMElement*>(node));
    }
    return children;
}

// The child elements of that (prefixed) name, in document order.
inline std::vector<const xercesc::DOMElement*> childElements(const xercesc::DOMElement* parent,
                                                             const char* name) {
    const util::XmlString wanted(name);
    std::vector<const xercesc::DOMElement*> named;
    for (const xercesc::DOMElement* element : childElements(parent)) {
        if (xercesc::XMLString::equals(element->getNodeName(), wanted))
            named.push_back(element);
    }
    return named;
}

} // namespace orvogen::model::xml
