/*
 * Checks how a project keeps its programs: adding, removing, finding and naming them, and passing
 * on the start of a run. The fixture listens to the project from before each test body, and the
 * tests compare the recorded roles and senders with what the calls should announce. Creating a
 * model doesn't put it in the project; that takes addSDFModel, which the helper held() does in one
 * go.
 */
#include "orvogen/model/Project.h"
#include "orvogen/sdf/Model.h"
#include "testing/HeardNotifications.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using orvogen::model::Project;
using orvogen::observer::DataRole;
using orvogen::sdf::Model;
using zeb::core::variant::Variant;
using ObservableBase = util::observer::Observable<DataRole, Variant>;

class ProjectProgramsTest : public ::testing::Test {
protected:
    void SetUp() override { project->registerObserver(&heard); }

    std::shared_ptr<Model> held(const char* name) {
        const auto model = Model::create(project.get(), name);
        project->addSDFModel(model);
        return model;
    }

    // Declared before heard, so the project still exists when the listener registered with it is
    // destroyed.
    const std::shared_ptr<Project> project = Project::create();
    testing_support::HeardNotifications heard;
};

TEST_F(ProjectProgramsTest, AProgramIsAddedAndRemovedOnceWithItselfAsSender) {
    const auto main = Model::create(project.get(), "Main");
    // Drops anything heard while the model was created, so index 0 below is the addition and index
    // 1 the removal.
    heard.clear();

    project->addSDFModel(main);
    // Adding a program that is already held changes nothing and announces nothing; the same goes
    // for the second removal below.
    project->addSDFModel(main);
    ASSERT_EQ(heard.roles.size(), 1u);
    EXPECT_EQ(heard.roles[0], DataRole::ProgramAdded);
    // The cast gives the address of the model's observable base, which is the type of pointer the
    // listener recorded.
    EXPECT_EQ(heard.senders[0], static_cast<ObservableBase*>(main.get()));
    EXPECT_EQ(project->getSDFModelCount(), 1u);
    EXPECT_EQ(Project::sdfModelFromIterator(project->getSDFModelsBegin()), main);

    project->removeSDFModel(main);
    project->removeSDFModel(main);
    ASSERT_EQ(heard.roles.size(), 2u);
    EXPECT_EQ(heard.roles[1], DataRole::ProgramRemoved);
    EXPECT_EQ(heard.senders[1], static_cast<ObservableBase*>(main.get()));
    EXPECT_EQ(project->getSDFModelCount(), 0u);
}

// The title becomes part of the test's name, so it must be unique and made of letters and digits
// only.
struct ProgramNameCase {
    const char* title;
    std::vector<const char*> held;
    const char* proposed;
    const char* unique;
};

// Takes only the parameter interface, because ProjectProgramsTest already brings the
// ::testing::Test base.
class UniqueProgramNameTest : public ProjectProgramsTest, public ::testing::WithParamInterface<ProgramNameCase> {};

TEST_P(UniqueProgramNameTest, ATakenNameGetsTheFirstFreeNumber) {
    for (const char* name : GetParam().held)
        held(name);
    EXPECT_EQ(project->generateUniqueSDFName(GetParam().proposed).toStdString(), GetParam().unique);
    // Creating a model picks the same name by itself. Asking for a name above did not reserve it,
    // or this would get the next number.
    EXPECT_EQ(Model::create(project.get(), GetParam().proposed)->getName().toStdString(), GetParam().unique);
}

// Numbering starts at 2: with "Main" held the proposal "Main" gives "Main2", and with "Main2" held
// as well it gives "Main3". Names that differ only in case don't clash.
INSTANTIATE_TEST_SUITE_P(Names, UniqueProgramNameTest,
                         ::testing::Values(ProgramNameCase{"NoProgramHeld", {}, "Main", "Main"},
                                           ProgramNameCase{"Free", {"Main", "Sub"}, "Loop", "Loop"},
                                           ProgramNameCase{"Taken", {"Main", "Sub"}, "Main", "Main2"},
                                           ProgramNameCase{"NumberedTakenToo", {"Main", "Main2"}, "Main", "Main3"},
                                           ProgramNameCase{"CaseCounts", {"Main"}, "main", "main"}),
                         [](const auto& info) { return std::string(info.param.title); });

TEST_F(ProjectProgramsTest, AProgramIsFoundByItsExactName) {
    const auto main = held("Main");
    held("Sub");
    // Stops the test if nothing is found, since the end iterator must not be turned into a model.
    ASSERT_NE(project->findSDFModel("Main"), project->getSDFModelsEnd());
    EXPECT_EQ(Project::sdfModelFromIterator(project->findSDFModel("Main")), main);
    EXPECT_EQ(project->findSDFModel("main"), project->getSDFModelsEnd());
    EXPECT_EQ(project->findSDFModel("Other"), project->getSDFModelsEnd());
}

TEST_F(ProjectProgramsTest, EveryProgramAnnouncesTheStartOfARun) {
    const auto main = held("Main");
    const auto sub = held("Sub");
    testing_support::HeardNotifications onMain;
    testing_support::HeardNotifications onSub;
    // Registered once both programs are in the project, so the counts below start after the
    // additions.
    main->registerObserver(&onMain);
    sub->registerObserver(&onSub);

    // Called directly with no sender, so the sender each listener hears must be the program
    // itself.
    project->on_notify(DataRole::ExecutionSessionChanged, nullptr, Variant());

    ASSERT_EQ(onMain.roles.size(), 1u);
    EXPECT_EQ(onMain.roles[0], DataRole::ExecutionSessionChanged);
    EXPECT_EQ(onMain.senders[0], static_cast<ObservableBase*>(main.get()));
    ASSERT_EQ(onSub.roles.size(), 1u);
    EXPECT_EQ(onSub.senders[0], static_cast<ObservableBase*>(sub.get()));
}

} // namespace
