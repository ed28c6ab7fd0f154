/*
 * Checks how plugin kinds and their library names are read from the elements of an XML
 * description. The fixture parses a text and hands the root element to PluginInfo::create with the
 * prefix "unit" and, if wanted, a set of known kinds. The tests then compare the stored pairs, and
 * the warnings for entries that were refused. Reading keeps the first library of a kind, while the
 * setter replaces it.
 */
#include "util/PluginInfo.h"

#include "testing/CapturedLog.h"

#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/util/PlatformUtils.hpp>

namespace {

using util::PluginInfo;
using util::XmlString;

class PluginInfoTest : public ::testing::Test {
protected:
    // Runs once for the whole suite, so Xerces is up before the first parser is made and goes down
    // after the last fixture has destroyed its own.
    static void SetUpTestSuite() { xercesc::XMLPlatformUtils::Initialize(); }
    static void TearDownTestSuite() { xercesc::XMLPlatformUtils::Terminate(); }

    // The root element of `xml`, parsed without namespaces so that prefixes are
    // part of the names, as the descriptions spell them.
    xercesc::DOMElement* parse(const std::string& xml) {
        // The parser owns the document it builds. Replacing it frees the former tree, so an
        // element from an earlier call must not be used after this.
        m_parser = std::make_unique<xercesc::XercesDOMParser>();
        xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(xml.data()), xml.size(), "test");
        m_parser->parse(source);
        return m_parser->getDocument()->getDocumentElement();
    }

    // With the default empty set, kinds are not checked and each is accepted.
    std::shared_ptr<PluginInfo> read(const std::string& xml, const std::set<XmlString>& known = {}) {
        return PluginInfo::create("/descriptions/adder", parse(xml), "unit", known);
    }

    // Kept as a member because the elements returned by parse live only as long as the parser.
    std::unique_ptr<xercesc::XercesDOMParser> m_parser;
    testing_support::CapturedLog m_log;
};

TEST_F(PluginInfoTest, ReadsEveryPluginElementIncludingOneWithoutSurroundingWhiteSpace) {
    // The plugin element is the very first child, with no text node before it, and must still be
    // found.
    auto info = read(R"(<unit:plugins><unit:plugin plugin:type="simulation" )"
                     R"(plugin:library="u_adder_sim"/></unit:plugins>)");
    EXPECT_EQ(info->getPath(), std::filesystem::path("/descriptions/adder"));
    EXPECT_EQ(info->getPluginLibraryName("simulation"), "u_adder_sim");
    EXPECT_TRUE(m_log.lines().empty());

    // The comment, the white space and the element with the prefix "dev" must be passed over, so
    // "toolbar" is missing from the expected pairs.
    auto several = read(R"(<unit:plugins>
        <!-- comment --><unit:plugin plugin:type="dialog" plugin:library="u_adder_gui"/>
        <dev:plugin plugin:type="toolbar" plugin:library="foreign"/>
        <unit:plugin plugin:type="simulation" plugin:library="u_adder_sim"/></unit:plugins>)");
    std::vector<std::pair<std::string, std::string>> pairs;
    for (auto it = several->begin(); it != several->end(); ++it) {
        pairs.emplace_back(PluginInfo::typeFromIterator(it).toStdString(),
                           PluginInfo::libraryNameFromIterator(it).toStdString());
    }
    EXPECT_EQ(pairs, (std::vector<std::pair<std::string, std::string>>{{"dialog", "u_adder_gui"},
                                                                       {"simulation", "u_adder_sim"}}));
}

TEST_F(PluginInfoTest, FirstLibraryOfAKindWins) {
    auto info = read(R"(<unit:plugins>
        <unit:plugin plugin:type="simulation" plugin:library="first"/>
        <unit:plugin plugin:type="simulation" plugin:library="second"/>
    </unit:plugins>)");
    // The second element is ignored, and the warning names both the library kept and the one
    // refused.
    EXPECT_EQ(info->getPluginLibraryName("simulation"), "first");
    EXPECT_EQ(m_log.lines(),
              std::vector<std::string>{"Warning: Library name for plugin type \"simulation\" already "
                                       "set to \"first\". Ignoring library name \"second\""});
}

TEST_F(PluginInfoTest, UnknownKindsAreSkippedOnlyWhenKindsAreKnown) {
    const std::string xml =
        R"(<unit:plugins><unit:plugin plugin:type="debugger" plugin:library="dbg"/></unit:plugins>)";
    // The set is not empty here, so a kind outside it is left out with a warning.
    auto restricted = read(xml, {"simulation", "dialog"});
    EXPECT_TRUE(restricted->getPluginLibraryName("debugger").isEmpty());
    EXPECT_EQ(m_log.lines(),
              std::vector<std::string>{"Warning: Unknown plugin type \"debugger\". Ignoring."});

    // The same text without a set stores the kind.
    auto open = read(xml);
    EXPECT_EQ(open->getPluginLibraryName("debugger"), "dbg");
}

TEST_F(PluginInfoTest, MissingOrEmptyLibraryNamesAreSkipped) {
    auto info = read(R"(<unit:plugins>
        <unit:plugin plugin:type="simulation"/>
        <unit:plugin plugin:type="dialog" plugin:library=""/>
    </unit:plugins>)",
                     {"simulation", "dialog"});
    // A missing attribute is treated like an empty one. Both kinds are in the known set, so the
    // warnings can only concern the library names.
    EXPECT_EQ(info->begin(), info->end());
    EXPECT_EQ(m_log.lines(), (std::vector<std::string>{
                                 "Warning: Empty library name for plugin type \"simulation\". Ignoring.",
                                 "Warning: Empty library name for plugin type \"dialog\". Ignoring."}));
}

TEST_F(PluginInfoTest, NullElementGivesADescriptorWithoutKinds) {
    // A null element is allowed and leaves the table empty; the path is still stored.
    auto info = PluginInfo::create("/d", nullptr, "unit", {});
    EXPECT_EQ(info->getPath(), std::filesystem::path("/d"));
    EXPECT_EQ(info->begin(), info->end());
}

TEST_F(PluginInfoTest, MissingKindGivesTheNullStringAndClonesAreIndependent) {
    auto info = PluginInfo::create();
    // A kind that was never set gives a string whose character pointer is null, which is more than
    // having no characters.
    EXPECT_EQ(info->getPluginLibraryName("simulation").utf16(), nullptr);

    info->setPluginLibraryName("simulation", "one");
    auto copy = info->clone();
    // The setter overwrites "one" in the original; the clone was taken before and has to keep it.
    info->setPluginLibraryName("simulation", "two");
    EXPECT_EQ(copy->getPluginLibraryName("simulation"), "one");
    EXPECT_EQ(info->getPluginLibraryName("simulation"), "two");
}

} // namespace
