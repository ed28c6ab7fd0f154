/*
 * Checks that a global variable stays in the project as long as a program holds a block that reads
 * or writes it. The fixture builds a project with the int16 variable "x" and a program with one
 * block, and the test parameter decides whether that block is the reader or the writer. The test
 * first expects the removal to fail with an exception and to leave the state as it was, then takes
 * the block out and expects the same call to succeed. The installed tables have to be loaded
 * before this, because the setup looks up types and actor types in process-wide registries.
 */
#include "orvogen/Exceptions.h"
#include "orvogen/device/model/DeviceInstance.h"
#include "orvogen/model/Project.h"
#include "orvogen/sdf/ActorVariantRegistry.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/SDFGraph.h"
#include "testing/ProjectFiles.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using orvogen::model::Project;

struct BlockCase {
    // Becomes the suffix of the generated test name, so it may hold only letters, digits and
    // underscores and must differ between the cases.
    const char* title;
    // The variant of the block placed in the program.
    const char* variant;
    // Has to fit the variant above: the setup looks for the variant under the actor type of this
    // name.
    const char* unitType;
};

// A project with the global variable "x" and a program with one block of it.
class GlobalVariableRemovalTest : public ::testing::TestWithParam<BlockCase> {
protected:
    // Runs once, before the first fixture object exists, so the tables are in place when the
    // members below create the project.
    static void SetUpTestSuite() { project_file::loadInstalledTables(project_file::installedData()); }

    void SetUp() override {
        m_project->addSDFModel(m_program);
        // Must come before the variant lookup: the variable's reader and writer are variants of
        // the variable device, named after it, so "x" gives "x reader" and "x writer".
        m_project->addGlobalVariable(
            "x", orvogen::model::TypeRegistry::singleton().getType(util::XmlString("int16")));
        m_variable = m_project->globalVariableByName("x");
        const auto variant = m_project->actorVariantRegistry()->getAVD(
            m_program,
            orvogen::sdf::ActorTypeRegistry::singleton().getId(util::XmlString(GetParam().unitType)),
            util::XmlString(GetParam().variant), m_project->variableDevice().get());
        // A fatal failure in the setup keeps the test body from running, so the body can use the
        // block unchecked.
        ASSERT_TRUE(variant);
        m_block = m_program->getSDFGraph()->addVertex(variant->getActorTypeId(), "x",
                                                      m_project->variableDevice().get(), variant->getId());
        ASSERT_TRUE(m_block);
    }

    bool offers(const char* variant) const {
        return m_project->variableDevice()->hasDynamicActorVariant(util::XmlString(variant));
    }

    // Declared first and so destroyed last: the XML library keeps running until the project and
    // the program are gone.
    util::XmlSerializer m_running;
    std::shared_ptr<Project> m_project = Project::create();
    std::shared_ptr<orvogen::sdf::Model> m_program = orvogen::sdf::Model::create(m_project.get(), "Main");
    std::shared_ptr<orvogen::model::GlobalVariable> m_variable;
    std::shared_ptr<orvogen::sdf::Actor> m_block;
};

// Removing the variable would take its reader and writer along; while a block
// uses either, the removal is refused before anything changes, so the project
// still holds the variable and its device still offers both.
TEST_P(GlobalVariableRemovalTest, IsRefusedWhileABlockUsesItAndChangesNothing) {
    try {
        m_project->removeGlobalVariable(m_variable);
        // Reached only if nothing was thrown; an exception of another type leaves the try block
        // and fails the test as well.
        FAIL() << "a variable in use was removed";
    } catch (const orvogen::ActorVariantIsInUse& refusal) {
        EXPECT_EQ(refusal.what(), "Actor variant \"" + std::string(GetParam().variant) +
                                      "\" in device \"Variables\" is still in use.");
    }
    // Compares addresses, so a variable that was removed and made again under the same name would
    // not pass.
    EXPECT_EQ(m_project->globalVariableByName("x").get(), m_variable.get());
    EXPECT_TRUE(offers("x reader"));
    EXPECT_TRUE(offers("x writer"));

    // With the block out of the graph nothing uses the variants any more, and the call refused
    // above now goes through.
    m_program->getSDFGraph()->removeActor(m_block);
    EXPECT_TRUE(m_project->removeGlobalVariable(m_variable));
    EXPECT_FALSE(m_project->globalVariableByName("x"));
    EXPECT_FALSE(offers("x reader"));
    EXPECT_FALSE(offers("x writer"));
}

INSTANTIATE_TEST_SUITE_P(Blocks, GlobalVariableRemovalTest,
                         ::testing::Values(BlockCase{"Reader", "x reader", "ZEB GmbH Global Variable Reader"},
                                           BlockCase{"Writer", "x writer",
                                                     "ZEB GmbH Global Variable Writer"}),
                         [](const auto& info) { return std::string(info.param.title); });

} // namespace
