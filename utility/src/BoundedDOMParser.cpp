#include "BoundedDOMParser.h"

#include "util/Exception.h"
#include "util/XmlString.h"

#include <xercesc/framework/XMLAttr.hpp>
#include <xercesc/internal/XMLScanner.hpp>
#include <xercesc/sax/Locator.hpp>
#include <xercesc/util/PlatformUtils.hpp>

namespace util {

namespace {

std::string qualifiedName(const XMLCh* prefix, const xercesc::XMLElementDecl& element) {
    const std::string name = toStdString(element.getBaseName());
    return prefix && *prefix ? toStdString(prefix) + ":" + name : name;
}

} // namespace

BoundedDOMParser::BoundedDOMParser(xercesc::XMLGrammarPool* grammars)
    : XercesDOMParser(nullptr, xercesc::XMLPlatformUtils::fgMemoryManager, grammars) {}

void BoundedDOMParser::startDocument() {
    // A refused parse ends without its elements' ends.
    m_depth = 0;
    XercesDOMParser::startDocument();
}

void BoundedDOMParser::doctypeDecl(const xercesc::DTDElementDecl&, const XMLCh*, const XMLCh*, bool, bool) {
    refuse("a document type declaration (<!DOCTYPE ...>) is not allowed");
}

void BoundedDOMParser::startElement(const xercesc::XMLElementDecl& element, unsigned int urlId,
                                    const XMLCh* prefix,
                                    const xercesc::RefVectorOf<xercesc::XMLAttr>& attributes, XMLSize_t count,
                                    bool isEmpty, bool isRoot) {
    if (m_depth == maximumDepth)
        refuse("elements nested deeper than " + std::to_string(maximumDepth) + " levels are not allowed");
    if (count > maximumAttributes)
        refuse("element \"" + qualifiedName(prefix, element) + "\" has more than " +
               std::to_string(maximumAttributes) + " attributes, which is not allowed");
    std::size_t text = 0;
    for (XMLSize_t index = 0; index < count; ++index)
        text += xercesc::XMLString::stringLen(attributes.elementAt(index)->getValue());
    if (text > maximumAttributeText)
        refuse("the attributes of element \"" + qualifiedName(prefix, element) + "\" hold more than " +
               std::to_string(maximumAttributeText) + " characters, which is not allowed");
    ++m_depth;
    // Ends an empty element at once, through endElement.
    XercesDOMParser::startElement(element, urlId, prefix, attributes, count, isEmpty, isRoot);
}

void BoundedDOMParser::endElement(const xercesc::XMLElementDecl& element, unsigned int urlId, bool isRoot,
                                  const XMLCh* prefix) {
    --m_depth;
    XercesDOMParser::endElement(element, urlId, isRoot, prefix);
}

void BoundedDOMParser::refuse(const std::string& why) const {
    const xercesc::Locator* where = getScanner()->getLocator();
    throw Exception("Line " + std::to_string(where->getLineNumber()) + ", column " +
                    std::to_string(where->getColumnNumber()) + ": " + why + ".");
}

} // namespace util
