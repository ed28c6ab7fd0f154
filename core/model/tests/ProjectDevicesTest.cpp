/*
 * Checks the device instances of a project: their order, adding and removing them, the numbering
 * of taken names, and the block variants an instance offers to programs. Creating an instance and
 * adding it are separate steps, and an instance counts as held by the project once
 * addDeviceInstance has taken it. The last two tests follow the variants through removal and
 * adding back, comparing what the instance has bound with what the project's registry knows.
 */
#include "orvogen/device/model/DeviceInstance.h"
#include "orvogen/model/Project.h"
#include "orvogen/sdf/ActorVariantRegistry.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/SDFGraph.h"
#include "testing/ProjectFiles.h"
#include "testing/HeardNotifications.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using orvogen::device::model::DeviceInstance;
using orvogen::model::Project;
using orvogen::observer::DataRole;
using zeb::core::variant::Variant;

class ProjectDevicesTest : public ::testing::Test {
protected:
    // Fills the process-wide type registry in which generic() looks up its type. The suite derived
    // from this fixture inherits the call, so the tables can be loaded more than once in one
    // process.
    static void SetUpTestSuite() { project_file::loadInstalledTables(project_file::installedData()); }

    // Makes an instance without adding it. The name is a proposal: if the project already holds
    // it, the instance comes back with a numbered one.
    std::shared_ptr<DeviceInstance> generic(const std::string& name) {
        const auto type =
            orvogen::device::model::DeviceTypeRegistry::singleton().getByXmlId(util::XmlString("Generic"));
        return type->createDeviceInstance(m_project.get(), util::XmlString(name));
    }

    std::vector<std::string> names() const {
        std::vector<std::string> held;
        for (auto entry = m_project->getDeviceInstancesBeginInOrder();
             entry != m_project->getDeviceInstancesEndInOrder(); ++entry)
            held.push_back(Project::deviceInstanceFromIterator(entry)->instanceName().toStdString());
        return held;
    }

    // Declared ahead of m_project, so it is constructed before the project and destroyed after it.
    util::XmlSerializer m_running;
    std::shared_ptr<Project> m_project = Project::create();
};

TEST_F(ProjectDevicesTest, ANewProjectHoldsOnlyItsVariableDevice) {
    ASSERT_TRUE(m_project->variableDevice());
    EXPECT_EQ(names(), std::vector<std::string>{"Variables"});
    EXPECT_EQ(m_project->deviceInstances().front(), m_project->variableDevice());
    EXPECT_EQ(m_project->variableDevice()->getProject(), m_project.get());
}

TEST_F(ProjectDevicesTest, InstancesAreAddedOnceAndRemovedKeepingTheOthersInOrder) {
    testing_support::HeardNotifications heard;
    m_project->registerObserver(&heard);
    const auto first = generic("First");
    const auto second = generic("Second");
    const auto third = generic("Third");
    // The instance `second` is listed twice; the repeated add must neither move it nor send a
    // notification, which is why three additions are expected below for four calls.
    for (const auto& instance : {first, second, third, second})
        m_project->addDeviceInstance(instance);
    EXPECT_EQ(names(), (std::vector<std::string>{"Variables", "First", "Second", "Third"}));

    EXPECT_TRUE(m_project->removeDeviceInstance(second));
    EXPECT_EQ(names(), (std::vector<std::string>{"Variables", "First", "Third"}));
    EXPECT_EQ(heard.roles,
              (std::vector<DataRole>{DataRole::DeviceInstanceAdded, DataRole::DeviceInstanceAdded,
                                     DataRole::DeviceInstanceAdded, DataRole::DeviceInstanceRemoved}));
    std::vector<std::shared_ptr<DeviceInstance>> instances;
    // The value of a notification is the instance concerned, for a removal as well as for an
    // addition.
    for (const auto& value : heard.values)
        instances.push_back(value.get<std::shared_ptr<DeviceInstance>>());
    EXPECT_EQ(instances, (std::vector<std::shared_ptr<DeviceInstance>>{first, second, third, second}));
    EXPECT_FALSE(m_project->isDeviceInstanceReferenced(first));
}

// The `held` names are added in order to a new project, then `proposed` is asked for. The
// project's own "Variables" device is present too without being listed.
struct UniqueNameCase {
    std::vector<std::string> held;
    std::string proposed;
    std::string expected;
};

class ProjectDeviceNameTest : public ProjectDevicesTest,
                              public ::testing::WithParamInterface<UniqueNameCase> {};

TEST_P(ProjectDeviceNameTest, ATakenNameGetsTheFirstFreeNumberInParentheses) {
    for (const std::string& name : GetParam().held)
        m_project->addDeviceInstance(generic(name));
    EXPECT_EQ(m_project->generateUniqueDeviceInstanceName(util::XmlString(GetParam().proposed)).toStdString(),
              GetParam().expected);
}

// Numbering starts at 2 and moves past numbers in use: with "Board" and "Board (2)" held, "Board"
// becomes "Board (3)". Case matters, so "board" is free beside "Board".
INSTANTIATE_TEST_SUITE_P(Names, ProjectDeviceNameTest,
                         ::testing::Values(UniqueNameCase{{}, "Board", "Board"},
                                           UniqueNameCase{{"Board"}, "Board", "Board (2)"},
                                           UniqueNameCase{{"Board", "Board (2)"}, "Board", "Board (3)"},
                                           UniqueNameCase{{"Board"}, "board", "board"},
                                           UniqueNameCase{{}, "Variables", "Variables (2)"}));

TEST_F(ProjectDevicesTest, AnInstanceMadeUnderATakenNameIsNumbered) {
    m_project->addDeviceInstance(generic("Board"));
    EXPECT_EQ(generic("Board")->instanceName().toStdString(), "Board (2)");
}

// The variants of the instance that the program's blocks could be made from:
// bound to the program by the instance and found in the project's registry.
std::size_t variantsBoundFor(const Project& project, const DeviceInstance& instance,
                             const orvogen::sdf::Model& program) {
    const auto& registry = *project.actorVariantRegistry();
    std::size_t bound = 0;
    for (const auto& [key, variant] : instance.boundActorVariants()) {
        // Comparing the pointers leaves out a variant that the instance still lists but the
        // registry no longer returns under its id.
        if (key.first == &program && registry.getType(variant->getId()) == variant)
            ++bound;
    }
    return bound;
}

// Its blocks are no longer written, so a block made from a variant bound
// after the removal would name a device the saved file lacks.
TEST_F(ProjectDevicesTest, ARemovedInstanceOffersNothingToANewProgram) {
    const auto instance = generic("Board");
    m_project->addDeviceInstance(instance);
    ASSERT_TRUE(m_project->removeDeviceInstance(instance));

    const auto late = orvogen::sdf::Model::create(m_project.get(), "Late");
    // The program is made and added after the removal, so a variant counted below could come only
    // from an instance that is no longer held.
    m_project->addSDFModel(late);

    EXPECT_EQ(variantsBoundFor(*m_project, *instance, *late), 0u);
}

// Adding it back, as undoing the removal does, offers its blocks to the
// programs made meanwhile.
TEST_F(ProjectDevicesTest, AnInstanceAddedBackIsBoundToTheProgramsMadeMeanwhile) {
    const auto instance = generic("Board");
    m_project->addDeviceInstance(instance);
    const auto early = orvogen::sdf::Model::create(m_project.get(), "Early");
    m_project->addSDFModel(early);
    const std::size_t offered = variantsBoundFor(*m_project, *instance, *early);
    // Without this check the comparisons below could pass as 0 equal to 0.
    ASSERT_GT(offered, 0u);
    ASSERT_TRUE(m_project->removeDeviceInstance(instance));
    const auto late = orvogen::sdf::Model::create(m_project.get(), "Late");
    m_project->addSDFModel(late);

    // At this point `early` was bound before the removal and `late` was made while the instance
    // was out; both must end with the same count, so `early` must not gain a second set.
    m_project->addDeviceInstance(instance);

    EXPECT_EQ(variantsBoundFor(*m_project, *instance, *early), offered);
    EXPECT_EQ(variantsBoundFor(*m_project, *instance, *late), offered);
    // Beyond counting, one variant is looked up for `late` and a block is made from it, which
    // shows that the binding can be used.
    const auto variant = m_project->actorVariantRegistry()->getAVD(
        late, orvogen::sdf::ActorTypeRegistry::singleton().getId("ZEB GmbH Addition"), {}, instance.get());
    ASSERT_TRUE(variant);
    EXPECT_TRUE(
        late->getSDFGraph()->addVertex(variant->getActorTypeId(), "sum", instance.get(), variant->getId()));
}

} // namespace
