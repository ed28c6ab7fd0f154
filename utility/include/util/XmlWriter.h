#pragma once

#include <string>
#include <vector>
#include <xercesc/dom/DOMElement.hpp>

namespace util {

class WrittenChildren;

// Writes elements straight as text, byte for byte as XmlSerializer writes the
// same elements of a DOM, so that a large part of a document costs no DOM
// nodes. What it writes becomes the last children of the element it is given
// (one below the document element or deeper) when XmlSerializer writes that
// element's document. Names are qualified names whose prefixes the element's
// scope declares; attributes come out in name order, as the serializer puts
// them. A value that XML cannot hold fails the serializer's write. Every
// element started is ended, and the writer goes before the document.
class XmlWriter {
public:
    explicit XmlWriter(xercesc::DOMElement* parent);
    XmlWriter(const XmlWriter&) = delete;
    XmlWriter& operator=(const XmlWriter&) = delete;

    void start(const char* name);
    // UTF-16, as the DOM holds text; null is the empty text.
    void attribute(const char* name, const XMLCh* value);
    // 8-bit text, converted as util::XmlString converts it.
    void attribute(const char* name, const std::string& value);
    void attribute(const char* name, unsigned value);
    // Ends the element started last.
    void end();

private:
    struct Attribute {
        const char* name;
        std::size_t begin;
        std::size_t end;
    };

    // Writes the start tag of the element started last, its attributes sorted.
    void closeStartTag();
    void indent();

    std::string& m_text;
    WrittenChildren& m_children;
    std::size_t m_depth;
    std::vector<const char*> m_open;
    bool m_startTagOpen = false;
    std::vector<Attribute> m_attributes;
    std::string m_values;
};

} // namespace util
