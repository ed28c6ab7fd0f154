/*
 * Reads attributes, element text and child elements of a Xerces DOM tree as C++ values. The typed
 * attribute getters fetch their text through attributeText() and the typed content getters through
 * contentText(), then convert it; int and unsigned int share toInt() and toUnsigned(). The
 * searches for children compare names in matches(), with or without the prefix. Missing data
 * mostly ends in an exception that names what was sought. Pointers to nodes and their text point
 * into the tree, which keeps owning them.
 */
#include "util/DOMUtil.h"

#include "util/Exception.h"
#include "util/XmlString.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>
#include <sstream>
#include <xercesc/dom/DOMAttr.hpp>
#include <xercesc/dom/DOMCharacterData.hpp>
#include <xercesc/dom/DOMNamedNodeMap.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/util/XMLUni.hpp>

namespace util {

namespace {

std::string tagName(const xercesc::DOMElement* element) {
    return toStdString(element->getTagName());
}

// An attribute's value is its children: text, and entity references where
// the parser keeps them.
const XMLCh* valueOf(const xercesc::DOMAttr& attribute) {
    const xercesc::DOMNode* text = attribute.getFirstChild();
    // A single text child already holds the whole value, so its string is returned as it is. No
    // child, several children or an entity reference are left to getValue(), which puts the value
    // together.
    if (text && !text->getNextSibling() && text->getNodeType() == xercesc::DOMNode::TEXT_NODE)
        return text->getNodeValue();
    return attribute.getValue();
}

// The attribute of that qualified name, null for none. An element has a
// few attributes, whose names are compared as they stand, where a look-up
// by Xerces would take the name converted, an allocation.
const xercesc::DOMAttr* attributeNamed(const xercesc::DOMElement& element, const std::string& name) {
    const xercesc::DOMNamedNodeMap* attributes = element.getAttributes();
    const XMLSize_t count = attributes ? attributes->getLength() : 0;
    for (XMLSize_t at = 0; at < count; ++at) {
        const xercesc::DOMNode* attribute = attributes->item(at);
        if (sameText(attribute->getNodeName(), name))
            return static_cast<const xercesc::DOMAttr*>(attribute);
    }
    return nullptr;
}

std::string attributeText(const xercesc::DOMElement* element, const std::string& name) {
    if (!element)
        throw ErrorFetchingAttributeException(name);
    const xercesc::DOMAttr* attribute = attributeNamed(*element, name);
    const XMLCh* value = attribute ? valueOf(*attribute) : nullptr;
    // An attribute that is present but empty is treated like a missing one, so the typed getters
    // never convert an empty text.
    if (!value || *value == 0)
        throw ErrorFetchingAttributeException(name);
    return toStdString(value);
}

// Unlike an empty attribute, an element without children is no error: it gives an empty string,
// which the number getters read as 0 and the boolean getter as false.
std::string contentText(const xercesc::DOMElement* element) {
    if (!element)
        throw ErrorFetchingElementContentsException();
    return toStdString(DOMUtil::getTextElementContent(element));
}

// Signed numbers read as strtol reads them where long has 32 bits, as in the
// files' home platform: out-of-range values saturate.
int toInt(const std::string& text) {
    // Text that does not start with a number gives 0, and whatever follows the digits is ignored:
    // "12ab" reads as 12. Where long has 64 bits, "3000000000" is read in full and the clamp below
    // cuts it to 2147483647; where it has 32 bits, strtol saturates by itself.
    const long value = std::strtol(text.c_str(), nullptr, 10);
    return static_cast<int>(
        std::clamp<long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Unsigned numbers read as strtoul reads them, but one that an unsigned int
// cannot hold, negative or too large, is none: cut to the largest value or
// wrapped round it would stand for another number than the file holds.
std::optional<unsigned int> toUnsigned(const std::string& text) {
    const unsigned long value = std::strtoul(text.c_str(), nullptr, 10);
    // These are the characters strtoul skips in the C locale, so the one found here is the one it
    // takes for a sign.
    const std::size_t first = text.find_first_not_of(" \t\n\v\f\r");
    // strtoul accepts a minus sign and wraps the result round. With a 64-bit long,
    // "-18446744073709551615" comes back as 1, which is in range, so only the sign shows that it
    // must be refused. "-0" is still 0 and is accepted.
    const bool negative = first != std::string::npos && text[first] == '-' && value != 0;
    if (negative || value > std::numeric_limits<unsigned int>::max())
        return std::nullopt;
    return static_cast<unsigned int>(value);
}

// `source` names where the text stands.
[[noreturn]] void refuseUnsigned(const std::string& source, const std::string& text) {
    throw Exception(source + " holds \"" + text + "\", which is outside the range 0 to " +
                    std::to_string(std::numeric_limits<unsigned int>::max()) + ".");
}

// The part of a qualified name after its first colon.
const XMLCh* localPart(const XMLCh* name) {
    // indexOf gives -1 when there is no colon, and the name is then returned whole: "cfg:variable"
    // gives "variable", "variable" stays. The result points into the given name.
    const int colon = xercesc::XMLString::indexOf(name, u':');
    return colon < 0 ? name : name + colon + 1;
}

// Refusing all but element nodes first is what makes the callers' static_cast to DOMElement valid.
bool matches(const xercesc::DOMNode* node, const std::string& name, bool localNameOnly) {
    if (node->getNodeType() != xercesc::DOMNode::ELEMENT_NODE)
        return false;
    const XMLCh* nodeName = node->getNodeName();
    return sameText(localNameOnly ? localPart(nodeName) : nodeName, name);
}

} // namespace

int DOMUtil::getIntAttribute(const xercesc::DOMElement* element, const std::string& name) {
    return toInt(attributeText(element, name));
}

unsigned int DOMUtil::getUnsignedIntAttribute(const xercesc::DOMElement* element, const std::string& name) {
    const std::string text = attributeText(element, name);
    if (const std::optional<unsigned int> value = toUnsigned(text))
        return *value;
    // Reached only when the number is out of range. It does not return, so no value has to follow.
    refuseUnsigned("Attribute " + name + " of " + tagName(element), text);
}

unsigned long long DOMUtil::getUnsignedLongLongAttribute(const xercesc::DOMElement* element,
                                                         const std::string& name) {
    // Goes through a stream and not through toUnsigned(), so nothing is thrown for the number
    // itself: text without a number gives 0, and one too large gives the largest value of the
    // type.
    std::istringstream stream(attributeText(element, name));
    unsigned long long value = 0;
    stream >> value;
    return value;
}

bool DOMUtil::getBooleanAttribute(const xercesc::DOMElement* element, const std::string& name) {
    // Only the exact text "true" counts; every other text, such as "1", reads as false.
    return attributeText(element, name) == "true";
}

// Unlike the typed getters, this one does not throw for a missing attribute but returns an empty
// string, so a caller cannot tell missing from empty. The element is not checked and must not be
// null.
const XMLCh* DOMUtil::getAttributeValue(const xercesc::DOMElement* element, const XMLCh* name) {
    const xercesc::DOMAttr* attribute = element->getAttributeNode(name);
    return attribute ? valueOf(*attribute) : xercesc::XMLUni::fgZeroLenString;
}

// Looks at the first child only and returns its data without a copy, so the pointer must not be
// used after the tree is gone.
const XMLCh* DOMUtil::getTextElementContent(const xercesc::DOMElement* element) {
    if (!element)
        throw ErrorFetchingElementContentsException();
    const xercesc::DOMNode* first = element->getFirstChild();
    if (!first)
        return u"";
    const auto* text = dynamic_cast<const xercesc::DOMCharacterData*>(first);
    // The first child is no character data, for instance a nested element; the exception names the
    // element that was asked.
    if (!text)
        throw ErrorFetchingElementContentsException(toStdString(element->getTagName()));
    return text->getData();
}

int DOMUtil::getIntElementContent(const xercesc::DOMElement* element) {
    return toInt(contentText(element));
}

unsigned int DOMUtil::getUnsignedIntElementContent(const xercesc::DOMElement* element) {
    const std::string text = contentText(element);
    if (const std::optional<unsigned int> value = toUnsigned(text))
        return *value;
    refuseUnsigned("Element " + tagName(element), text);
}

bool DOMUtil::getBooleanElementContent(const xercesc::DOMElement* element) {
    return contentText(element) == "true";
}

// The loop does not stop at a match, so of several children with the name the last is returned.
// Null comes back only when the child is not required; a null parent throws in either case.
xercesc::DOMElement* DOMUtil::getUniqueChildElementByName(const xercesc::DOMElement* element,
                                                          const std::string& name, bool required,
                                                          bool localNameOnly) {
    if (!element)
        throw ErrorFetchingChildElementException(name);
    xercesc::DOMElement* found = nullptr;
    for (xercesc::DOMNode* child = element->getFirstChild(); child; child = child->getNextSibling()) {
        if (matches(child, name, localNameOnly))
            found = static_cast<xercesc::DOMElement*>(child);
    }
    if (!found && required)
        throw ErrorFetchingChildElementException(name);
    return found;
}

// Stops at the first match. A null element throws and does not count as "no such child".
bool DOMUtil::hasChildElementByName(const xercesc::DOMElement* element, const std::string& name,
                                    bool localNameOnly) {
    if (!element)
        throw ErrorFetchingChildElementException(name);
    for (const xercesc::DOMNode* child = element->getFirstChild(); child; child = child->getNextSibling()) {
        if (matches(child, name, localNameOnly))
            return true;
    }
    return false;
}

} // namespace util
