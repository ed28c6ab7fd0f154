#pragma once

// The few DOM reads that the description readers of the core library share.

#include "util/XmlString.h"

#include <string>
#include <vector>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNode.hpp>

namespace orvogen::model::xml {

// The qualified name, prefix included, as readers compare it.
inline std::string nameOf(const xercesc::DOMNode* node) {
    return util::XmlString(node->getNodeName()).toStdString();
}

// An absent attribute reads as the empty text.
inline util::XmlString attribute(const xercesc::DOMElement* element, const char* name) {
    return util::XmlString(element->getAttribute(util::XmlString(name)));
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
    std::vector<const xercesc::DOMElement*> named;
    for (const xercesc::DOMElement* element : childElements(parent)) {
        if (nameOf(element) == name)
            named.push_back(element);
    }
    return named;
}

inline std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

} // namespace orvogen::model::xml
