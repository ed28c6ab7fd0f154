/*
 * Checks how the initial values and attributes of a variable declaration are read from XML into a
 * VariableType, and what a clone of it keeps. The fixture loads a small type table into the
 * TypeRegistry singleton and gives a template three specializations. A test then creates a
 * declaration of a primitive type or of that template, reads an XML fragment into it and compares
 * the stored values or the logged messages. The registry outlives a single test, so the fixture
 * rebuilds it before each one and drops it afterwards.
 */
#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "orvogen/model/PrimitiveType.h"
#include "orvogen/model/TypeRegistry.h"
#include "orvogen/model/TypeTemplate.h"
#include "orvogen/model/VariableType.h"
#include "orvogen/model/VariableTypeReader.h"

namespace {

using orvogen::model::Type;
using orvogen::model::TypeRegistry;
using orvogen::model::TypeTemplate;
using orvogen::model::VariableType;
using Variant = zeb::core::variant::Variant;

// The table's defaults differ per type, so that a value taken from the table
// shows.
const char* const table =
    "<types:primitive>"
    "<types:type types:id='int8' types:width='8' types:signed='true' types:defaultval='1'/>"
    "<types:type types:id='int16' types:width='16' types:signed='true' types:defaultval='2'/>"
    "<types:type types:id='float' types:width='32' types:signed='true' types:defaultval='3.5'/>"
    "</types:primitive><types:groups>"
    "<types:group types:name='group_small' types:default='int8'>"
    "<types:include types:type='int8'/><types:include types:type='int16'/></types:group>"
    "</types:groups>";

class VariableTypes : public ::testing::Test {
protected:
    // The order matters: the registry is emptied and initialised before the table is loaded, and
    // the table must be loaded before type() can find the names that the template needs.
    void SetUp() override {
        model_testing::useSchemaDirectory();
        TypeRegistry::done();
        TypeRegistry::init();
        TypeRegistry::loadTypes(m_directory.file("types.xml", model_testing::typeTable(table)));
        for (const char* name : {"int8", "int16", "float"})
            m_template->addSpecialization(type(name)->getId(false));
        // Makes int8 the current specialization, so getDefaultValue() without an argument answers
        // for int8 until a test selects another type.
        m_template->setCurrentSpecializationId(type("int8")->getId(false));
    }
    void TearDown() override { TypeRegistry::done(); }

    // Callers dereference the result at once, so the name must be one that the table defines.
    static std::shared_ptr<Type> type(const char* name) {
        return TypeRegistry::singleton().getType(util::XmlString(name));
    }

    // Reads the initial values of a declaration whose content is `content`.
    bool load(const std::shared_ptr<VariableType>& variableType, const std::string& content) {
        // The wrapper element binds the var prefix, so the fragments can use it without declaring
        // it themselves.
        const model_testing::ParsedXml xml("<var:decl xmlns:var='urn:variable'>" + content + "</var:decl>");
        return orvogen::model::loadDefaultValues(&TypeRegistry::singleton(), variableType, xml.root());
    }

    // Compares as text, so that one helper serves the integer types and float alike.
    static std::string valueOf(const std::shared_ptr<VariableType>& variableType, const char* name) {
        return variableType->getDefaultValue(type(name)->getId(false)).toString();
    }

    model_testing::TemporaryDirectory m_directory;
    // Created with the fixture object, before SetUp loads the table; its specializations can
    // therefore only be added in SetUp.
    const std::shared_ptr<TypeTemplate> m_template =
        std::static_pointer_cast<TypeTemplate>(TypeTemplate::create("T"));
};

TEST_F(VariableTypes, APlainValueSetsAPrimitiveTypesDefault) {
    const auto declaration = VariableType::create(type("int16"), "in");
    EXPECT_TRUE(load(declaration, "<var:default var:val='5'/>"));
    EXPECT_EQ(declaration->getDefaultValue().get<std::int16_t>(), 5);
}

TEST_F(VariableTypes, APrimitiveTypeWithoutValueTakesTheTableDefault) {
    const auto declaration = VariableType::create(type("int16"), "in");
    // The content has a child element but no var:default, so loading succeeds and the table's 2 is
    // stored.
    EXPECT_TRUE(load(declaration, "<var:access>read-only</var:access>"));
    EXPECT_EQ(declaration->getDefaultValue().get<std::int16_t>(), 2);
}

TEST_F(VariableTypes, UnnamedSpecializationsOfATemplateTakeTheTableDefault) {
    const auto declaration = VariableType::create(m_template, "in");
    // Only int16 and float are named and get 4; int8 is left out and keeps the table's 1.
    EXPECT_TRUE(load(declaration, "<var:default var:val='4'><var:specialization var:type='int16'/>"
                                  "<var:specialization var:type='float'/></var:default>"));
    EXPECT_EQ(valueOf(declaration, "int8"), "1");
    EXPECT_EQ(valueOf(declaration, "int16"), "4");
    EXPECT_EQ(valueOf(declaration, "float"), "4");
    EXPECT_EQ(declaration->getDefaultValue().toString(), "1");
    // The declaration uses this very template object, so switching it from int8 to float changes
    // the declaration's plain default from 1 to 4.
    m_template->setCurrentSpecializationId(type("float")->getId(false));
    EXPECT_EQ(declaration->getDefaultValue().get<float>(), 4.0f);
}

TEST_F(VariableTypes, GroupsNameTheirMembers) {
    const auto declaration = VariableType::create(m_template, "in");
    // Several var:default elements add up as long as no type is covered twice: the group gives
    // int8 and int16 the 9, the second element gives float 0.25.
    EXPECT_TRUE(load(declaration,
                     "<var:default var:val='9'><var:specializationGroup var:group='group_small'/>"
                     "</var:default><var:default var:val='0.25'>"
                     "<var:specialization var:type='float'/></var:default>"));
    EXPECT_EQ(valueOf(declaration, "int8"), "9");
    EXPECT_EQ(valueOf(declaration, "int16"), "9");
    EXPECT_EQ(valueOf(declaration, "float"), "0.25");
}

// Rejected declarations, each with its messages (located at the element).
TEST_F(VariableTypes, InvalidDeclarationsAreRejectedWithTheirMessages) {
    const std::string at = "in file \"fragment\": in element var:decl -> var:default";
    const std::string specialization = "Warning: " + at + " -> var:specialization: ";
    const std::string group = at + " -> var:specializationGroup: ";
    // The first case names float in two elements; the third names int8 directly and again through
    // group_small. An unknown group contributes no specialization, so the last case logs its own
    // error and then the one for a value without specializations. Rejection does not depend on
    // severity: the cases that log only a warning fail as well.
    const struct {
        std::string content;
        std::vector<std::string> lines;
    } cases[] = {
        {"<var:default var:val='1'><var:specialization var:type='float'/></var:default>"
         "<var:default var:val='2'><var:specialization var:type='float'/></var:default>",
         {specialization + "Invalid (duplicate?) specialization for initial value of \"float\"!"}},
        {"<var:default var:val='1'><var:specialization var:type='bool'/></var:default>",
         {specialization + "Unknown data type \"bool\" in specialization for initial value!"}},
        {"<var:default var:val='1'><var:specialization var:type='int8'/>"
         "<var:specializationGroup var:group='group_small'/></var:default>",
         {"Warning: " + group +
          "Invalid (duplicate?) specialization for initial value of \"int8\" in group specification "
          "\"group_small\"!"}},
        {"<var:default var:val='1'/>",
         {"Error: " + at +
          ": Initialization values must be specified specialization-wise for type templates!"}},
        {"<var:default var:val='1'><var:specializationGroup var:group='group_none'/></var:default>",
         {"Error: " + group + "Data type group \"group_none\" has not been defined in types.xml!",
          "Error: " + at +
              ": Initialization values must be specified specialization-wise for type templates!"}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.content);
        const model_testing::CapturedLog log;
        // Each case gets a new declaration, since values left by an earlier case could count as
        // duplicates.
        EXPECT_FALSE(load(VariableType::create(m_template, "in"), each.content));
        EXPECT_EQ(log.lines(), each.lines);
    }
}

TEST_F(VariableTypes, AnUnreadableValueIsStoredEmpty) {
    const auto declaration = VariableType::create(type("int8"), "in");
    const model_testing::CapturedLog log;
    // 300 lies outside the int8 range of -128 to 127. Loading still succeeds with a warning, and
    // the value stays empty instead of falling back to the table's 1.
    EXPECT_TRUE(load(declaration, "<var:default var:val='300'/>"));
    EXPECT_TRUE(declaration->getDefaultValue().isEmpty());
    EXPECT_EQ(log.lines(),
              std::vector<std::string>{"Warning: Unable to convert value \"300\" to type \"int8\"!"});
}

TEST_F(VariableTypes, AttributesAreReadExactlyAndTheLastWins) {
    // Without elements a variable is read-write and visible. Matching is case-sensitive, so
    // "Read-Only" and "Hidden" leave those defaults. In the last case hidden, visible, hidden ends
    // as hidden.
    const struct {
        std::string content;
        VariableType::AccessMode access;
        bool hidden;
    } cases[] = {
        {"", VariableType::ReadWrite, false},
        {"<var:access>read-only</var:access><var:visibility>hidden</var:visibility>", VariableType::ReadOnly,
         true},
        {"<var:access>Read-Only</var:access><var:visibility>Hidden</var:visibility>", VariableType::ReadWrite,
         false},
        {"<var:access>read-only</var:access><var:access>read-write</var:access>"
         "<var:visibility>hidden</var:visibility><var:visibility>visible</var:visibility>"
         "<var:visibility>hidden</var:visibility>",
         VariableType::ReadWrite, true},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.content);
        const auto declaration = VariableType::create(type("int8"), "in");
        const model_testing::ParsedXml xml("<var:decl xmlns:var='urn:variable'>" + each.content +
                                           "</var:decl>");
        orvogen::model::loadVariableAttributes(declaration, xml.root());
        EXPECT_EQ(declaration->m_accessMode, each.access);
        EXPECT_EQ(declaration->m_hidden, each.hidden);
    }
}

TEST_F(VariableTypes, ClonesCopyTheDeclarationButNotItsDescription) {
    const auto declaration = VariableType::create(m_template, "in");
    // An assertion, because the checks below rely on the 7 having been stored.
    ASSERT_TRUE(
        load(declaration, "<var:default var:val='7'><var:specialization var:type='int8'/></var:default>"));
    declaration->m_accessMode = VariableType::ReadOnly;
    declaration->m_hidden = true;
    declaration->m_info->setDescription(util::XmlString("the input"));

    const auto renamed = declaration->clone("other");
    EXPECT_EQ(renamed->m_name, "other");
    EXPECT_EQ(declaration->clone()->m_name, "in");
    // The clone holds a different template object with the same id, not a shared pointer to the
    // original.
    EXPECT_NE(renamed->getType(), declaration->getType());
    EXPECT_EQ(renamed->getType()->getXmlId(true).toStdString(), "T");
    EXPECT_EQ(renamed->m_accessMode, VariableType::ReadOnly);
    EXPECT_TRUE(renamed->m_hidden);
    EXPECT_TRUE(renamed->m_info->description().isEmpty());
    // The 7 shows that the copied template also kept int8 as its current specialization; float,
    // which the declaration did not name, carries the table's 3.5.
    EXPECT_EQ(renamed->getDefaultValue().toString(), "7");
    EXPECT_EQ(valueOf(renamed, "float"), "3.5");

    // The clone's template is its own: choosing another type leaves the original.
    std::static_pointer_cast<TypeTemplate>(renamed->getType())
        ->setCurrentSpecializationId(type("float")->getId(false));
    // With a shared template this would now read 3.5, the value for float.
    EXPECT_EQ(declaration->getDefaultValue().toString(), "7");

    const auto primitive = VariableType::create(type("int16"), "p");
    // A primitive type is not copied; the clone points to the same type object.
    EXPECT_EQ(primitive->clone()->getType(), primitive->getType());
    // Creating a declaration stores no value; the table default enters only through
    // loadDefaultValues, which was not called here.
    EXPECT_TRUE(primitive->getDefaultValue().isEmpty());
}

} // namespace
