#include "TemplateTestSupport.h"
#include "orvogen/CodeTemplate.h"
#include "orvogen/sdf/ActorType.h"
#include "orvogen/sdf/ActorTypeRegistry.h"
#include "orvoutil/gen/c/CSourceFile.h"
#include "testing/ExternalCommand.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using namespace template_testing;
using orvogen::sdf::ActorType;
using orvoutil::gen::c::CSourceFile;

class UnitCodeSections : public TemplateFixture {
protected:
    std::string written(const std::shared_ptr<CodeTemplate>& codeTemplate) {
        const auto file = CSourceFile::create(m_directory.path(), "", "out.c");
        codeTemplate->generate(toolChain, *file, nullptr, sessionAt(ServiceLevel::none));
        return textOf(*file);
    }

    orvogen::sdf::ActorTypeRegistry m_units;
};

TEST_F(UnitCodeSections, EachSectionOfTheDescriptionBecomesTheTemplateOfItsRole) {
    m_units.loadActorTypes(fixtures() / "units");
    const std::shared_ptr<ActorType> average = m_units.getType(util::XmlString("Test Average"));
    ASSERT_TRUE(average);
    EXPECT_FALSE(average->getCodeTemplate(CodeTemplate::GlobalRole));
    EXPECT_FALSE(average->getCodeTemplate(CodeTemplate::LocalRole));
    EXPECT_FALSE(average->getCodeTemplate(CodeTemplate::StopRole));
    EXPECT_EQ(std::distance(average->getCodeTemplatesBegin(), average->getCodeTemplatesEnd()), 2);

    const auto start = average->getCodeTemplate(CodeTemplate::StartRole);
    ASSERT_TRUE(start);
    EXPECT_EQ(written(start), "\nstate->sum = 0;\nstate->count = 0;\n");
    EXPECT_TRUE(start->loadAttributes(toolChain).getBooleanValue("inline-allowed", false));

    const auto step = average->getCodeTemplate(CodeTemplate::StepRole);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->getDocumentPath(), fixtures() / "units/Average.unit/unit.xml");
    EXPECT_EQ(written(step),
              "\nstate->sum += value;\n\tstate->count++;\n*mean = state->sum / state->count;\n");

    const std::shared_ptr<ActorType> plain = m_units.getType(util::XmlString("Test Plain"));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->getCodeTemplatesBegin(), plain->getCodeTemplatesEnd());
}

// The schemas, checked by another validator on the descriptions the tests read.
TEST(TemplateSchemas, AcceptTheTestDescriptions) {
    const std::filesystem::path schemas = project_file::installedData() / "schemas";
    for (const auto& [schema, file] : {std::pair{"unit.xsd", "units/Average.unit/unit.xml"},
                                       {"template.xsd", "main.xml"},
                                       {"template.xsd", "average.xml"}}) {
        EXPECT_TRUE(testing_support::xmllintAccepts(schemas / schema, fixtures() / file)) << file;
    }
}

} // namespace
