/*
 * Checks the unit descriptions in the source tree twice: as XML files against the unit schema,
 * through an external xmllint process, and as the program's own loader sees them. The plain tests
 * work on files alone, while the fixture loads the whole units directory into a registry for each
 * test and keeps what the loader complained about. Both sides use the same file search, so the
 * number of loaded units can be compared with the number of files.
 */
#include "SdfTestSupport.h"
#include "orvogen/model/TypeTemplate.h"
#include "orvogen/sdf/ActorTypeInfo.h"

#include <gtest/gtest.h>

namespace {

using namespace sdf_testing;
using orvogen::model::Type;
using orvogen::model::TypeRegistry;
using orvogen::sdf::ActorType;
using orvogen::sdf::ActorTypeRegistry;

const std::filesystem::path unitsDirectory = dataDirectory() / "units";
const std::filesystem::path unitSchema = dataDirectory() / "schemas/unit.xsd";

// Whether libxml2's xmllint accepts the file as valid against the schema.
bool xmllintAccepts(const std::filesystem::path& schema, const std::filesystem::path& file) {
    // The single quotes keep paths with spaces whole in the shell, so neither path may itself
    // contain a single quote.
    const std::string command =
        "xmllint --noout --schema '" + schema.string() + "' '" + file.string() + "' >/dev/null 2>&1";
    // The exit status decides alone. A status other than 0 counts as a refusal, also when the
    // shell cannot start xmllint, so a test that expects a refusal needs an accepted document
    // beside it.
    return std::system(command.c_str()) == 0;
}

std::vector<std::filesystem::path> installedDescriptions() {
    std::vector<std::filesystem::path> files;
    // The search goes to any depth and its order is unspecified, so callers may count the files or
    // loop over them but not rely on positions.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(unitsDirectory)) {
        if (entry.path().filename() == "unit.xml")
            files.push_back(entry.path());
    }
    return files;
}

TEST(InstalledUnitDescriptions, AreValidForAnIndependentValidator) {
    const std::vector<std::filesystem::path> files = installedDescriptions();
    // Without a lower bound, an empty search result would let the loop below pass without checking
    // a file.
    EXPECT_GE(files.size(), 12u);
    for (const std::filesystem::path& file : files)
        EXPECT_TRUE(xmllintAccepts(unitSchema, file)) << file;
}

// The schema refuses what the loader must never see: a plug-in library named
// with a path, and a unit without its required parts.
TEST(InstalledUnitDescriptions, TheSchemaRefusesAPluginLibraryWithAPath) {
    const TemporaryDirectory directory;
    // The text stops inside the open library attribute; each document below adds the library name
    // and closes the quote and the elements.
    const std::string plugins = "<unit:plugins><unit:plugin plugin:type=\"simulation\" plugin:library=\"";
    const std::string valid = unitDocument(unitType("X", "", "", "", plugins + "u_x_sim\"/></unit:plugins>"));
    // The accepted document shows that the surrounding text is valid, so the refusals below come
    // from the library name.
    EXPECT_TRUE(xmllintAccepts(unitSchema, directory.file("valid.xml", valid)));
    // One name climbs to a parent directory, one is absolute and one holds a single backslash,
    // which the literal has to escape.
    for (const char* library : {"../u_x_sim", "/usr/lib/u_x_sim", "sub\\u_x_sim"}) {
        const std::string text =
            unitDocument(unitType("X", "", "", "", plugins + library + "\"/></unit:plugins>"));
        EXPECT_FALSE(xmllintAccepts(unitSchema, directory.file("invalid.xml", text))) << library;
    }
    // This unit has type templates and empty connector lists but nothing for its state, so it is
    // refused for an absent part and not for a bad value.
    const std::string withoutState = unitDocument(
        "<unit:unittype unit:id=\"X\"><unit:typeTemplates/><unit:connectors><unit:in/><unit:out/>"
        "</unit:connectors></unit:unittype>");
    EXPECT_FALSE(xmllintAccepts(unitSchema, directory.file("invalid.xml", withoutState)));
}

class InstalledUnits : public InstalledTypeTable {
protected:
    void SetUp() override {
        // GoogleTest calls just this override, so the base set-up has to be called by hand. It
        // runs before the log is captured, which keeps its messages out of the complaints.
        InstalledTypeTable::SetUp();
        const CapturedLog log;
        m_registry.loadActorTypes(unitsDirectory);
        // The captured log ends with this method, so its complaints are kept in a member for the
        // tests.
        m_complaints = log.complaints();
    }

    std::shared_ptr<ActorType> unit(const std::string& id) const {
        return m_registry.getType(util::XmlString(id));
    }

    ActorTypeRegistry m_registry;
    std::vector<std::string> m_complaints;
};

TEST_F(InstalledUnits, LoadWithoutAnyWarning) {
    // The streamed front() is evaluated only when the expectation fails, and then the vector has
    // an element.
    EXPECT_TRUE(m_complaints.empty()) << m_complaints.front();
    // A smaller number here would reveal a description that was dropped without a complaint.
    EXPECT_EQ(m_registry.size(), installedDescriptions().size());
}

// The direction is seen from the program: an input interface brings a value in, so it has an
// output connector and no input.
TEST_F(InstalledUnits, InterfaceUnitsCarryOneValueOfAnyPrimitiveType) {
    const auto input = unit("ZEB GmbH Input Interface");
    const auto output = unit("ZEB GmbH Output Interface");
    ASSERT_TRUE(input);
    ASSERT_TRUE(output);
    EXPECT_EQ(input->getNumInConnectors(), 0u);
    EXPECT_EQ(input->getNumOutConnectors(), 1u);
    EXPECT_EQ(output->getNumInConnectors(), 1u);
    EXPECT_EQ(output->getNumOutConnectors(), 0u);
    const std::shared_ptr<Type> declared =
        ActorType::ConnectorTypeContainer::valueFromIterator(input->getOutConnectorTypesBegin())->getType();
    EXPECT_TRUE(declared->hasSpecialization(type("string")->getId(false)));
    EXPECT_TRUE(declared->hasSpecialization(type("bool")->getId(false)));
    EXPECT_EQ(declared->getCurrentSpecializationId(), type("int16")->getId(false));
}

// Global-variable blocks pass their value through the output "value" (readers)
// or the input "new_value" (writers); the plain ones take every type a global
// variable may take, starting with int16 as a new global variable does.
TEST_F(InstalledUnits, GlobalVariableUnitsHaveTheirValueConnector) {
    // The suffix is appended to both unit names, so " Float" selects "Reader Float" and "Writer
    // Float". A null fixedType means that the connector must be a type template, which holds for
    // the plain, Pose and FloatVector kinds.
    const struct {
        const char* suffix;
        const char* fixedType;
    } kinds[] = {{"", nullptr},
                 {" Float", "float"},
                 {" Pose", nullptr},
                 {" String", "string"},
                 {" FloatVector", nullptr}};
    const TypeRegistry& table = TypeRegistry::singleton();
    for (const auto& kind : kinds) {
        const auto reader = unit(std::string("ZEB GmbH Global Variable Reader") + kind.suffix);
        const auto writer = unit(std::string("ZEB GmbH Global Variable Writer") + kind.suffix);
        ASSERT_TRUE(reader) << kind.suffix;
        ASSERT_TRUE(writer) << kind.suffix;
        EXPECT_EQ(reader->getNumConnectors(), 1u);
        EXPECT_EQ(writer->getNumConnectors(), 1u);
        for (const auto& value :
             {reader->getOutConnectorType("value"), writer->getInConnectorType("new_value")}) {
            ASSERT_TRUE(value) << kind.suffix;
            if (kind.fixedType) {
                EXPECT_EQ(value->getType(), type(kind.fixedType));
                continue;
            }
            ASSERT_TRUE(dynamic_cast<const orvogen::model::TypeTemplate*>(value->getType().get()));
            EXPECT_EQ(value->getType()->getCurrentSpecializationId(), type("int16")->getId(false));
            // The loop walks the whole type table, so a type added there must also be accepted by
            // these templates.
            for (auto entry = table.getByIdBegin(); entry != table.getByIdEnd(); ++entry)
                EXPECT_TRUE(value->getType()->hasSpecialization(entry->first))
                    << entry->second->getXmlId(true);
        }
    }
}

} // namespace
