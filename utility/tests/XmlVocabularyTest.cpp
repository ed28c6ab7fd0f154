/*
 * Validates small XML instances against the vocabulary schemas with two independent validators,
 * the xmllint program and XmlSerializer, and requires the same verdict from both. The table's
 * texts are built by document() during static initialization; each test writes one of them to a
 * temporary directory of its own and passes the file to both. The valid cases need xmllint to be
 * installed, because a command that cannot run counts as a rejection. A separate test searches the
 * schema files for their namespaces.
 */
#include "XmlTestSupport.h"
#include "util/Exception.h"
#include "util/XmlSerializer.h"

#include <gtest/gtest.h>
#include <xercesc/dom/DOMDocument.hpp>

namespace {

using namespace xml_testing;

struct SchemaCase {
    const char* label;
    const char* schema; // the vocabulary's name, also its schema's file name
    std::string text;
    bool valid;
};

// GoogleTest finds this overload by argument type and prints the label for a case; without it,
// failures would show the raw bytes of the struct.
void PrintTo(const SchemaCase& c, std::ostream* os) {
    *os << c.label;
}

// These two must stay above the table, which uses them: variables in one source file are
// initialized in order of definition.
const std::string env = declaration("env", "environment");
const std::string cfg = declaration("cfg", "config");

// Each schema with a small valid instance and broken ones. xmllint and our
// parser must both give the expected verdict.
const SchemaCase schemaCases[] = {
    {"kv nested items", "keyvalue",
     document("keyvalue", "kv", "item", R"( kv:key="a" kv:value="1")",
              R"(<kv:item kv:key="b"/><kv:item kv:value="2"><kv:item kv:key="c" kv:value=""/></kv:item>)"),
     true},
    {"kv attribute without prefix", "keyvalue", document("keyvalue", "kv", "item", R"( key="a")", ""), false},
    {"kv foreign child", "keyvalue", document("keyvalue", "kv", "item", "", "<kv:entry/>"), false},
    {"env operations", "environment",
     document("environment", "env", "append", R"( env:variable="PATH" env:value="/opt/bin")", ""), true},
    {"env text inside", "environment", document("environment", "env", "include", R"( env:filter="*")", "x"),
     false},
    {"cfg variable", "config",
     document("config", "cfg", "variable", R"( cfg:name="TOOL" cfg:default="gcc" cfg:doc="the compiler")",
              ""),
     true},
    {"cfg unknown attribute", "config", document("config", "cfg", "variable", R"( cfg:nmae="TOOL")", ""),
     false},
    {"plugin list", "plugin",
     document("plugin", "plugin", "plugins", "",
              R"(<plugin:plugin plugin:type="simulation" plugin:library="u_add_sim"/><plugin:plugin/>)"),
     true},
    {"plugin library with a directory", "plugin",
     document("plugin", "plugin", "plugins", "",
              R"(<plugin:plugin plugin:type="simulation" plugin:library="../lib/u_add_sim"/>)"),
     false},
    {"plugin environment filter", "plugin",
     document(
         "plugin", "plugin", "environment", "",
         R"(<env:exclude env:filter="*"/><env:include env:filter="PATH"/><env:set env:variable="A" env:value="1"/>)",
         env),
     true},
    {"plugin environment with a cfg element", "plugin",
     document("plugin", "plugin", "environment", "", R"(<cfg:variable cfg:name="A"/>)", env + cfg), false},
    {"plugin config", "plugin",
     document("plugin", "plugin", "config", "",
              R"(<cfg:variable cfg:name="PORT" cfg:default="/dev/ttyUSB0"/>)", cfg),
     true},
};

class VocabularySchema : public ::testing::TestWithParam<SchemaCase> {
protected:
    // The members below are constructed before SetUp runs, so the search path is added after the
    // serializer exists but before it loads anything.
    void SetUp() override { useSchemaDirectory(); }

    // Declared first and so destroyed last: the directory is removed only after the serializer is
    // gone.
    TemporaryDirectory m_directory;
    util::XmlSerializer m_serializer;
};

TEST_P(VocabularySchema, XmllintAndTheParserAgree) {
    const SchemaCase& c = GetParam();
    const std::filesystem::path file = m_directory.path() / "instance.xml";
    writeFile(file, c.text);

    EXPECT_EQ(xmllintAccepts(schemaDirectory() / (std::string(c.schema) + ".xsd"), file), c.valid);
    bool loaded = true;
    try {
        // Only the verdict matters, so the loaded document is released at once. Any exception
        // other than the loading error escapes and fails the test rather than passing for a
        // rejection.
        m_serializer.load(file, true)->release();
    } catch (const util::ErrorLoadingXmlFileException&) {
        loaded = false;
    }
    EXPECT_EQ(loaded, c.valid);
}

INSTANTIATE_TEST_SUITE_P(Table, VocabularySchema, ::testing::ValuesIn(schemaCases));

TEST(XmlVocabularyTest, EverySchemaNamesItsOwnNamespace) {
    for (const char* name : {"keyvalue", "environment", "config", "plugin"}) {
        const std::string schema = readFile(schemaDirectory() / (std::string(name) + ".xsd"));
        // This is a plain text search, so the schema has to write the attribute exactly so, with
        // double quotes and no spaces around the equals sign.
        EXPECT_NE(schema.find("targetNamespace=\"" + util::vocabularyNamespace(name) + "\""),
                  std::string::npos)
            << name;
    }
}

} // namespace
