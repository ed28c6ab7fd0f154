#pragma once

#include <deque>
#include <string>
#include <vector>
#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <zeb/core/memory/ByteArray.h>

namespace util {

// The text XmlWriter wrote as children of elements of one document; it lives
// as long as the document.
class WrittenChildren {
public:
    struct Entry {
        xercesc::DOMElement* parent;
        // Of the parent; the document element has depth 0.
        std::size_t depth;
        std::string text;
    };

    // The record of the element's document, made on first use.
    static WrittenChildren& of(xercesc::DOMElement* element);
    // Null when nothing was written for the document.
    static WrittenChildren* find(xercesc::DOMDocument* document);

    Entry& entryFor(xercesc::DOMElement* parent, std::size_t depth);
    // The first reason kept is why the document cannot be written.
    void fail(std::string reason);
    const std::string& failure() const { return m_failure; }

    // While it exists, every parent has a text node that marks where its
    // written children go in the serializer's text, as its last child.
    class Marks {
    public:
        explicit Marks(WrittenChildren& children);
        Marks(const Marks&) = delete;
        Marks& operator=(const Marks&) = delete;
        ~Marks();

        // The serializer's text with the written children in place of the
        // marks; throws util::Exception when a mark is missing from it.
        zeb::core::memory::ByteArray spliced(const XMLByte* text, std::size_t length) const;

    private:
        struct Mark {
            const Entry* entry;
            xercesc::DOMNode* node;
            // What the serializer writes for the mark.
            std::string mark;
            // The parent's end tag, which follows the mark directly or, after
            // other children, on a line of its own.
            std::string endTag;
        };
        std::vector<Mark> m_marks;
    };

private:
    std::deque<Entry> m_entries;
    std::string m_failure;
};

} // namespace util
