#include "BoundedDOMParser.h"

#include "util/Exception.h"
#include "util/InQuotes.h"
#include "util/XmlString.h"
#include "util/XmlVocabulary.h"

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

// A layout entry that names what it lays out once: its element's local name
// in the model vocabulary, the attribute that names it, what it lays out, and
// whether it is named once within its subprogram's entry rather than once in
// the file.
struct LayoutEntry {
    const XMLCh* element;
    const XMLCh* key;
    const char* what;
    bool withinSubprogram;
};

constexpr LayoutEntry layoutEntries[BoundedDOMParser::layoutEntryKinds] = {
    {u"sfc", u"sfcmodel", "lays out the main program", false},
    {u"sdf", u"sdfmodel", "lays out the subprogram", false},
    {u"unit", u"unit", "places the block", true},
    {u"edge", u"edge", "draws the edge", true},
};

// The value of the attribute of the element's namespace with that local
// name; empty when it has none.
std::basic_string<XMLCh> attributeValue(const xercesc::RefVectorOf<xercesc::XMLAttr>& attributes,
                                        XMLSize_t count, unsigned int urlId, const XMLCh* localName) {
    for (XMLSize_t index = 0; index < count; ++index) {
        const xercesc::XMLAttr& attribute = *attributes.elementAt(index);
        if (attribute.getURIId() == urlId && xercesc::XMLString::equals(attribute.getName(), localName))
            return attribute.getValue();
    }
    return {};
}

} // namespace

BoundedDOMParser::BoundedDOMParser(xercesc::XMLGrammarPool* grammars)
    : XercesDOMParser(nullptr, xercesc::XMLPlatformUtils::fgMemoryManager, grammars) {}

void BoundedDOMParser::startDocument() {
    // A refused parse ends without its elements' ends.
    m_depth = 0;
    m_layoutDepth = notInLayout;
    m_subprogramNames.clear();
    for (auto& named : m_namedEntries)
        named.clear();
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
    refuseRepeatedLayoutEntry(element, urlId, attributes, count);
    ++m_depth;
    // Ends an empty element at once, through endElement.
    XercesDOMParser::startElement(element, urlId, prefix, attributes, count, isEmpty, isRoot);
}

void BoundedDOMParser::endElement(const xercesc::XMLElementDecl& element, unsigned int urlId, bool isRoot,
                                  const XMLCh* prefix) {
    --m_depth;
    if (m_depth == m_layoutDepth)
        m_layoutDepth = notInLayout;
    XercesDOMParser::endElement(element, urlId, isRoot, prefix);
}

void BoundedDOMParser::refuseRepeatedLayoutEntry(const xercesc::XMLElementDecl& element, unsigned int urlId,
                                                  const xercesc::RefVectorOf<xercesc::XMLAttr>& attributes,
                                                  XMLSize_t count) {
    const XMLCh* name = element.getBaseName();
    static const XmlString model(vocabularyNamespace("model"));
    if (m_layoutDepth == notInLayout) {
        if (!xercesc::XMLString::equals(getScanner()->getURIText(urlId), model))
            return;
        if (xercesc::XMLString::equals(name, u"layout"))
            m_layoutDepth = m_depth;
        else if (xercesc::XMLString::equals(name, u"sdf"))
            m_subprogramNames[attributeValue(attributes, count, urlId, u"id")] =
                attributeValue(attributes, count, urlId, u"name");
        return;
    }
    std::size_t kind = 0;
    while (kind < layoutEntryKinds && !xercesc::XMLString::equals(name, layoutEntries[kind].element))
        ++kind;
    if (kind == layoutEntryKinds || !xercesc::XMLString::equals(getScanner()->getURIText(urlId), model))
        return;
    const LayoutEntry& entry = layoutEntries[kind];
    // A subprogram's entry starts afresh for the blocks and edges in it.
    if (xercesc::XMLString::equals(entry.key, u"sdfmodel")) {
        for (std::size_t other = 0; other < layoutEntryKinds; ++other) {
            if (layoutEntries[other].withinSubprogram)
                m_namedEntries[other].clear();
        }
    }
    // An entry that names nothing lays out nothing, and the readers leave it
    // out: it repeats no other.
    const std::basic_string<XMLCh> key = attributeValue(attributes, count, urlId, entry.key);
    if (key.empty() || m_namedEntries[kind].insert(key).second)
        return;
    // A subprogram is known to a person by its name.
    const auto named = m_subprogramNames.find(key);
    const bool hasName = &entry == &layoutEntries[1] && named != m_subprogramNames.end() && !named->second.empty();
    refuse("the layout is damaged: it " + std::string(entry.what) + " " +
           inQuotes(toStdString((hasName ? named->second : key).c_str())) + " twice");
}

void BoundedDOMParser::refuse(const std::string& why) const {
    const xercesc::Locator* where = getScanner()->getLocator();
    throw Exception("Line " + std::to_string(where->getLineNumber()) + ", column " +
                    std::to_string(where->getColumnNumber()) + ": " + why + ".");
}

} // namespace util
