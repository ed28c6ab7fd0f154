// What util::XmlWriter writes against what the serializer writes for the
// same elements built as DOM nodes: the two texts are the same byte for byte,
// and a value one cannot write the other cannot either.
#include "util/XmlWriter.h"

#include "XmlTestSupport.h"
#include "util/Exception.h"
#include "util/XmlSerializer.h"
#include "util/XmlString.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>
#include <xercesc/dom/DOM.hpp>

namespace {

using namespace xml_testing;

constexpr const XMLCh* testNamespace = u"urn:tolvane:test";

// Names carry the prefix t:, because build() creates elements and attributes alike in
// testNamespace and newDocument() binds that prefix on the root. Both build() and write() hand
// attributes on in the order listed.
struct Element {
    const char* name;
    std::vector<std::pair<const char*, std::u16string>> attributes;
    std::vector<Element> children;
};

// The title becomes the last part of the test's name, so it must be unique among the cases and fit
// GoogleTest's limit to letters, digits and underscores.
struct Case {
    const char* title;
    std::vector<Element> elements;
};

using Document = std::unique_ptr<xercesc::DOMDocument, void (*)(xercesc::DOMDocument*)>;

// t:root, holding t:parent, which holds t:before; the elements go into t:parent.
Document newDocument(util::XmlSerializer& serializer) {
    // Releasing a document frees its nodes too, so a Document must outlive the element pointers
    // taken from it; the tests declare it ahead of the writers, which are therefore destroyed
    // first.
    Document document(serializer.getDOMImplementation()->createDocument(testNamespace, u"t:root", nullptr),
                      [](xercesc::DOMDocument* held) { held->release(); });
    xercesc::DOMElement* root = document->getDocumentElement();
    root->setAttributeNS(xercesc::XMLUni::fgXMLNSURIName, u"xmlns:t", testNamespace);
    xercesc::DOMElement* parent = document->createElementNS(testNamespace, u"t:parent");
    root->appendChild(parent);
    parent->appendChild(document->createElementNS(testNamespace, u"t:before"));
    // Has to be appended after t:parent: parentOf() takes the root's first element child, and the
    // lookalike test takes the last one to reach a place behind t:parent.
    root->appendChild(document->createElementNS(testNamespace, u"t:after"));
    return document;
}

xercesc::DOMElement* parentOf(xercesc::DOMDocument& document) {
    return document.getDocumentElement()->getFirstElementChild();
}

// Adds the element and its descendants through the DOM alone, as the reference that write() is
// measured against. Values pass as c_str(), here and in write(), so both end at a first U+0000.
void build(xercesc::DOMElement* parent, const Element& element) {
    xercesc::DOMElement* node =
        parent->getOwnerDocument()->createElementNS(testNamespace, util::XmlString(element.name));
    parent->appendChild(node);
    for (const auto& [name, value] : element.attributes)
        node->setAttributeNS(testNamespace, util::XmlString(name), value.c_str());
    for (const Element& child : element.children)
        build(node, child);
}

// Issues the writer calls in document order: start, the attributes, the children in full, then
// end. end() takes no name, so the recursion has to end every child before the element that holds
// it.
void write(util::XmlWriter& writer, const Element& element) {
    writer.start(element.name);
    for (const auto& [name, value] : element.attributes)
        writer.attribute(name, value.c_str());
    for (const Element& child : element.children)
        write(writer, child);
    writer.end();
}

// The serializer's text, or nothing when it refuses the document.
std::optional<std::string> serialized(util::XmlSerializer& serializer, xercesc::DOMDocument& document) {
    // Only util::Exception counts as a refusal; another exception escapes and fails the test. Two
    // refusals compare equal as empty optionals, so cases with unwritable values pass when both
    // sides refuse, but not when one does.
    try {
        const zeb::core::memory::ByteArray bytes = serializer.saveToMem(&document);
        return std::string(reinterpret_cast<const char*>(bytes.constData()), bytes.size());
    } catch (const util::Exception&) {
        return std::nullopt;
    }
}

class XmlWriterCase : public ::testing::TestWithParam<Case> {
protected:
    util::XmlSerializer m_serializer;
};

// Fills two copies of one skeleton, the first with build() and the second with write(), and
// compares their texts. One writer takes all elements of a case in turn; for Nothing it is created
// and never used, which must leave no trace.
TEST_P(XmlWriterCase, WritesWhatTheSerializerWritesOfTheDom) {
    const Document built = newDocument(m_serializer);
    for (const Element& element : GetParam().elements)
        build(parentOf(*built), element);
    const Document written = newDocument(m_serializer);
    util::XmlWriter writer(parentOf(*written));
    for (const Element& element : GetParam().elements)
        write(writer, element);

    const std::optional<std::string> expected = serialized(m_serializer, *built);
    EXPECT_EQ(serialized(m_serializer, *written), expected);
    // The document is as it was: written again, it gives the same text.
    EXPECT_EQ(serialized(m_serializer, *written), expected);
}

Element withValue(std::u16string value) {
    return {"t:e", {{"t:v", std::move(value)}}, {}};
}

INSTANTIATE_TEST_SUITE_P(
    XmlWriter, XmlWriterCase,
    ::testing::Values(Case{"Nothing", {}},
                      Case{"Nested",
                           {{"t:a",
                             {{"t:z", u"1"}, {"t:b", u"2"}, {"t:m", u""}},
                             {{"t:b", {}, {{"t:c", {{"t:k", u"v"}}, {}}, {"t:c", {}, {}}}}, {"t:d", {}, {}}}},
                            {"t:a", {}, {}}}},
                      Case{"Escapes", {withValue(u"a&b<c>d\"e'f;&amp;")}},
                      Case{"WhiteSpace", {withValue(u"\ta\nb\rc  "), withValue(u" ")}},
                      Case{"BeyondAscii",
                           {withValue(u"gr\u00fcn \u20ac \U0001F600 \u007f \u0085 \u2028 \ufdd0")}},
                      Case{"ControlCharacter", {withValue(u"a\u0001b")}},
                      Case{"Nul", {withValue(std::u16string(u"a\u001f", 2))}},
                      Case{"LoneHighSurrogate", {withValue(u"a\xD800z")}},
                      Case{"LoneLowSurrogate", {withValue(u"a\xDC00z")}},
                      Case{"NonCharacters", {withValue(u"\uFFFE"), withValue(u"\uFFFF")}}),
    [](const auto& info) { return std::string(info.param.title); });

class XmlWriterTest : public ::testing::Test {
protected:
    void SetUp() override { useSchemaDirectory(); }

    util::XmlSerializer m_serializer;
};

// 8-bit text is converted as util::XmlString converts it, numbers in decimal.
TEST_F(XmlWriterTest, EightBitTextAndNumbersAreWrittenAsTheirDomText) {
    // The length 7 keeps the zero byte and the text behind it; from the bare literal the string
    // would be just "cut". The bytes C3 BC are U+00FC in UTF-8.
    const std::vector<std::string> texts{"plain & <simple>", "gr\xC3\xBCn", std::string("cut\0off", 7),
                                         "bell\x07"};
    const Document built = newDocument(m_serializer);
    const Document written = newDocument(m_serializer);
    util::XmlWriter writer(parentOf(*written));
    for (const std::string& text : texts) {
        build(parentOf(*built), {"t:e", {{"t:v", util::XmlString(text).utf16()}}, {}});
        writer.start("t:e");
        writer.attribute("t:v", text);
        writer.end();
        EXPECT_EQ(serialized(m_serializer, *written), serialized(m_serializer, *built)) << text;
    }
    build(parentOf(*built), {"t:n", {{"t:v", u"4294967295"}}, {}});
    writer.start("t:n");
    writer.attribute("t:v", 4294967295u);
    writer.end();
    EXPECT_EQ(serialized(m_serializer, *written), serialized(m_serializer, *built));
}

// Two writers of one element, and one of an element further down.
TEST_F(XmlWriterTest, WritersOfOneElementFollowEachOther) {
    const Document built = newDocument(m_serializer);
    const Document written = newDocument(m_serializer);
    // t:deeper is an ordinary DOM child of t:parent, so the expected text has it ahead of t:first
    // and t:second, with t:in inside it.
    xercesc::DOMElement* deeper = written->createElementNS(testNamespace, u"t:deeper");
    parentOf(*written)->appendChild(deeper);
    build(parentOf(*built), {"t:deeper", {}, {{"t:in", {}, {}}}});
    build(parentOf(*built), {"t:first", {}, {}});
    build(parentOf(*built), {"t:second", {}, {}});
    util::XmlWriter inner(deeper);
    inner.start("t:in");
    inner.end();
    {
        // The block destroys the first writer before the second is created: what it wrote has to
        // stay in the document and precede what the second writes, while the inner writer lives
        // on.
        util::XmlWriter first(parentOf(*written));
        first.start("t:first");
        first.end();
    }
    util::XmlWriter second(parentOf(*written));
    second.start("t:second");
    second.end();
    EXPECT_EQ(serialized(m_serializer, *written), serialized(m_serializer, *built));
}

TEST_F(XmlWriterTest, AFileSavedHoldsTheWrittenElements) {
    const Document document = newDocument(m_serializer);
    util::XmlWriter writer(parentOf(*document));
    writer.start("t:e");
    writer.attribute("t:v", std::string("saved"));
    writer.end();
    const TemporaryDirectory directory;
    m_serializer.save(document.get(), directory.path() / "saved.xml");
    EXPECT_EQ(readFile(directory.path() / "saved.xml"), serialized(m_serializer, *document));
}

// The failure names the attribute and its element, and shows the value with
// what XML cannot hold escaped, so that the message itself converts.
TEST_F(XmlWriterTest, AValueXmlCannotHoldFailsTheSave) {
    // Each refusal is the message's end, from the character's code on. In the third value the lone
    // DC00 is reported and escaped, whereas D83D DE00 is a valid pair and appears as U+1F600.
    const std::pair<std::u16string, const char*> cases[] = {
        {u"a\x01z", "U+0001, which XML cannot hold: \"a\\u0001z\"."},
        {u"xy\xD800", "U+D800, which XML cannot hold: \"xy\\uD800\"."},
        {u"x\xDC00y\xD83D\xDE00", "U+DC00, which XML cannot hold: \"x\\uDC00y\U0001F600\"."},
        {u"\uFFFE\u00e4", "U+FFFE, which XML cannot hold: \"\\uFFFE\u00e4\"."},
    };
    for (const auto& [value, refusal] : cases) {
        const Document document = newDocument(m_serializer);
        util::XmlWriter writer(parentOf(*document));
        writer.start("t:e");
        writer.attribute("t:v", value.c_str());
        writer.end();
        try {
            // The writer calls stand outside the try block, so the unwritable value has to pass
            // through them without an exception and be refused only here, on saving.
            m_serializer.saveToMem(document.get());
            ADD_FAILURE() << "saved an unwritable value: " << refusal;
        } catch (const util::Exception& failure) {
            EXPECT_EQ(failure.what(), "The attribute t:v of t:e holds the character " + std::string(refusal));
        }
    }
    const Document document = newDocument(m_serializer);
    util::XmlWriter writer(parentOf(*document));
    writer.start("t:e");
    writer.attribute("t:v", std::string("a\x01z"));
    writer.end();
    EXPECT_THROW(m_serializer.saveToMem(document.get()), util::Exception);
}

// The written elements go into their parent whatever the document's other
// texts hold: a text, comment, CDATA section or processing instruction may
// read like the place the writer marks.
TEST_F(XmlWriterTest, WrittenElementsLandInTheirParentWhateverTheDocumentsTextsHold) {
    using Make = xercesc::DOMNode* (*)(xercesc::DOMDocument&, const XMLCh*);
    // The lambdas state DOMNode* as their return type because the create functions return
    // different node types, and a lambda converts to Make only if its return type matches exactly.
    const std::pair<const char*, Make> kinds[] = {
        {"text", [](xercesc::DOMDocument& d, const XMLCh* t) -> xercesc::DOMNode* { return d.createTextNode(t); }},
        {"comment",
         [](xercesc::DOMDocument& d, const XMLCh* t) -> xercesc::DOMNode* { return d.createComment(t); }},
        {"CDATA",
         [](xercesc::DOMDocument& d, const XMLCh* t) -> xercesc::DOMNode* { return d.createCDATASection(t); }},
        {"instruction", [](xercesc::DOMDocument& d, const XMLCh* t) -> xercesc::DOMNode* {
             return d.createProcessingInstruction(u"pi", t);
         }}};
    // Comments, CDATA sections and processing instructions put < out unescaped, so there these
    // strings stand in the output exactly as written here, end tag included; in text nodes it
    // becomes &lt;.
    const XMLCh* const lookalikes[] = {u"written-children-0</t:parent>", u"written-children-0",
                                       u"written-children-1-0</t:parent> written-children-0</t:parent>"};
    for (const auto& [kind, make] : kinds) {
        for (const XMLCh* lookalike : lookalikes) {
            SCOPED_TRACE(std::string(kind) + " " + util::toStdString(lookalike));
            // Puts the text on both sides of the written elements: t:before precedes them within
            // t:parent, and the namesake goes into t:after, behind it.
            const auto withLookalike = [&](xercesc::DOMDocument& document) {
                // Inside t:before, and in an element named as the parent.
                parentOf(document)->getFirstElementChild()->appendChild(make(document, lookalike));
                xercesc::DOMElement* namesake = document.createElementNS(testNamespace, u"t:parent");
                document.getDocumentElement()->getLastElementChild()->appendChild(namesake);
                namesake->appendChild(make(document, lookalike));
            };
            const Document built = newDocument(m_serializer);
            withLookalike(*built);
            build(parentOf(*built), withValue(u"kept"));
            const Document written = newDocument(m_serializer);
            withLookalike(*written);
            util::XmlWriter writer(parentOf(*written));
            write(writer, withValue(u"kept"));
            EXPECT_EQ(serialized(m_serializer, *written), serialized(m_serializer, *built));
        }
    }
}

// The refusal comes from the constructor, before anything is written; the other tests write into
// t:parent or an element below it.
TEST_F(XmlWriterTest, TheDocumentElementTakesNoWrittenChildren) {
    const Document document = newDocument(m_serializer);
    EXPECT_THROW(util::XmlWriter(document->getDocumentElement()), util::Exception);
}

} // namespace
