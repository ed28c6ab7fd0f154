#pragma once

#include <cstddef>
#include <string>
#include <xercesc/parsers/XercesDOMParser.hpp>

namespace util {

// The DOM parser, refusing while it reads what no file of ours holds and what
// would cost minutes or the whole stack: a document type declaration (its
// entities can expand without end), elements nested deeper than the recursive
// readers can follow, and an element with more attributes, or more attribute
// text, than any real file. A refusal stops the parse with a util::Exception
// that says why and where, before the rest of the tree is built.
class BoundedDOMParser : public xercesc::XercesDOMParser {
public:
    // Real files nest about ten levels; the readers follow a thousand safely.
    static constexpr std::size_t maximumDepth = 256;
    // Real elements have about a dozen, namespace declarations included.
    static constexpr std::size_t maximumAttributes = 256;
    // Characters of all attribute values of one element together.
    static constexpr std::size_t maximumAttributeText = std::size_t{1} << 20;

    // The grammars stay the caller's.
    explicit BoundedDOMParser(xercesc::XMLGrammarPool* grammars);

    void startDocument() override;
    void doctypeDecl(const xercesc::DTDElementDecl& root, const XMLCh* publicId, const XMLCh* systemId,
                     bool hasIntSubset, bool hasExtSubset) override;
    void startElement(const xercesc::XMLElementDecl& element, unsigned int urlId, const XMLCh* prefix,
                      const xercesc::RefVectorOf<xercesc::XMLAttr>& attributes, XMLSize_t count, bool isEmpty,
                      bool isRoot) override;
    void endElement(const xercesc::XMLElementDecl& element, unsigned int urlId, bool isRoot,
                    const XMLCh* prefix) override;

private:
    [[noreturn]] void refuse(const std::string& why) const;

    // Elements open around the one being read.
    std::size_t m_depth = 0;
};

} // namespace util
