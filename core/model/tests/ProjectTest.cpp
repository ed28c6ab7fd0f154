/*
 * Checks how a project keeps its global variables, execution mode and settings, and what its
 * observers hear of changes. Variables enter by name or as objects, are looked up by name, and
 * report their changes to the project, which passes them on under its own name. Most tests follow
 * one pattern: bring the project into a state, clear the watcher, act once, then compare the
 * recorded roles, senders and values. Refused operations are checked twice, by their result and by
 * the silence of the watcher.
 */
#include "orvogen/model/Project.h"

#include "orvogen/Exceptions.h"
#include "orvogen/gen/ProjectVisitor.h"
#include "orvogen/model/TypeRegistry.h"
#include "orvogen/model/TypeTemplate.h"
#include "orvogen/sdf/ActorVariantRegistry.h"
#include "testing/HeardNotifications.h"
#include "testing/ProjectFiles.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using orvogen::model::GlobalVariable;
using orvogen::model::Project;
using orvogen::model::ProjectSettings;
using orvogen::model::Type;
using orvogen::model::TypeRegistry;
using orvogen::model::TypeTemplate;
using orvogen::model::VariableType;
using orvogen::observer::DataRole;
using zeb::core::variant::Variant;

// Gives each test a new project with the watcher already registered, so notifications from the
// test's own preparation are recorded too and have to be cleared before the step under test.
class ProjectTest : public ::testing::Test {
protected:
    // A global variable comes with its reader and writer blocks: the block
    // types, like the variable types, are the installed ones.
    static void SetUpTestSuite() { project_file::loadInstalledTables(project_file::installedData()); }
    void SetUp() override { project->registerObserver(&watcher); }

    // Makes a variable that names the project but is not yet held by it; until addGlobalVariable
    // is called, a lookup does not find it. Two variables of one name can therefore exist side by
    // side.
    std::shared_ptr<GlobalVariable> variable(const std::string& name) {
        return GlobalVariable::create(int16, VariableType::ReadWrite, name, project.get());
    }

    // The global variable the project named in its notification `index`.
    std::shared_ptr<GlobalVariable> heardVariable(std::size_t index) const {
        // at() throws when fewer notifications arrived than expected, so a missing one fails the
        // test instead of reading past the end.
        return watcher.values.at(index).get<std::shared_ptr<GlobalVariable>>();
    }

    // Lists the names in the project's own iteration order, not in the order of adding, so
    // comparisons with this list check the order as well.
    std::vector<std::string> names() const {
        std::vector<std::string> result;
        for (auto entry = project->getGlobalVariablesBegin(); entry != project->getGlobalVariablesEnd();
             ++entry)
            result.push_back(Project::globalVariableNameFromIterator(entry));
        return result;
    }

    // Looked up while the fixture is constructed, which GoogleTest does after SetUpTestSuite, so
    // the installed types are already loaded.
    const std::shared_ptr<Type> int16 = TypeRegistry::singleton().getType(util::XmlString("int16"));
    const std::shared_ptr<Type> float32 = TypeRegistry::singleton().getType(util::XmlString("float"));
    const std::shared_ptr<Project> project = Project::create();
    testing_support::HeardNotifications watcher;
};

TEST_F(ProjectTest, ANewProjectIsAnEmptySimulationProject) {
    const std::shared_ptr<Project> fresh = Project::create();
    const ProjectSettings& settings = *fresh->settings();
    ASSERT_EQ(settings.size(), 1u);
    EXPECT_EQ(ProjectSettings::keyFromIterator(settings.begin()), "generic");
    const util::KeyValue& generic = ProjectSettings::childrenFromIterator(settings.begin());
    ASSERT_EQ(generic.size(), 1u);
    EXPECT_EQ(generic.getValue("executionMode", ""), "simulation");
    EXPECT_EQ(fresh->executionMode(), 0);
    EXPECT_EQ(fresh->getGlobalVariableCount(), 0u);
    EXPECT_EQ(fresh->filename(), "");
    EXPECT_FALSE(fresh->remoteSession());
    EXPECT_FALSE(fresh->getProgramRef());
    ASSERT_TRUE(fresh->actorVariantRegistry());
    EXPECT_EQ(fresh->actorVariantRegistry()->size(), 0u);
    // The registry belongs to one project; sharing it with the fixture's project would mix their
    // actor variants.
    EXPECT_NE(fresh->actorVariantRegistry(), project->actorVariantRegistry());
}

// A mode number with the text expected for it in the settings.
struct ModeNumberCase {
    int mode;
    const char* text;
};

// Needs no variable types, so it builds on the plain parameter fixture and loads no installed
// tables.
class ProjectModeTest : public ::testing::TestWithParam<ModeNumberCase> {};

TEST_P(ProjectModeTest, ModeIsStoredAsGivenAndMirroredWithoutNotification) {
    const std::shared_ptr<Project> project = Project::create();
    testing_support::HeardNotifications watcher;
    project->registerObserver(&watcher);

    project->setExecutionMode(GetParam().mode);

    EXPECT_EQ(project->executionMode(), GetParam().mode);
    // Group and key are spelt differently from the "generic" and "executionMode" of a new project,
    // yet reach the same entry because lookups ignore case.
    EXPECT_EQ(project->settings()->getChildren("GENERIC").getValue("executionmode", ""), GetParam().text);
    EXPECT_TRUE(watcher.roles.empty());
}

// Numbers other than 1 and 2 are written as "simulation", while executionMode() still returns the
// number given: after setting 7 the settings say "simulation" and the project says 7.
INSTANTIATE_TEST_SUITE_P(Modes, ProjectModeTest,
                         ::testing::Values(ModeNumberCase{1, "interpretation"},
                                           ModeNumberCase{2, "codeGeneration"},
                                           ModeNumberCase{0, "simulation"}, ModeNumberCase{7, "simulation"},
                                           ModeNumberCase{-1, "simulation"}));

TEST_F(ProjectTest, AddingByNameMakesAReadWriteVariableAndAnnouncesIt) {
    project->addGlobalVariable("speed", float32);

    const auto speed = project->globalVariableByName("speed");
    ASSERT_TRUE(speed);
    EXPECT_EQ(speed->accessMode(), VariableType::ReadWrite);
    // The variable's type is a template whose current specialization is the type asked for, so the
    // identifier is compared and not the type object.
    EXPECT_EQ(std::static_pointer_cast<TypeTemplate>(speed->getType())->getCurrentSpecializationId(),
              float32->getId(true));
    ASSERT_EQ(watcher.roles, std::vector<DataRole>{DataRole::GlobalVariableAdded});
    EXPECT_EQ(watcher.senders[0], project.get());
    EXPECT_EQ(heardVariable(0), speed);
}

TEST_F(ProjectTest, AddingByNameRefusesAnEmptyOrHeldNameSilently) {
    project->addGlobalVariable("speed", int16);
    const auto speed = project->globalVariableByName("speed");
    watcher.clear();

    project->addGlobalVariable("", int16);
    // The name is held, so the call does nothing, even though the type differs. Had the variable
    // been replaced, the pointer comparison below would fail.
    project->addGlobalVariable("speed", float32);

    EXPECT_EQ(names(), std::vector<std::string>{"speed"});
    EXPECT_EQ(project->globalVariableByName("speed"), speed);
    EXPECT_TRUE(watcher.roles.empty());
}

// Storing a second variable under a held name used to drop the first while it
// still reported to the project.
TEST_F(ProjectTest, AddingAVariableUnderAHeldNameIsRefusedAndChangesNothing) {
    const auto first = variable("speed");
    const auto second = variable("speed");
    project->addGlobalVariable(first);
    watcher.clear();

    // Adding an object under a held name throws, whereas adding by name in the test above just
    // returns without effect.
    EXPECT_THROW(project->addGlobalVariable(second), orvogen::NameIsNotUniqueException);

    EXPECT_EQ(project->globalVariableByName("speed"), first);
    EXPECT_EQ(project->getGlobalVariableCount(), 1u);
    EXPECT_TRUE(watcher.roles.empty());
    // The refused variable is not followed: its changes reach nobody.
    second->write(Variant::fromInt16(3));
    EXPECT_TRUE(watcher.roles.empty());
}

TEST_F(ProjectTest, RenamingOntoAHeldNameIsRefusedAndBothVariablesStay) {
    const auto speed = variable("speed");
    const auto limit = variable("limit");
    project->addGlobalVariable(speed);
    project->addGlobalVariable(limit);
    watcher.clear();

    // Written as try and catch because the message is checked as well; FAIL catches the case that
    // the rename goes through.
    try {
        speed->setVarName("limit");
        FAIL() << "the rename was taken";
    } catch (const orvogen::NameIsNotUniqueException& refusal) {
        EXPECT_STREQ(refusal.what(), "The name limit has already been used.");
    }

    EXPECT_EQ(speed->getVarName(), "speed");
    // "limit" comes first because the names are iterated in order, although "speed" was added
    // earlier.
    EXPECT_EQ(names(), (std::vector<std::string>{"limit", "speed"}));
    EXPECT_EQ(project->globalVariableByName("speed"), speed);
    EXPECT_EQ(project->globalVariableByName("limit"), limit);
    EXPECT_TRUE(watcher.roles.empty());
    // Both are still followed.
    limit->write(Variant::fromInt16(1));
    speed->write(Variant::fromInt16(2));
    EXPECT_EQ(watcher.roles, (std::vector<DataRole>{DataRole::ValueChanged, DataRole::ValueChanged}));
}

TEST_F(ProjectTest, ARenamedVariableIsFoundUnderItsNewNameOnly) {
    const auto speed = variable("speed");
    project->addGlobalVariable(speed);
    watcher.clear();

    speed->setVarName("velocity");

    EXPECT_FALSE(project->globalVariableByName("speed"));
    EXPECT_EQ(project->globalVariableByName("velocity"), speed);
    // A rename is announced as one notification, not as a removal followed by an addition.
    ASSERT_EQ(watcher.roles, std::vector<DataRole>{DataRole::VariableRenamed});
    EXPECT_EQ(watcher.senders[0], project.get());
    EXPECT_EQ(heardVariable(0), speed);
}

TEST_F(ProjectTest, ChangesOfHeldVariablesArePassedOnWithTheProjectAsSender) {
    const auto speed = variable("speed");
    project->addGlobalVariable(speed);
    watcher.clear();

    speed->write(Variant::fromInt16(4));
    // The type is changed on the template itself, not through the variable, and still has to reach
    // the project's observers.
    std::static_pointer_cast<TypeTemplate>(speed->getType())
        ->setCurrentSpecializationId(float32->getId(true));
    // Sent with the variable as sender; the watcher must nevertheless see the project as sender
    // and find the variable in the value.
    speed->notify(DataRole::VariableHistoryUpdated, speed.get(), Variant());

    // The type change converts the value first.
    EXPECT_EQ(watcher.roles,
              (std::vector<DataRole>{DataRole::ValueChanged, DataRole::ValueChanged, DataRole::TypeChanged,
                                     DataRole::VariableHistoryUpdated}));
    for (std::size_t index = 0; index < watcher.roles.size(); ++index) {
        EXPECT_EQ(watcher.senders[index], project.get());
        EXPECT_EQ(heardVariable(index), speed);
    }
}

TEST_F(ProjectTest, RemovingEndsTheFollowingAndRefusesWhatIsNotHeld) {
    const auto speed = variable("speed");
    const auto limit = variable("limit");
    // Has the same name as a held variable but is another object, so refusing its removal shows
    // that the object counts and not the name.
    const auto stranger = variable("limit");
    project->addGlobalVariable(speed);
    project->addGlobalVariable(limit);
    watcher.clear();

    EXPECT_FALSE(project->removeGlobalVariable(stranger));
    EXPECT_FALSE(project->removeGlobalVariable(""));
    EXPECT_FALSE(project->removeGlobalVariable("unknown"));
    EXPECT_TRUE(watcher.roles.empty());

    EXPECT_TRUE(project->removeGlobalVariable(speed));
    EXPECT_TRUE(project->removeGlobalVariable("limit"));
    EXPECT_EQ(watcher.roles,
              (std::vector<DataRole>{DataRole::GlobalVariableRemoved, DataRole::GlobalVariableRemoved}));
    EXPECT_EQ(heardVariable(0), speed);
    EXPECT_EQ(heardVariable(1), limit);
    EXPECT_EQ(project->getGlobalVariableCount(), 0u);

    watcher.clear();
    // The removed variable lives on through the test's own pointer, but neither a write nor a
    // rename may reach the project's observers any more.
    speed->write(Variant::fromInt16(1));
    speed->setVarName("limit");
    EXPECT_TRUE(watcher.roles.empty());
}

TEST_F(ProjectTest, GlobalVariablesAreIteratedInByteOrderOfTheirNames) {
    for (const char* name : {"b", "B", "a", "_x"})
        project->addGlobalVariable(name, int16);
    // By byte value "B" is 0x42, "_" 0x5F, "a" 0x61 and "b" 0x62, so capitals come before the
    // underscore and small letters after it. Names that differ only in case are separate
    // variables.
    EXPECT_EQ(names(), (std::vector<std::string>{"B", "_x", "a", "b"}));
    EXPECT_FALSE(project->globalVariableByName("A"));
}

// Joins the two roles needed here: acceptGenerator takes a Generator, and the project and its
// settings demand that it is a ProjectVisitor too. It keeps what it is handed, so the test can
// compare the objects.
class Visitor : public orvoutil::gen::Generator, public orvogen::gen::ProjectVisitor {
public:
    void visitProject(std::shared_ptr<Project> visited) override { project = visited; }
    void visitProjectSettings(std::shared_ptr<ProjectSettings> visited) override { settings = visited; }

    std::shared_ptr<Project> project;
    std::shared_ptr<ProjectSettings> settings;
};

TEST_F(ProjectTest, OnlyAProjectVisitorIsLetIn) {
    Visitor visitor;
    project->acceptGenerator(visitor);
    project->settings()->acceptGenerator(visitor);
    EXPECT_EQ(visitor.project, project);
    EXPECT_EQ(visitor.settings, project->settings());

    // A generator that is no ProjectVisitor is refused with an exception, not passed over in
    // silence.
    orvoutil::gen::Generator stranger;
    EXPECT_THROW(project->acceptGenerator(stranger), orvogen::gen::NoProjectVisitor);
    EXPECT_THROW(project->settings()->acceptGenerator(stranger), orvogen::gen::NoProjectVisitor);
}

} // namespace
