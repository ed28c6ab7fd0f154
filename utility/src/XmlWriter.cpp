/*
 * Writes child elements of a DOM element straight as text, which is kept in the document's
 * WrittenChildren record until the document is saved. Calls nest: start opens an element,
 * attribute adds to the start tag just opened, and end closes the innermost element. Attributes
 * are collected first and written, sorted, when the next start or end completes the tag. A
 * character XML cannot hold does not throw here but is recorded as the reason why the document
 * cannot be saved.
 */
#include "util/XmlWriter.h"

#include "WrittenChildren.h"
#include "XmlEscaping.h"
#include "util/Exception.h"
#include "util/XmlString.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>

namespace util {

namespace {

// Lets surrogate values through, so appendUtf8 sorts out lone ones before it asks.
bool isXmlCharacter(char32_t c) {
    return c >= 0x20 ? c != 0xFFFE && c != 0xFFFF : c == 0x9 || c == 0xA || c == 0xD;
}

// Spreads the bits over one to four bytes: U+20AC takes the three-byte branch and becomes E2 82
// AC.
void appendCodePoint(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// The serializer's escapes of an attribute value; '>' and '\'' stay.
const char* attributeEscape(char32_t c) {
    // Tab and line ends are written as references because a parser turns the raw characters into
    // spaces when it reads an attribute value.
    switch (c) {
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '"':
        return "&quot;";
    case '\t':
        return "&#x9;";
    case '\n':
        return "&#xA;";
    case '\r':
        return "&#xD;";
    default:
        return nullptr;
    }
}

// Depth of the element below the document element, which has depth 0.
std::size_t depthOf(const xercesc::DOMElement* element) {
    // Counts the ancestors that are elements. An element without a parent gets 0 like the document
    // element, so both are refused below.
    std::size_t depth = 0;
    for (const xercesc::DOMNode* node = element->getParentNode();
         node && node->getNodeType() == xercesc::DOMNode::ELEMENT_NODE; node = node->getParentNode())
        ++depth;
    return depth;
}

// The document element's children are set apart by blank lines, which this
// writer does not make.
WrittenChildren::Entry& entryBelowTheDocumentElement(xercesc::DOMElement* parent) {
    const std::size_t depth = depthOf(parent);
    if (depth == 0)
        throw Exception("Children of " + toStdString(parent->getTagName()) +
                        " cannot be written as text: it is no element below the document element.");
    return WrittenChildren::of(parent).entryFor(parent, depth);
}

std::string codePoint(char32_t c) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

// The text for a message: what XML cannot hold, a lone surrogate among it,
// as an escape of its code unit, so that the message itself converts.
std::string withRefusedEscaped(const XMLCh* text) {
    // Passes one character at a time to appendUtf8, which appends nothing for a refused one, and
    // puts the escape in its place.
    std::string shown;
    for (const XMLCh* at = text; at && *at; ++at) {
        // Reading at[1] is within the text, as the last character is followed by the terminating
        // zero.
        const bool pair = *at >= 0xD800 && *at <= 0xDBFF && at[1] >= 0xDC00 && at[1] <= 0xDFFF;
        const XMLCh character[3] = {at[0], pair ? at[1] : XMLCh(0), 0};
        if (appendUtf8(shown, character, false) != 0) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(*at));
            shown += escape;
        }
        at += pair ? 1 : 0;
    }
    return shown;
}

} // namespace

// Leaves refused characters out and goes on, so the rest of the text is still appended; only the
// first refused one is returned.
char32_t appendUtf8(std::string& out, const XMLCh* text, bool attribute) {
    char32_t refused = 0;
    for (const XMLCh* at = text; at && *at; ++at) {
        char32_t c = *at;
        if (c >= 0xD800 && c <= 0xDBFF && at[1] >= 0xDC00 && at[1] <= 0xDFFF) {
            // Joins a surrogate pair: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The
            // second unit is then skipped.
            c = 0x10000 + ((c - 0xD800) << 10) + (at[1] - 0xDC00);
            ++at;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            refused = refused ? refused : c;
            continue;
        }
        if (!isXmlCharacter(c)) {
            refused = refused ? refused : c;
            continue;
        }
        if (const char* escape = attribute ? attributeEscape(c) : nullptr)
            out += escape;
        else
            appendCodePoint(out, c);
    }
    return refused;
}

// Throws for a parent that is not below the document element. The depth is that of the new
// children: a parent of depth 1 gives 2, and so an indentation of 4 spaces.
XmlWriter::XmlWriter(xercesc::DOMElement* parent)
    : m_text(entryBelowTheDocumentElement(parent).text), m_children(WrittenChildren::of(parent)),
      m_depth(depthOf(parent) + 1) {}

// Two spaces for each level, counting the elements still open in this writer.
void XmlWriter::indent() {
    m_text += '\n';
    m_text.append(2 * (m_depth + m_open.size()), ' ');
}

// The first child completes its parent's start tag, which was left open for attributes. The
// indentation is made before the name is pushed, so it counts only the enclosing elements. The
// name is kept as a pointer and must stay valid until the matching end.
void XmlWriter::start(const char* name) {
    if (m_startTagOpen) {
        closeStartTag();
        m_text += '>';
    }
    indent();
    m_text += '<';
    m_text += name;
    m_open.push_back(name);
    m_startTagOpen = true;
}

// Belongs between start and the next start or end, while the tag is still open. The escaped value
// goes into m_values, and the attribute keeps offsets into it, which stay right when that string
// grows and moves.
void XmlWriter::attribute(const char* name, const XMLCh* value) {
    const std::size_t begin = m_values.size();
    if (const char32_t refused = appendUtf8(m_values, value, true))
        m_children.fail("The attribute " + std::string(name) + " of " + m_open.back() +
                        " holds the character " + codePoint(refused) +
                        ", which XML cannot hold: " + inQuotes(withRefusedEscaped(value)) + ".");
    m_attributes.push_back(Attribute{name, begin, m_values.size()});
}

void XmlWriter::attribute(const char* name, const std::string& value) {
    const char* const text = value.c_str();
    // Converted text ends at the first NUL, as util::XmlString ends it.
    const std::size_t length = std::strlen(text);
    // Only ASCII in an encoding that keeps it can be copied byte by byte; other values are
    // converted to UTF-16 and take the overload above.
    if (!XmlString::asciiUnchanged() ||
        std::any_of(text, text + length, [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
        attribute(name, XmlString(value));
        return;
    }
    const std::size_t begin = m_values.size();
    for (const char* at = text; at != text + length; ++at) {
        if (!isXmlCharacter(static_cast<unsigned char>(*at))) {
            // Drops the part already appended and starts over through the UTF-16 overload, which
            // records the failure with its message.
            m_values.resize(begin);
            attribute(name, XmlString(value));
            return;
        }
        if (const char* escape = attributeEscape(static_cast<unsigned char>(*at)))
            m_values += escape;
        else
            m_values += *at;
    }
    m_attributes.push_back(Attribute{name, begin, m_values.size()});
}

void XmlWriter::attribute(const char* name, unsigned value) {
    // Decimal digits need no escaping, and 16 places hold any 32-bit value, which has at most 10.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const std::size_t begin = m_values.size();
    m_values.append(digits, end);
    m_attributes.push_back(Attribute{name, begin, m_values.size()});
}

void XmlWriter::closeStartTag() {
    // Ordering by name makes the text independent of the order of the attribute calls; strcmp puts
    // capitals before small letters.
    std::sort(m_attributes.begin(), m_attributes.end(), [](const Attribute& first, const Attribute& second) {
        return std::strcmp(first.name, second.name) < 0;
    });
    for (const Attribute& attribute : m_attributes) {
        m_text += ' ';
        m_text += attribute.name;
        m_text += "=\"";
        m_text.append(m_values, attribute.begin, attribute.end - attribute.begin);
        m_text += '"';
    }
    // Empties both stores for the next tag. The closing bracket is left to the caller, since start
    // and end finish the tag differently.
    m_attributes.clear();
    m_values.clear();
    m_startTagOpen = false;
}

// Needs an element that is still open. A start tag not yet completed means there were no children,
// so the element ends as an empty one.
void XmlWriter::end() {
    if (m_startTagOpen) {
        closeStartTag();
        m_text += "/>";
        m_open.pop_back();
        return;
    }
    const char* const name = m_open.back();
    // Popped before indenting, so that the end tag lines up with its start tag: with m_depth 2 an
    // outer element has 4 spaces at both tags and its child 6.
    m_open.pop_back();
    indent();
    m_text += "</";
    m_text += name;
    m_text += '>';
}

} // namespace util
