/*
 * Checks a key-value table with case-insensitive keys and nested child tables: reading and writing
 * XML, copying, typed access, merging and printing. The tests fill a table and often flatten it
 * into "path=value" lines, so that one comparison covers values, nesting and insertion order at
 * once. Tables from XML come through a fixture that holds the parsed document; it keeps only the
 * latest one, so a test that reads again must release the former document first.
 */
#include "util/KeyValue.h"

#include "XmlTestSupport.h"
#include "util/XmlSerializer.h"
#include "util/XmlString.h"

#include <climits>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>
#include <xercesc/dom/DOM.hpp>

namespace {

using namespace xml_testing;
using Lines = std::vector<std::string>;

// Every entry as "path=value", depth first, in insertion order.
void flatten(const util::KeyValue& table, const std::string& prefix, Lines& lines) {
    // An entry's own line is added before its children are visited, so z with the child y gives
    // "z=1" and then "z/y=2".
    for (auto it = table.beginInOrder(); it != table.endInOrder(); ++it) {
        const std::string path = prefix + util::KeyValue::keyFromIterator(it);
        lines.push_back(path + "=" + util::KeyValue::valueFromIterator(it));
        flatten(util::KeyValue::childrenFromIterator(it), path + "/", lines);
    }
}

Lines flatten(const util::KeyValue& table) {
    Lines lines;
    flatten(table, "", lines);
    return lines;
}

// z=1 {y=2, x=""}, a=, M=3 {n=4 {o=5}}
util::KeyValue sample() {
    util::KeyValue table;
    table.setValue("z", "1");
    table.getChildren("z").setValue("y", "2");
    table.getChildren("z").setValue("x", "");
    table.setValue("a", "");
    table.setValue("M", "3");
    // getChildren creates the missing entry "n" with an empty value. The setValue that follows
    // fills in the 4 and must leave the child "o" in place.
    table.getChildren("M").getChildren("n").setValue("o", "5");
    table.getChildren("M").setValue("n", "4");
    return table;
}

// Neither level is in sorted order (z, a, M and y, x), so a table that lost its insertion order
// would not match.
const Lines sampleLines{"z=1", "z/y=2", "z/x=", "a=", "M=3", "M/n=4", "M/n/o=5"};

class KeyValueXmlTest : public ::testing::Test {
protected:
    void SetUp() override { useSchemaDirectory(); }
    // Runs before the members are destroyed, so the document goes before the serializer that
    // loaded it. The pointer is still null in a test that loaded nothing.
    void TearDown() override {
        if (m_document)
            m_document->release();
    }

    // Overwrites m_document without releasing the document it held, hence the release calls
    // between two reads in one test.
    util::KeyValue read(const std::string& content) {
        const std::string text = document("keyvalue", "kv", "item", "", content);
        m_document = m_serializer.loadFromMem(text.data(), text.size(), true, "kv.xml");
        return util::KeyValue(m_document->getDocumentElement());
    }

    TemporaryDirectory m_directory;
    util::XmlSerializer m_serializer;
    xercesc::DOMDocument* m_document = nullptr;
};

TEST_F(KeyValueXmlTest, ItemsAreReadWithOrWithoutWhiteSpace) {
    EXPECT_EQ(flatten(read(R"(<kv:item kv:key="only" kv:value="1"/>)")), Lines{"only=1"});
    m_document->release();
    EXPECT_EQ(flatten(read(R"(<kv:item kv:key="a" kv:value="1"/><kv:item kv:key="b" kv:value="2"/>)")),
              (Lines{"a=1", "b=2"}));
    m_document->release();
    // The line breaks and blanks between these elements must not turn into entries. The outer item
    // has no value and reads as "a=".
    EXPECT_EQ(
        flatten(read("\n <kv:item kv:key=\"a\">\n  <kv:item kv:key=\"b\" kv:value=\"2\"/>\n </kv:item>\n")),
        (Lines{"a=", "a/b=2"}));
}

TEST_F(KeyValueXmlTest, AbsentAttributesReadAsEmptyTexts) {
    // An item without a key is not dropped but stored under the empty key, which gives the line
    // "=v".
    EXPECT_EQ(flatten(read(R"(<kv:item kv:key="k"/><kv:item kv:value="v"/>)")), (Lines{"k=", "=v"}));
}

TEST_F(KeyValueXmlTest, ARepeatedKeyKeepsThePlaceAndTakesTheLaterItem) {
    const util::KeyValue table =
        read(R"(<kv:item kv:key="Color" kv:value="1"><kv:item kv:key="old"/></kv:item>)"
             R"(<kv:item kv:key="b"/><kv:item kv:key="COLOR" kv:value="2"/>)");
    // "COLOR" matches "Color": the first spelling and the place before "b" stay, the value becomes
    // 2. The child "old" is gone, whereas setValue on a present key keeps the children.
    EXPECT_EQ(flatten(table), (Lines{"Color=2", "b="}));
}

TEST_F(KeyValueXmlTest, WrittenTablesValidateAndReadBackInOrder) {
    const util::XmlString ns(util::vocabularyNamespace("keyvalue"));
    xercesc::DOMDocument* written =
        m_serializer.getDOMImplementation()->createDocument(ns, u"kv:item", nullptr);
    xercesc::DOMElement* root = written->getDocumentElement();
    // The declarations are set as plain attributes because createDocument puts none in the tree.
    // The schema location lets the saved file name its own schema when it is loaded again.
    root->setAttributeNS(xercesc::XMLUni::fgXMLNSURIName, u"xmlns:kv", ns);
    root->setAttributeNS(xercesc::XMLUni::fgXMLNSURIName, u"xmlns:xsi",
                         u"http://www.w3.org/2001/XMLSchema-instance");
    root->setAttributeNS(u"http://www.w3.org/2001/XMLSchema-instance", u"xsi:schemaLocation",
                         util::XmlString(util::vocabularySchemaLocation("keyvalue")));
    sample().toXml(root);
    const std::filesystem::path file = m_directory.path() / "table.xml";
    m_serializer.save(written, file);
    written->release();

    EXPECT_TRUE(xmllintAccepts(schemaDirectory() / "keyvalue.xsd", file));
    // An empty value is written as an empty attribute, not left out.
    EXPECT_THAT(readFile(file), ::testing::HasSubstr(R"(<kv:item kv:key="a" kv:value=""/>)"));
    m_document = m_serializer.load(file, true);
    EXPECT_EQ(flatten(util::KeyValue(m_document->getDocumentElement())), sampleLines);
}

TEST(KeyValueTest, CopiesKeepTheInsertionOrderAtEveryLevel) {
    const util::KeyValue source = sample();
    const util::KeyValue copy(source);
    util::KeyValue assigned;
    // The target starts with an entry of its own, so assignment has to replace the content: "gone"
    // would show up if it only added.
    assigned.setValue("gone", "x");
    assigned = source;
    EXPECT_EQ(flatten(copy), sampleLines);
    EXPECT_EQ(flatten(assigned), sampleLines);
}

TEST(KeyValueTest, BooleanTextsAndTheDefault) {
    util::KeyValue table;
    // Words match in any case. The other texts fit the rule that a leading number other than zero
    // is true: "1abc" counts as 1, while " true" has no number and its blank spoils the word.
    const std::pair<const char*, bool> cases[] = {
        {"TRUE", true}, {"Yes", true}, {"on", true}, {"2", true}, {"1abc", true},   {"False", false},
        {"OFF", false}, {"no", false}, {"0", false}, {"", false}, {" true", false}, {"-1", true},
    };
    for (const auto& [text, expected] : cases) {
        table.setValue("flag", text);
        // The default is the opposite of the expected result, so falling back to it would fail.
        // Even an empty text counts as present and gives false.
        EXPECT_EQ(table.getBooleanValue("flag", !expected), expected) << '"' << text << '"';
    }
    EXPECT_TRUE(table.getBooleanValue("absent", true));
    EXPECT_FALSE(table.getBooleanValue("absent", false));
    table.setBooleanValue("stored", true);
    EXPECT_EQ(table.getValue("stored", "none"), "1");
    EXPECT_TRUE(table.getBooleanValue("stored", false));
    table.setBooleanValue("stored", false);
    EXPECT_EQ(table.getValue("stored", "none"), "0");
}

TEST(KeyValueTest, IntegerTextsAndTheDefault) {
    util::KeyValue table;
    // The leading decimal digits count: "0x10" stops at the x and gives 0. A present text without
    // digits gives 0, not the default 42, and a number too large is clamped to LONG_MAX.
    const std::pair<const char*, long> cases[] = {
        {"12abc", 12}, {"abc", 0}, {"0x10", 0}, {"-7", -7}, {" +5", 5}, {"99999999999999999999", LONG_MAX},
    };
    for (const auto& [text, expected] : cases) {
        table.setValue("n", text);
        EXPECT_EQ(table.getIntegerValue("n", 42), expected) << text;
    }
    EXPECT_EQ(table.getIntegerValue("absent", 42), 42);
    table.setIntegerValue("n", -12);
    EXPECT_EQ(table.getValue("n", ""), "-12");
}

TEST(KeyValueTest, SettingAPresentKeyKeepsItsNamePlaceAndChildren) {
    util::KeyValue table;
    table.setValue("Color", "red");
    table.getChildren("Color").setValue("shade", "dark");
    table.setValue("size", "1");
    table.setValue("COLOR", "blue");
    EXPECT_EQ(flatten(table), (Lines{"Color=blue", "Color/shade=dark", "size=1"}));
    EXPECT_TRUE(table.isSet("color"));
    EXPECT_FALSE(table.isSet("colour"));
    // Asking for the children of a missing key appends that key with an empty value, so this call
    // is more than a lookup.
    table.getChildren("new");
    EXPECT_EQ(flatten(table).back(), "new=");
}

TEST(KeyValueTest, MergeWithoutOverwriteOnlyAddsNewKeys) {
    util::KeyValue table;
    table.setValue("a", "mine");
    table.getChildren("a").setValue("c", "mine");
    util::KeyValue other;
    other.setValue("A", "theirs");
    other.getChildren("A").setValue("d", "theirs");
    other.setValue("b", "theirs");
    other.getChildren("b").setValue("e", "theirs");
    // "A" matches "a", so that entry is skipped as a whole, with its child "d". The new key "b"
    // brings its child along.
    table.merge(other, false);
    EXPECT_EQ(flatten(table), (Lines{"a=mine", "a/c=mine", "b=theirs", "b/e=theirs"}));
}

TEST(KeyValueTest, MergeWithOverwriteReplacesValuesAndMergesChildren) {
    util::KeyValue table;
    table.setValue("a", "mine");
    table.getChildren("a").setValue("c", "mine");
    table.getChildren("a").setValue("keep", "mine");
    table.setValue("only", "mine");
    util::KeyValue other;
    other.setValue("A", "theirs");
    other.getChildren("A").setValue("C", "theirs");
    other.getChildren("A").setValue("d", "theirs");
    other.setValue("b", "theirs");
    // Matching entries keep their spelling and place and take the other value. The same rule
    // applies one level down: "C" replaces the value of "c", "keep" stays, and "d" is appended
    // behind it.
    table.merge(other, true);
    EXPECT_EQ(flatten(table),
              (Lines{"a=theirs", "a/c=theirs", "a/keep=mine", "a/d=theirs", "only=mine", "b=theirs"}));
}

TEST(KeyValueTest, PrintsOneQuotedLinePerTopLevelEntry) {
    util::KeyValue table;
    table.setValue("b", "2");
    table.getChildren("b").setValue("hidden", "x");
    table.setValue("a", "say \"hi\"");
    std::ostringstream out;
    out << table << "end";
    // Quotes inside a value are not escaped, children are left out, and the last entry ends with a
    // newline too, as "end" shows.
    EXPECT_EQ(out.str(), "\"b\"=\"2\"\n\"a\"=\"say \"hi\"\"\nend");
}

} // namespace
