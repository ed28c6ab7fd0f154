#include "WrittenChildren.h"

#include "XmlEscaping.h"
#include "util/Exception.h"

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>
#include <xercesc/dom/DOMText.hpp>
#include <xercesc/dom/DOMUserDataHandler.hpp>

namespace util {

namespace {

constexpr const XMLCh* userDataKey = u"util.WrittenChildren";

// Deletes the record with its document.
class Owner : public xercesc::DOMUserDataHandler {
public:
    void handle(DOMOperationType operation, const XMLCh*, void* data, const xercesc::DOMNode*,
                xercesc::DOMNode*) override {
        if (operation == NODE_DELETED)
            delete static_cast<WrittenChildren*>(data);
    }
};

Owner& owner() {
    static Owner handler;
    return handler;
}

// The texts of the document that the serializer writes between tags: text
// (escaped, but a text may end like a mark), comments, CDATA sections and
// processing instructions (as they are).
std::vector<std::u16string_view> textsBetweenTags(xercesc::DOMDocument& document) {
    std::vector<std::u16string_view> texts;
    std::vector<xercesc::DOMNode*> nodes{document.getFirstChild()};
    while (!nodes.empty()) {
        xercesc::DOMNode* node = nodes.back();
        nodes.pop_back();
        for (; node; node = node->getNextSibling()) {
            const auto type = node->getNodeType();
            if (type == xercesc::DOMNode::TEXT_NODE || type == xercesc::DOMNode::COMMENT_NODE ||
                type == xercesc::DOMNode::CDATA_SECTION_NODE ||
                type == xercesc::DOMNode::PROCESSING_INSTRUCTION_NODE)
                texts.emplace_back(node->getNodeValue());
            if (node->getFirstChild())
                nodes.push_back(node->getFirstChild());
        }
    }
    return texts;
}

// "written-children-" when no text between tags holds it, else that and the
// least number n for which none holds "written-children-n-".
std::u16string markStem(xercesc::DOMDocument& document) {
    const std::u16string base = u"written-children-";
    std::set<unsigned long long> taken;
    bool held = false;
    for (const std::u16string_view text : textsBetweenTags(document)) {
        for (std::size_t at = text.find(base); at != text.npos; at = text.find(base, at + 1)) {
            held = true;
            unsigned long long number = 0;
            std::size_t end = at + base.size();
            for (; end < text.size() && text[end] >= u'0' && text[end] <= u'9' && number < 1'000'000'000;
                 ++end)
                number = number * 10 + (text[end] - u'0');
            if (end < text.size() && text[end] == u'-')
                taken.insert(number);
        }
    }
    if (!held)
        return base;
    unsigned long long salt = 1;
    while (taken.count(salt))
        ++salt;
    std::u16string stem = base;
    for (const char digit : std::to_string(salt))
        stem.push_back(static_cast<char16_t>(digit));
    return stem + u'-';
}

} // namespace

WrittenChildren& WrittenChildren::of(xercesc::DOMElement* element) {
    xercesc::DOMDocument* document = element->getOwnerDocument();
    if (WrittenChildren* found = find(document))
        return *found;
    auto* made = new WrittenChildren;
    document->setUserData(userDataKey, made, &owner());
    return *made;
}

WrittenChildren* WrittenChildren::find(xercesc::DOMDocument* document) {
    return static_cast<WrittenChildren*>(document->getUserData(userDataKey));
}

WrittenChildren::Entry& WrittenChildren::entryFor(xercesc::DOMElement* parent, std::size_t depth) {
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [parent](const Entry& entry) { return entry.parent == parent; });
    return found != m_entries.end() ? *found : m_entries.emplace_back(Entry{parent, depth, {}});
}

void WrittenChildren::fail(std::string reason) {
    if (m_failure.empty())
        m_failure = std::move(reason);
}

// A mark is text the serializer writes unescaped; what follows it, the
// parent's end tag, no escaped text can imitate. But a text of the document
// may end with a mark, and comments, CDATA sections and processing
// instructions are written raw: the marks take a stem that none of them holds.
WrittenChildren::Marks::Marks(WrittenChildren& children) {
    const std::u16string stem = children.m_entries.empty()
                                    ? std::u16string()
                                    : markStem(*children.m_entries.front().parent->getOwnerDocument());
    for (const Entry& entry : children.m_entries) {
        if (entry.text.empty())
            continue;
        std::u16string mark = stem;
        for (const char digit : std::to_string(m_marks.size()))
            mark.push_back(static_cast<char16_t>(digit));
        std::string written;
        appendUtf8(written, mark.c_str(), false);
        std::string endTag = "</";
        appendUtf8(endTag, entry.parent->getTagName(), false);
        endTag += '>';
        xercesc::DOMNode* node =
            entry.parent->appendChild(entry.parent->getOwnerDocument()->createTextNode(mark.c_str()));
        m_marks.push_back(Mark{&entry, node, std::move(written), std::move(endTag)});
    }
}

WrittenChildren::Marks::~Marks() {
    for (const Mark& mark : m_marks)
        mark.entry->parent->removeChild(mark.node)->release();
}

zeb::core::memory::ByteArray WrittenChildren::Marks::spliced(const XMLByte* text, std::size_t length) const {
    const std::string_view serialized(reinterpret_cast<const char*>(text), length);
    struct Place {
        std::size_t begin;
        // Of the mark and what separates it from the end tag.
        std::size_t length;
        const Entry* entry;
        bool operator<(const Place& other) const { return begin < other.begin; }
    };
    std::vector<Place> places;
    std::size_t size = length;
    for (const Mark& mark : m_marks) {
        const std::string lineBreak = '\n' + std::string(2 * mark.entry->depth, ' ');
        std::size_t place = serialized.find(mark.mark + mark.endTag);
        std::size_t gap = 0;
        if (place == std::string_view::npos) {
            place = serialized.find(mark.mark + lineBreak + mark.endTag);
            gap = lineBreak.size();
        }
        if (place == std::string_view::npos)
            throw Exception("The elements written for " + mark.endTag.substr(2, mark.endTag.size() - 3) +
                            " are missing from the serializer's text.");
        places.push_back(Place{place, mark.mark.size() + gap, mark.entry});
        size += mark.entry->text.size() + lineBreak.size() - mark.mark.size() - gap;
    }
    std::sort(places.begin(), places.end());
    zeb::core::memory::ByteArray bytes(size, 0);
    char* out = reinterpret_cast<char*>(bytes.data());
    std::size_t copied = 0;
    for (const Place& place : places) {
        out = std::copy(serialized.begin() + copied, serialized.begin() + place.begin, out);
        out = std::copy(place.entry->text.begin(), place.entry->text.end(), out);
        *out++ = '\n';
        out = std::fill_n(out, 2 * place.entry->depth, ' ');
        copied = place.begin + place.length;
    }
    std::copy(serialized.begin() + copied, serialized.end(), out);
    return bytes;
}

} // namespace util
