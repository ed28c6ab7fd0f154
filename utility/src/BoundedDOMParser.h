#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <xercesc/parsers/XercesDOMParser.hpp>

namespace util {

// The DOM parser, refusing while it reads what no file of ours holds and what
// would cost minutes or the whole stack: a document type declaration (its
// entities can expand without end), elements nested deeper than the recursive
// readers can follow, and an element with more attributes, or more attribute
// text, than any real file. A refusal stops the parse with a util::Exception
// that says why and where, before the rest of the tree is built.
//
// A project's layout names each program once, and each block and edge once
// within its subprogram's entry: a repeated entry is refused as it is met, so
// that a file of a million copies of one entry costs no more than reading up
// to the second one.
class BoundedDOMParser : public xercesc::XercesDOMParser {
public:
    // Real files nest about ten levels; the readers follow a thousand safely.
    static constexpr std::size_t maximumDepth = 256;
    // Real elements have about a dozen, namespace declarations included.
    static constexpr std::size_t maximumAttributes = 256;
    // Characters of all attribute values of one element together.
    static constexpr std::size_t maximumAttributeText = std::size_t{1} << 20;
    // Layout entries named once: programs, blocks and edges.
    static constexpr std::size_t layoutEntryKinds = 4;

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
    void refuseRepeatedLayoutEntry(const xercesc::XMLElementDecl& element, unsigned int urlId,
                                   const xercesc::RefVectorOf<xercesc::XMLAttr>& attributes, XMLSize_t count);

    // Elements open around the one being read.
    std::size_t m_depth = 0;
    // The depth of the layout part's element while it is read.
    static constexpr std::size_t notInLayout = static_cast<std::size_t>(-1);
    std::size_t m_layoutDepth = notInLayout;
    // The subprograms' names by their identifiers, from the part before the layout.
    std::map<std::basic_string<XMLCh>, std::basic_string<XMLCh>> m_subprogramNames;
    // By kind of layout entry, the names met so far: of programs in the
    // whole layout, of blocks and edges in the current subprogram's entry.
    std::array<std::set<std::basic_string<XMLCh>>, layoutEntryKinds> m_namedEntries;
};

} // namespace util
