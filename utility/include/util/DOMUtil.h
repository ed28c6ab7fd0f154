#pragma once

#include <string>
#include <xercesc/dom/DOMElement.hpp>

namespace util {

// Typed readers of attributes, element texts and child elements. Names are
// qualified names, compared exactly. Missing data raises the fetching
// exceptions; callers that treat an attribute as optional catch
// ErrorFetchingAttributeException and use their default.
class DOMUtil {
public:
    DOMUtil() = delete;

    // Numbers are read as strtol / strtoul read them (leading blanks, an
    // optional sign, digits up to the first other character; no digits give 0).
    // A missing attribute and an empty one are the same. A signed number out of
    // range saturates; an unsigned one that an unsigned int cannot hold
    // (negative, or above 4294967295) throws util::Exception naming the
    // attribute or element.
    static int getIntAttribute(const xercesc::DOMElement* element, const std::string& name);
    static unsigned int getUnsignedIntAttribute(const xercesc::DOMElement* element, const std::string& name);
    // 0 when the text does not begin with a decimal number.
    static unsigned long long getUnsignedLongLongAttribute(const xercesc::DOMElement* element,
                                                           const std::string& name);
    // True only for exactly "true".
    static bool getBooleanAttribute(const xercesc::DOMElement* element, const std::string& name);
    // The value as DOMElement::getAttribute gives it, the empty text for an
    // absent attribute; lives as long as the document. A value of one text
    // node is read from that node, which spares the cast Xerces makes for
    // every value it assembles: readers of large projects ask for millions.
    static const XMLCh* getAttributeValue(const xercesc::DOMElement* element, const XMLCh* name);

    // The character data of the element's first child, unchanged; the empty text
    // for an element without children. Lives as long as the document.
    static const XMLCh* getTextElementContent(const xercesc::DOMElement* element);
    static int getIntElementContent(const xercesc::DOMElement* element);
    static unsigned int getUnsignedIntElementContent(const xercesc::DOMElement* element);
    static bool getBooleanElementContent(const xercesc::DOMElement* element);

    // The last child element of that name, or null when there is none and it is
    // not required. With `localNameOnly`, the part of a child's name after its
    // first colon is compared.
    static xercesc::DOMElement* getUniqueChildElementByName(const xercesc::DOMElement* element,
                                                            const std::string& name, bool required,
                                                            bool localNameOnly);
    static bool hasChildElementByName(const xercesc::DOMElement* element, const std::string& name,
                                      bool localNameOnly);
};

} // namespace util
