/*
 * Fills a configuration from the cfg:variable elements directly below an XML element, with each
 * one's default as its value.
 */
#include "util/Config.h"

#include "util/XmlString.h"

#include <xercesc/util/XMLString.hpp>

namespace util {

Config::Config(const xercesc::DOMElement* element) {
    for (const xercesc::DOMNode* node = element->getFirstChild(); node; node = node->getNextSibling()) {
        // The prefix is compared as written, so the same namespace under another prefix does not
        // match.
        if (node->getNodeType() != xercesc::DOMNode::ELEMENT_NODE ||
            !xercesc::XMLString::equals(node->getNodeName(), u"cfg:variable"))
            continue;
        const auto* variable = static_cast<const xercesc::DOMElement*>(node);
        const std::string name = toStdString(variable->getAttribute(u"cfg:name"));
        setValue(name, toStdString(variable->getAttribute(u"cfg:default")));
        getChildren(name).clear();
    }
}

} // namespace util
