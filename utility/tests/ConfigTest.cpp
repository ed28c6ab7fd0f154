/*
 * Tests how variable declarations in a plugin's config element become a util::Config. read() wraps
 * the given content in a complete document, parses it and builds the Config from the root element;
 * printed() turns that into one line per variable, so a single comparison covers names, values and
 * order.
 */
#include "util/Config.h"

#include "XmlTestSupport.h"
#include "util/XmlSerializer.h"

#include <gtest/gtest.h>
#include <sstream>
#include <xercesc/dom/DOM.hpp>

namespace {

using namespace xml_testing;

class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override { useSchemaDirectory(); }
    void TearDown() override {
        if (m_document)
            m_document->release();
    }

    // Meant for one call per test, since TearDown() releases just the document stored last.
    util::Config read(const std::string& content) {
        const std::string text =
            document("plugin", "plugin", "config", "", content, declaration("cfg", "config"));
        m_document = m_serializer.loadFromMem(text.data(), text.size(), true, "cfg.xml");
        return util::Config(m_document->getDocumentElement());
    }

    static std::string printed(const util::Config& config) {
        std::ostringstream out;
        out << config;
        return out.str();
    }

    util::XmlSerializer m_serializer;
    xercesc::DOMDocument* m_document = nullptr;
};

TEST_F(ConfigTest, DeclaredVariablesTakeTheirDefaultsInOrder) {
    const util::Config config =
        read("\n  <cfg:variable cfg:name=\"TOOL\" cfg:default=\"gcc\" cfg:doc=\"the compiler driver\"/>\n"
             "  <cfg:variable cfg:name=\"PORT\" cfg:default=\"/dev/ttyUSB0\"/>\n"
             "  <cfg:variable cfg:name=\"FLAGS\"/>\n");
    EXPECT_EQ(printed(config), "\"TOOL\"=\"gcc\"\n\"PORT\"=\"/dev/ttyUSB0\"\n\"FLAGS\"=\"\"\n");
    // Lookup ignores case, so "tool" finds TOOL and the fallback "none" is not used.
    EXPECT_EQ(config.getValue("tool", "none"), "gcc");
    // A declaration without a default still sets the variable, to an empty value.
    EXPECT_TRUE(config.isSet("FLAGS"));
    std::string output;
    EXPECT_TRUE(config.resolveVariables("${TOOL} -c", &output));
    EXPECT_EQ(output, "gcc -c");
}

// "tool" and "TOOL" name the same variable: the spelling and place of the first declaration stay,
// while the value becomes clang.
TEST_F(ConfigTest, ARepeatedDeclarationKeepsThePlaceAndTakesTheLaterDefault) {
    const util::Config config = read(R"(<cfg:variable cfg:name="TOOL" cfg:default="gcc"/>)"
                                     R"(<cfg:variable cfg:name="PORT" cfg:default="p"/>)"
                                     R"(<cfg:variable cfg:name="tool" cfg:default="clang"/>)");
    EXPECT_EQ(printed(config), "\"TOOL\"=\"clang\"\n\"PORT\"=\"p\"\n");
}

// Here the variable is both first and last child of the root, with no text nodes around it.
TEST_F(ConfigTest, TheOnlyVariableWithoutWhiteSpaceIsRead) {
    EXPECT_EQ(printed(read(R"(<cfg:variable cfg:name="A" cfg:default="1"/>)")), "\"A\"=\"1\"\n");
}

} // namespace
