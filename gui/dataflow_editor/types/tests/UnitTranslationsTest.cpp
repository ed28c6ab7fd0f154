/*
 * Compares two ways of reading the translations inside a unit description. One loads the unit
 * through the unit library and passes the parsed description to readUnitTranslations(); the other
 * lets the standalone loader read the same file. Both results become rows of key, language and
 * text and must be equal, first for the installed units and then for small documents with unusual
 * spacing, references and faults. The loader's result serves as the expected value, so the cases
 * state no texts of their own to compare with.
 */
#include "tolvane/sdf/UnitTranslations.h"

#include "RegistryFixture.h"
#include "orvogen/model/TypeRegistry.h"
#include "orvogen/sdf/ActorTypeInfo.h"
#include "orvogen/sdf/ActorTypeRegistry.h"
#include "testing/BuildTree.h"
#include "testing/TemporaryDirectory.h"
#include "util/XmlSerializer.h"
#include "zeb/qt/translation/Manager.h"

#include <gtest/gtest.h>
#include <set>
#include <tuple>

using tolvane::sdf::readUnitTranslations;
using tolvane_testing::rowsOf;
using tolvane_testing::rowsOfFile;
using Row = tolvane_testing::TranslationRow;

namespace {

const std::filesystem::path installation = testing_support::stagedDataDir();

// Unit libraries over the installed schemas and type table, with the
// manager's prefix as the program sets it.
class UnitTranslations : public ::testing::Test {
protected:
    // Runs once, before the first unit is loaded. The type table is shared by the whole process,
    // so it is loaded only if no earlier suite has done so.
    static void SetUpTestSuite() {
        util::XmlSerializer::addGlobalEntityResolverSearchPath(installation / "schemas");
        if (!orvogen::model::TypeRegistry::singleton().getType(util::XmlString("double")))
            orvogen::model::TypeRegistry::loadTypes(installation / "config/types.xml");
    }

    // The prefix is set before the unit library starts, and the destructor goes back in the
    // opposite order, so the library runs under the same prefix from init() to done().
    UnitTranslations() {
        zeb::qt::translation::Manager::singleton().setXmlNamespace(QStringLiteral("tr"));
        m_units.init();
    }
    ~UnitTranslations() override {
        m_units.done();
        zeb::qt::translation::Manager::singleton().setXmlNamespace(QString());
    }

    // The description's translations as the parsed document gives them.
    std::vector<Row> rowsOfDocument(const std::filesystem::path& file) {
        std::vector<std::shared_ptr<orvogen::sdf::ActorType>> added;
        // The library reports the types this call added. Only the first one's description is read,
        // so the file is expected to describe a single unit type.
        m_units.loadTypes(file, &added);
        if (added.empty()) {
            // Without this failure an unloaded unit would give an empty list, which would look
            // like a description whose translations are empty.
            ADD_FAILURE() << "no unit type loaded from " << file;
            return {};
        }
        return rowsOf(readUnitTranslations(*added.front()->getTypeInfo()->getDescription()));
    }

    // Declared before the unit library, so it is created first and destroyed after it.
    const util::XmlSerializer m_serializer;
    orvogen::sdf::ActorTypeRegistry m_units;
};

} // namespace

TEST_F(UnitTranslations, EveryInstalledUnitTranslatesAsItsFileDoes) {
    // Each row carries its unit's directory name, so a mismatch points to the description it came
    // from. Both lists are filled in one pass over the directories and therefore share their
    // order.
    std::vector<std::tuple<std::string, Row>> fromDocuments;
    std::vector<std::tuple<std::string, Row>> fromFiles;
    std::set<std::string> languages;
    for (const auto& entry : std::filesystem::directory_iterator(installation / "units")) {
        const std::filesystem::path file = entry.path() / "unit.xml";
        const std::string unit = entry.path().filename().string();
        for (const Row& row : rowsOfDocument(file))
            fromDocuments.emplace_back(unit, row);
        for (const Row& row : rowsOfFile(file)) {
            fromFiles.emplace_back(unit, row);
            languages.insert(std::get<1>(row));
        }
    }
    EXPECT_EQ(fromDocuments, fromFiles);
    // The comparison saw German texts, not only units without any.
    EXPECT_TRUE(languages.count("de"));
}

namespace {

struct TranslationCase {
    const char* name;
    std::string items;
};

// GoogleTest finds this function by argument type and prints the case name in its messages instead
// of the raw bytes of the struct.
void PrintTo(const TranslationCase& c, std::ostream* out) {
    *out << c.name;
}

class ParsedLikeTheFile : public UnitTranslations, public ::testing::WithParamInterface<TranslationCase> {
protected:
    testing_support::TemporaryDirectory m_directory;
};

// A small unit description with one type. The translations go in after the unit types, and the
// root element declares the "tr" prefix, so the cases can use it without declaring it.
std::string unitWith(const std::string& translations) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<unit:units xmlns:unit="http://tolvane.invalid/schema/unit"
            xmlns:tr="http://tolvane.invalid/schema/translation"
            xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
            xsi:schemaLocation="http://tolvane.invalid/schema/unit unit.xsd">
  <unit:unittypes><unit:unittype unit:id="Test Unit">
    <unit:typeTemplates/><unit:connectors><unit:in/><unit:out/></unit:connectors><unit:state/>
  </unit:unittype></unit:unittypes>
)" + translations +
           "\n</unit:units>\n";
}

} // namespace

TEST_P(ParsedLikeTheFile, GivesTheLoadersTexts) {
    // Written as unit.xml in a directory of its own, the layout the installed units have.
    const std::filesystem::path file = m_directory.file("test.unit/unit.xml", unitWith(GetParam().items));
    EXPECT_EQ(rowsOfDocument(file), rowsOfFile(file));
}

// The first two cases separate a missing block from an empty one. In "References" the German text
// resolves to "<A> & B" with a trailing space, and the French one joins two CDATA sections with
// the plain text between them. "Faults" holds an empty key, a repeated key, a repeated language,
// an empty language and a processing instruction inside an item. What becomes of the texts around
// a fault is not spelled out: both readers only have to keep and drop the same ones.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParsedLikeTheFile,
    ::testing::Values(TranslationCase{"NoBlock", ""}, TranslationCase{"EmptyBlock", "<tr:translations/>"},
                      TranslationCase{"Languages", R"(<tr:translations>
            <tr:item tr:key="Gain [] of []">
              <tr:translation tr:lang="de">Verstärkung [] von []</tr:translation>
              <tr:translation tr:lang="fr">Gain [] de []</tr:translation>
            </tr:item>
            <tr:item tr:key="Stop"><tr:translation tr:lang="de">Halt</tr:translation></tr:item>
          </tr:translations>)"},
                      TranslationCase{"Spacing", R"(<tr:translations><tr:item tr:key=" a  b ">
            <tr:translation tr:lang="de">  A
              B  </tr:translation>
            <tr:translation tr:lang="fr">   </tr:translation>
            <tr:translation tr:lang="it"></tr:translation></tr:item></tr:translations>)"},
                      TranslationCase{"References", R"(<tr:translations><tr:item tr:key="a &amp; b &#233;">
            <tr:translation tr:lang="de">&lt;A&gt; &amp; &#x42;&#32;</tr:translation>
            <tr:translation tr:lang="fr"><![CDATA[<x> & y]]> z <![CDATA[ ]]></tr:translation>
            </tr:item></tr:translations>)"},
                      TranslationCase{"Faults", R"(<tr:translations>
            <tr:item tr:key=""><tr:translation tr:lang="de">Leer</tr:translation></tr:item>
            <tr:item tr:key="k"><tr:translation tr:lang="de">K</tr:translation></tr:item>
            <tr:item tr:key="k"><tr:translation tr:lang="de">Again</tr:translation></tr:item>
            <tr:item tr:key="l"><tr:translation tr:lang="de">L</tr:translation>
              <tr:translation tr:lang="fr">L1</tr:translation>
              <tr:translation tr:lang="de">L2</tr:translation>
              <tr:translation tr:lang="it">Lost</tr:translation></tr:item>
            <tr:item tr:key="m"><tr:translation tr:lang="">M</tr:translation>
              <tr:translation tr:lang="de">Lost</tr:translation></tr:item>
            <tr:item tr:key="n"><?note a?><tr:translation tr:lang="de">Lost</tr:translation></tr:item>
          </tr:translations>)"}),
    [](const auto& info) { return std::string(info.param.name); });
