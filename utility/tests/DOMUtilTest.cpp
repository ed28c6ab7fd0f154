/*
 * Tests the helpers that fetch child elements, attributes and text from a Xerces DOM and convert
 * them to numbers and booleans. Nodes come from two sources: parse() runs XML text through the
 * serializer, for cases where white space and references matter, and element() builds nodes in
 * memory, where the exact value is what counts. Both keep their document in m_document, which owns
 * the nodes and is released in TearDown(), so a node is valid only as long as that document.
 */
#include "util/DOMUtil.h"

#include "XmlTestSupport.h"
#include "util/Exception.h"
#include "util/XmlSerializer.h"
#include "util/XmlString.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <xercesc/dom/DOM.hpp>

namespace {

using namespace xml_testing;
using util::DOMUtil;

// Parsed kv documents, so that the white space between elements is as the
// parser leaves it.
class DOMUtilTest : public ::testing::Test {
protected:
    void SetUp() override { useSchemaDirectory(); }
    void TearDown() override {
        if (m_document)
            m_document->release();
    }

    // Overwrites m_document, so a test that parses more than once has to release the former
    // document first.
    xercesc::DOMElement* parse(const std::string& content) {
        const std::string text = document("keyvalue", "kv", "item", "", content);
        m_document = m_serializer.loadFromMem(text.data(), text.size(), true, "test.xml");
        return m_document->getDocumentElement();
    }

    // An element built in memory, with the given attributes and text.
    xercesc::DOMElement* element(const std::vector<std::pair<std::u16string, std::u16string>>& attributes,
                                 const XMLCh* text = nullptr) {
        // Creates the document on first use and otherwise shares the one already there, even a
        // parsed one. The new element is not attached to the tree, but the document still owns it.
        if (!m_document)
            m_document = m_serializer.getDOMImplementation()->createDocument(nullptr, u"root", nullptr);
        xercesc::DOMElement* result = m_document->createElement(u"x:node");
        for (const auto& [name, value] : attributes)
            result->setAttribute(name.c_str(), value.c_str());
        // A null text gives an element without children, whereas an empty string would add an
        // empty text node.
        if (text)
            result->appendChild(m_document->createTextNode(text));
        return result;
    }

    static std::string keyOf(const xercesc::DOMElement* item) {
        return util::XmlString(item->getAttribute(u"kv:key")).toStdString();
    }

    util::XmlSerializer m_serializer;
    xercesc::DOMDocument* m_document = nullptr;
};

TEST_F(DOMUtilTest, TheLastChildOfANameIsFoundWithOrWithoutWhiteSpace) {
    // The three contents cover a sole child, two children side by side, and children separated by
    // white space, where the last node under the root is text and must be skipped. With two items
    // the later one is returned.
    for (const std::string& content :
         {std::string(R"(<kv:item kv:key="only"/>)"),
          std::string(R"(<kv:item kv:key="first"/><kv:item kv:key="only"/>)"),
          std::string("\n  <kv:item kv:key=\"first\"/>\n  <kv:item kv:key=\"only\"/>\n")}) {
        const xercesc::DOMElement* root = parse(content);
        EXPECT_EQ(keyOf(DOMUtil::getUniqueChildElementByName(root, "kv:item", true, false)), "only")
            << content;
        EXPECT_TRUE(DOMUtil::hasChildElementByName(root, "kv:item", false));
        // Released and set to null in each round, so that neither the next parse() loses a
        // document nor TearDown() releases one twice.
        m_document->release();
        m_document = nullptr;
    }
}

// With the last argument true, the prefix is cut from the element's name but not from the name
// searched for: kv:item then matches "item" and no longer "kv:item". With false the full names are
// compared.
TEST_F(DOMUtilTest, ThePrefixFlagComparesTheLocalPartOnly) {
    const xercesc::DOMElement* root = parse(R"(<kv:item kv:key="a"/>)");
    EXPECT_EQ(keyOf(DOMUtil::getUniqueChildElementByName(root, "item", true, true)), "a");
    EXPECT_TRUE(DOMUtil::hasChildElementByName(root, "item", true));
    // The third argument says whether the child is required. With false a missing child gives a
    // null pointer, with true it raises, as the next test shows.
    EXPECT_EQ(DOMUtil::getUniqueChildElementByName(root, "item", false, false), nullptr);
    EXPECT_FALSE(DOMUtil::hasChildElementByName(root, "item", false));
    EXPECT_FALSE(DOMUtil::hasChildElementByName(root, "kv:item", true));
}

TEST_F(DOMUtilTest, MissingChildrenAndNullElementsRaise) {
    const xercesc::DOMElement* root = parse("");
    try {
        DOMUtil::getUniqueChildElementByName(root, "kv:item", true, false);
        FAIL();
    } catch (const util::ErrorFetchingChildElementException& exception) {
        EXPECT_STREQ(exception.what(), "Error fetching child element 'kv:item'.");
    }
    // A null parent raises even though the child is not required here.
    EXPECT_THROW(DOMUtil::getUniqueChildElementByName(nullptr, "a", false, false),
                 util::ErrorFetchingChildElementException);
    EXPECT_THROW(DOMUtil::hasChildElementByName(nullptr, "a", false),
                 util::ErrorFetchingChildElementException);
}

// One attribute text with the result expected from each of the four readers.
struct AttributeCase {
    std::u16string text;
    int asInt;
    // None for a number that an unsigned int cannot hold.
    std::optional<unsigned int> asUnsigned;
    unsigned long long asUnsignedLongLong;
    bool asBoolean;
};

TEST_F(DOMUtilTest, AttributesReadLikeTheCLibraryReadsThem) {
    // Numbers are read in base 10, after leading white space and up to the first character that
    // does not fit: "12abc" gives 12 and "0x10" gives 0. The int reader clamps, so 4294967296
    // becomes 2147483647. The unsigned long long reader wraps negative input, so -7 becomes 2^64 -
    // 7 = 18446744073709551609, and clamps what is too large. The unsigned int reader refuses such
    // values. Only the exact lower-case "true" is true in this table.
    const AttributeCase cases[] = {
        {u"12abc", 12, 12u, 12ull, false},
        {u"  -7", -7, std::nullopt, 18446744073709551609ull, false},
        {u"4294967296", 2147483647, std::nullopt, 4294967296ull, false},
        {u"-99999999999", -2147483648, std::nullopt, 18446744073709551615ull - 99999999998ull, false},
        {u"+3", 3, 3u, 3ull, false},
        {u"abc", 0, 0u, 0ull, false},
        {u"0x10", 0, 0u, 0ull, false},
        {u"18446744073709551616", 2147483647, std::nullopt, 18446744073709551615ull, false},
        {u"true", 0, 0u, 0ull, true},
        {u"True", 0, 0u, 0ull, false},
    };
    for (const AttributeCase& c : cases) {
        const xercesc::DOMElement* node = element({{u"md:value", c.text}});
        const std::string label = util::XmlString(c.text.c_str()).toStdString();
        EXPECT_EQ(DOMUtil::getIntAttribute(node, "md:value"), c.asInt) << label;
        if (c.asUnsigned)
            EXPECT_EQ(DOMUtil::getUnsignedIntAttribute(node, "md:value"), *c.asUnsigned) << label;
        else
            EXPECT_THROW(DOMUtil::getUnsignedIntAttribute(node, "md:value"), util::Exception) << label;
        EXPECT_EQ(DOMUtil::getUnsignedLongLongAttribute(node, "md:value"), c.asUnsignedLongLong) << label;
        EXPECT_EQ(DOMUtil::getBooleanAttribute(node, "md:value"), c.asBoolean) << label;
    }
}

// Parsed values, references resolved and white space normalised, and a value
// of two text nodes read as the element gives them.
TEST_F(DOMUtilTest, AttributeValuesAreTheOnesTheElementGives) {
    // The parser turns a literal tab or line break in an attribute into a space, but keeps a tab
    // written as a character reference. That is why the third value still holds a tab and the
    // fourth has two spaces.
    const xercesc::DOMElement* root =
        parse("<kv:item kv:key=\"plain\"/><kv:item kv:key=\"\"/><kv:item kv:key=\"a &amp; b&#x41;&#9;c\"/>"
              "<kv:item kv:key=\"tab\tand\nline\"/>");
    std::vector<std::string> read;
    for (const xercesc::DOMNode* node = root->getFirstChild(); node; node = node->getNextSibling()) {
        if (node->getNodeType() != xercesc::DOMNode::ELEMENT_NODE)
            continue;
        const auto* item = static_cast<const xercesc::DOMElement*>(node);
        read.push_back(util::XmlString(DOMUtil::getAttributeValue(item, u"kv:key")).toStdString());
        EXPECT_EQ(read.back(), keyOf(item));
        // The items have no kv:value, and this reader gives an empty value for it instead of
        // raising.
        EXPECT_TRUE(util::XmlString(DOMUtil::getAttributeValue(item, u"kv:value")) == "");
    }
    EXPECT_EQ(read, (std::vector<std::string>{"plain", "", "a & bA\tc", "tab and line"}));

    // An attribute's value may be spread over several text nodes. Reading just the first child
    // would give "first " here.
    xercesc::DOMElement* assembled = element({});
    xercesc::DOMAttr* attribute = m_document->createAttribute(u"md:value");
    attribute->appendChild(m_document->createTextNode(u"first "));
    attribute->appendChild(m_document->createTextNode(u"second"));
    assembled->setAttributeNode(attribute);
    EXPECT_TRUE(util::XmlString(DOMUtil::getAttributeValue(assembled, u"md:value")) == "first second");

    // The readers by 8-bit name find the same attribute among several.
    xercesc::DOMElement* number = element({{u"md:prod", u"3"}, {u"md:cons", u"4"}});
    // The digits are split over two nodes as well: the number must be 12, not 1.
    xercesc::DOMAttr* split = m_document->createAttribute(u"md:delay");
    split->appendChild(m_document->createTextNode(u"1"));
    split->appendChild(m_document->createTextNode(u"2"));
    number->setAttributeNode(split);
    EXPECT_EQ(DOMUtil::getUnsignedIntAttribute(number, "md:prod"), 3u);
    EXPECT_EQ(DOMUtil::getUnsignedIntAttribute(number, "md:cons"), 4u);
    EXPECT_EQ(DOMUtil::getUnsignedIntAttribute(number, "md:delay"), 12u);
    // Names must match over their full length. "md:del" is the beginning of an existing name and
    // "md:delays" extends one, and neither may find md:delay.
    EXPECT_THROW(DOMUtil::getUnsignedIntAttribute(number, "md:del"), util::ErrorFetchingAttributeException);
    EXPECT_THROW(DOMUtil::getUnsignedIntAttribute(number, "md:delays"),
                 util::ErrorFetchingAttributeException);
}

// An unsigned number is read whole or not at all: cut to the largest value
// or wrapped round, it would stand for another number than the file holds.
TEST_F(DOMUtilTest, UnsignedNumbersBeyondTheTypeAreRefusedNamingWhereTheyStand) {
    // These are the accepted edges: the largest value, 2^32 - 1, leading white space, and a minus
    // sign in front of zero, which does not make the number negative.
    for (const std::u16string text : {u"4294967295", u" 0", u"-0"}) {
        const std::string label = util::XmlString(text.c_str()).toStdString();
        const unsigned int expected = label == "4294967295" ? 4294967295u : 0u;
        EXPECT_EQ(DOMUtil::getUnsignedIntAttribute(element({{u"md:prod", text}}), "md:prod"), expected)
            << label;
        EXPECT_EQ(DOMUtil::getUnsignedIntElementContent(element({}, text.c_str())), expected) << label;
    }
    // The last text shows why the sign must be checked and not just the converted value: wrapped
    // round in 64 bits, -18446744069414584321 becomes 2^64 - 18446744069414584321 = 4294967295,
    // which would pass as in range. The second text exceeds even 64 bits.
    for (const std::u16string text :
         {u"4294967296", u"99999999999999999999", u"-1", u"-18446744069414584321"}) {
        const std::string label = util::XmlString(text.c_str()).toStdString();
        // The message quotes the text as it stands in the document, along with the names of
        // attribute and element. For element content, checked next, it names the element alone.
        EXPECT_THAT(
            [&] {
                DOMUtil::getUnsignedIntAttribute(element({{u"md:prod", text}}), "md:prod");
            },
            ::testing::ThrowsMessage<util::Exception>(
                ::testing::StrEq("Attribute md:prod of x:node holds \"" + label +
                                 "\", which is outside the range 0 to 4294967295.")));
        EXPECT_THAT(
            [&] { DOMUtil::getUnsignedIntElementContent(element({}, text.c_str())); },
            ::testing::ThrowsMessage<util::Exception>(::testing::StrEq(
                "Element x:node holds \"" + label + "\", which is outside the range 0 to 4294967295.")));
    }
}

TEST_F(DOMUtilTest, MissingAndEmptyAttributesRaiseTheSameError) {
    // The readers return different types, so each is wrapped in a function that drops the result
    // and can be run in one loop.
    const std::function<void(const xercesc::DOMElement*)> readers[] = {
        [](const xercesc::DOMElement* e) { DOMUtil::getIntAttribute(e, "md:showData"); },
        [](const xercesc::DOMElement* e) { DOMUtil::getUnsignedIntAttribute(e, "md:showData"); },
        [](const xercesc::DOMElement* e) { DOMUtil::getUnsignedLongLongAttribute(e, "md:showData"); },
        [](const xercesc::DOMElement* e) { DOMUtil::getBooleanAttribute(e, "md:showData"); },
    };
    // An absent attribute, an empty one and a null element must be indistinguishable to the
    // caller. The cast gives all three entries of the list the same type, without which it would
    // not compile.
    for (const xercesc::DOMElement* node :
         {element({}), element({{u"md:showData", u""}}), static_cast<xercesc::DOMElement*>(nullptr)}) {
        for (const auto& read : readers) {
            try {
                read(node);
                // Reached only if the reader did not raise.
                FAIL();
            } catch (const util::ErrorFetchingAttributeException& exception) {
                EXPECT_STREQ(exception.what(), "Error fetching attribute 'md:showData'.");
            }
        }
    }
}

// An element without text reads as empty, 0 or false, unlike an empty attribute, which raises.
TEST_F(DOMUtilTest, ElementTextIsTheFirstChildsDataUnchanged) {
    const xercesc::DOMElement* empty = element({});
    EXPECT_TRUE(util::XmlString(DOMUtil::getTextElementContent(empty)) == "");
    EXPECT_EQ(DOMUtil::getIntElementContent(empty), 0);
    EXPECT_EQ(DOMUtil::getUnsignedIntElementContent(empty), 0u);
    EXPECT_FALSE(DOMUtil::getBooleanElementContent(empty));

    const xercesc::DOMElement* number = element({}, u" 42 ");
    // The text reader keeps the surrounding spaces. The number readers skip the leading one and
    // stop at the trailing one.
    EXPECT_TRUE(util::XmlString(DOMUtil::getTextElementContent(number)) == " 42 ");
    EXPECT_EQ(DOMUtil::getIntElementContent(number), 42);
    EXPECT_EQ(DOMUtil::getUnsignedIntElementContent(number), 42u);
    EXPECT_TRUE(DOMUtil::getBooleanElementContent(element({}, u"true")));
    EXPECT_FALSE(DOMUtil::getBooleanElementContent(element({}, u"TRUE")));
}

// The parent's first child is an element and not text, which is an error rather than an empty
// value. The message names the parent; for a null element there is no name, so the quotes stay
// empty.
TEST_F(DOMUtilTest, ElementsWithoutTextDataRaise) {
    xercesc::DOMElement* parent = element({});
    parent->appendChild(element({}));
    try {
        DOMUtil::getTextElementContent(parent);
        FAIL();
    } catch (const util::ErrorFetchingElementContentsException& exception) {
        EXPECT_STREQ(exception.what(), "Error fetching element contents 'x:node'.");
    }
    try {
        DOMUtil::getIntElementContent(nullptr);
        FAIL();
    } catch (const util::ErrorFetchingElementContentsException& exception) {
        EXPECT_STREQ(exception.what(), "Error fetching element contents ''.");
    }
}

} // namespace
