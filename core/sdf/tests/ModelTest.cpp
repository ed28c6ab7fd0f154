/*
 * Edits the graph of a program, or the program itself, and checks when it reschedules, which
 * schedule results, what its observers hear and how it settles on a name. The fixture puts the
 * model into the project and records what the model announces; a test then makes its change and
 * compares the recorded roles, senders and values. Reschedulings are counted from captured log
 * lines, so a test creates its log before the edits it wants counted. Announcements from preparing
 * a test are cleared before the step that matters.
 */
#include "GraphTestSupport.h"
#include "orvogen/gen/session/SerializationIdSession.h"
#include "orvogen/sdf/SDFScheduleNode.h"
#include "orvogen/sdf/gen/SDFVisitor.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace graph_testing;
using orvogen::sdf::Model;
using orvogen::sdf::SDFScheduleNode;
using EdgeId = SDFGraph::EdgeId;

class ModelTest : public GraphFixture {
protected:
    // The recorder is registered without a role, so announcements of different roles land in one
    // list and the tests can compare their order.
    void SetUp() override {
        GraphFixture::SetUp();
        project->addSDFModel(model);
        model->registerObserver(&announced);
    }

    // The reschedulings written to the log.
    static long reschedulings(const sdf_testing::CapturedLog& log) {
        // Whole lines are compared: a failed rescheduling logs a longer line that starts with
        // "Error:" and is not counted. The count also relies on the program still bearing the name
        // "Main".
        return std::count(log.lines().begin(), log.lines().end(), "Note: Re-scheduling \"Main\"");
    }

    // The actors fired by the flat schedule, in order.
    std::vector<std::string> firings() const {
        // Stays empty both when there is no schedule and when the schedule has no children, so
        // tests that must tell these apart also check getSchedule().
        std::vector<std::string> names;
        // Only the root's direct children are read, which is enough for a flat schedule. A leaf is
        // repeated by its count: a leaf for A with count 2 yields "A", "A".
        if (const auto root = model->getSchedule())
            for (const auto& leaf : root->getChildren())
                for (std::uint64_t i = 0; i < leaf->getCount(); ++i)
                    names.push_back(leaf->getActor()->getName().toStdString());
        return names;
    }

    // Passes no rates, so the edge consumes and produces one token per firing and starts without
    // delay. The source block must have an output named "y".
    EdgeId join(const std::shared_ptr<Actor>& from, const std::shared_ptr<Actor>& to, const char* input) {
        return graph->addEdge(from, to, from->getOutConnector("y"), to->getInConnector(input));
    }

    Recorder announced;
};

TEST_F(ModelTest, ANewProgramTakesAFreeNameAndHasNoSchedule) {
    Recorder onProject;
    project->registerObserver(DataRole::SDFModelInitialized, &onProject);

    // The project already holds "Main", so the new program is numbered. It is not added to the
    // project here: creating it is enough to pick the name and to announce it.
    const auto second = Model::create(project.get(), "Main");

    EXPECT_EQ(second->getName(), "Main2");
    EXPECT_TRUE(second->isEmpty());
    // No schedule together with an empty reason means that scheduling has not failed; after a
    // failure the reason is filled in.
    EXPECT_FALSE(second->getSchedule());
    EXPECT_TRUE(second->getUnschedulableReason().empty());
    EXPECT_EQ(second->getProject(), project.get());
    EXPECT_EQ(second->getSDFGraph()->getModel(), second.get());
    // ASSERT ends the test here when nothing was recorded, so that calls[0] below is not read from
    // an empty list.
    ASSERT_EQ(onProject.roles(), std::vector<DataRole>{DataRole::SDFModelInitialized});
    EXPECT_EQ(onProject.calls[0].sender, static_cast<ObservableBase*>(second.get()));
    EXPECT_TRUE(onProject.calls[0].value.isEmpty());
}

// Outside a bracket each edit pays for its own rescheduling: A brings the count to 1, B to 2 and
// the edge to 3. Removing B takes its edge along and adds two more, which makes 5.
TEST_F(ModelTest, EveryChangeOutsideABracketReschedulesOnce) {
    const sdf_testing::CapturedLog log;
    const auto a = add(gainType, "A");
    EXPECT_EQ(reschedulings(log), 1);
    EXPECT_FALSE(model->isEmpty());
    const auto b = add(gainType, "B");
    join(a, b, "a");
    EXPECT_EQ(reschedulings(log), 3);
    EXPECT_EQ(firings(), (std::vector<std::string>{"A", "B"}));

    announced.calls.clear();
    graph->removeActor(b);
    // The edge and the actor each reschedule.
    EXPECT_EQ(reschedulings(log), 5);
    // One rescheduling announces ProgramUpdated and then ScheduleChanged, so two of them give this
    // pair twice.
    EXPECT_EQ(announced.roles(),
              (std::vector<DataRole>{DataRole::ProgramUpdated, DataRole::ScheduleChanged,
                                     DataRole::ProgramUpdated, DataRole::ScheduleChanged}));
    // ScheduleChanged carries the new schedule as its value, the same object that getSchedule()
    // returns.
    EXPECT_EQ(announced.calls.back().value.get<std::shared_ptr<SDFScheduleNode>>(), model->getSchedule());
    EXPECT_EQ(announced.calls.back().sender, static_cast<ObservableBase*>(model.get()));
}

TEST_F(ModelTest, ABracketReschedulesOnceWhenItsOutermostLevelCloses) {
    const sdf_testing::CapturedLog log;
    model->beginUpdate();
    model->beginUpdate();
    const auto a = add(gainType, "A");
    const auto b = add(gainType, "B");
    join(a, b, "a");
    // Closes the inner of two levels, so nothing is scheduled yet. The program still counts as
    // empty although its graph already has two actors and an edge: isEmpty() follows the schedule,
    // not the graph.
    model->endUpdate(true);
    EXPECT_EQ(reschedulings(log), 0);
    EXPECT_TRUE(model->isEmpty());
    model->endUpdate(true);
    EXPECT_EQ(reschedulings(log), 1);
    EXPECT_EQ(firings(), (std::vector<std::string>{"A", "B"}));

    model->beginUpdate();
    add(gainType, "C");
    // Closing with false ends the bracket without rescheduling, so the count stays at 1 although C
    // has been added.
    model->endUpdate(false);
    EXPECT_EQ(reschedulings(log), 1);
}

// A schedule that no longer matches the graph must not stay for a run or for
// code generation to use.
TEST_F(ModelTest, AFailedSchedulingLeavesNoScheduleAndSaysWhyUntilTheGraphIsFixed) {
    const auto a = add(gainType, "A");
    const auto b = add(gainType, "B");
    const EdgeId forward = join(a, b, "a");
    ASSERT_TRUE(model->getSchedule());
    announced.calls.clear();
    const sdf_testing::CapturedLog log;

    // Closes a loop without any delay: A waits for a token from B and B for one from A, so neither
    // can fire first.
    join(b, a, "a");

    EXPECT_FALSE(model->getSchedule());
    // The graph still holds both actors and both edges; the program is empty because its schedule
    // has been dropped.
    EXPECT_TRUE(model->isEmpty());
    EXPECT_EQ(model->getUnschedulableReason(), "The graph is inconsistent.");
    EXPECT_EQ(log.complaints(),
              std::vector<std::string>{"Error: Re-scheduling \"Main\" failed: The graph is inconsistent."});
    // A failure announces the same two roles as a success. ScheduleChanged then carries a null
    // schedule, which tells observers to let go of the one they hold.
    ASSERT_EQ(announced.roles(),
              (std::vector<DataRole>{DataRole::ProgramUpdated, DataRole::ScheduleChanged}));
    EXPECT_FALSE(announced.calls[1].value.get<std::shared_ptr<SDFScheduleNode>>());
    announced.calls.clear();

    // One initial token on the edge from A to B breaks the deadlock: B reads it and fires first,
    // its output lets A fire, and A puts the token back. Hence the order B, A.
    graph->setDelay(graph->getEdge(forward), 1);

    EXPECT_TRUE(model->getSchedule());
    EXPECT_TRUE(model->getUnschedulableReason().empty());
    EXPECT_EQ(firings(), (std::vector<std::string>{"B", "A"}));
    // The rescheduling comes before the delay change itself is passed on, so whoever hears
    // EdgeDelayChanged already finds the new schedule. The model passes that announcement on with
    // the graph as its sender.
    ASSERT_EQ(announced.roles(), (std::vector<DataRole>{DataRole::ProgramUpdated, DataRole::ScheduleChanged,
                                                        DataRole::EdgeDelayChanged}));
    EXPECT_EQ(announced.calls[1].value.get<std::shared_ptr<SDFScheduleNode>>(), model->getSchedule());
    EXPECT_EQ(announced.calls[2].sender, static_cast<ObservableBase*>(graph.get()));
    EXPECT_EQ(announced.calls[2].value.get<EdgeId>(), forward);
}

TEST_F(ModelTest, RenamesAndTypeChangesAreAnnouncedWithoutRescheduling) {
    const auto a = add(gainType, "A");
    announced.calls.clear();
    const sdf_testing::CapturedLog log;

    a->setName("Alpha");
    // A rename changes no rates and no edges, so the program is reported as updated without a new
    // schedule: no ScheduleChanged follows.
    ASSERT_EQ(announced.roles(), (std::vector<DataRole>{DataRole::ActorRenamed, DataRole::ProgramUpdated}));
    EXPECT_EQ(announced.calls[0].value.get<std::shared_ptr<Actor>>(), a);
    EXPECT_EQ(announced.calls[0].sender, static_cast<ObservableBase*>(model.get()));
    announced.calls.clear();

    templateOf(a->getInConnector("a"))->setCurrentSpecializationId(float32->getId(true));
    // How many announcements a type change causes is left open; only their role is fixed. Without
    // this check the loop below would also pass on an empty list.
    ASSERT_FALSE(announced.calls.empty());
    for (const DataRole role : announced.roles())
        EXPECT_EQ(role, DataRole::ProgramUpdated);
    EXPECT_EQ(reschedulings(log), 0);
}

// Restoring or pasting many blocks at once renames each: the charts hear of
// the bracket's renames once, with its rescheduling or on their own.
TEST_F(ModelTest, RenamesWithinABracketAreAnnouncedOnceWhenItCloses) {
    const auto a = add(gainType, "A");
    // Both ways of closing a bracket must announce the update exactly once. The actors of the
    // first round stay in the graph, so the second round needs names of its own.
    for (const bool update : {true, false}) {
        announced.calls.clear();
        model->beginUpdate();
        model->beginUpdate();
        add(gainType, update ? "B" : "C");
        a->setName(update ? "Alpha" : "Beta");
        model->endUpdate(update);
        const auto inner = announced.roles();
        EXPECT_EQ(std::count(inner.begin(), inner.end(), DataRole::ProgramUpdated), 0) << "the inner end";
        model->endUpdate(update);
        const auto roles = announced.roles();
        EXPECT_EQ(std::count(roles.begin(), roles.end(), DataRole::ProgramUpdated), 1) << update;
        // One ActorRenamed comes from the new actor receiving its name as it is added, the other
        // from setName. The bracket holds back ProgramUpdated but not these.
        EXPECT_EQ(std::count(roles.begin(), roles.end(), DataRole::ActorRenamed), 2) << "each rename as it happens";
    }
}

TEST_F(ModelTest, ARunsStartAndEndArePassedOnToEveryActor) {
    const auto a = add(gainType, "A");
    const auto b = add(gainType, "B");
    Recorder onA;
    Recorder onB;
    a->registerObserver(DataRole::ExecutionSessionChanged, &onA);
    b->registerObserver(DataRole::ExecutionSessionChanged, &onB);
    announced.calls.clear();

    // The notice is given to the project, and the model repeats it to its own observers with
    // itself as the sender.
    project->on_notify(DataRole::ExecutionSessionChanged, nullptr, Variant::fromInt(7));

    ASSERT_EQ(announced.roles(), std::vector<DataRole>{DataRole::ExecutionSessionChanged});
    EXPECT_EQ(announced.calls[0].sender, static_cast<ObservableBase*>(model.get()));
    // After this call as well, each actor has passed the notice on exactly once, with the actor as
    // its sender and the value 7 unchanged.
    model->on_notify(DataRole::ExecutionSessionChanged, model.get(), Variant::fromInt(7));
    ASSERT_EQ(onA.roles(), std::vector<DataRole>{DataRole::ExecutionSessionChanged});
    EXPECT_EQ(onA.calls[0].sender, static_cast<ObservableBase*>(a.get()));
    EXPECT_EQ(onA.calls[0].value.toInt(), 7);
    EXPECT_EQ(onB.calls.size(), 1u);
}

TEST_F(ModelTest, ARenameNumbersANameAnotherProgramBearsAndKeepsItsOwn) {
    const auto sub = Model::create(project.get(), "Sub");
    project->addSDFModel(sub);
    Recorder onSub;
    sub->registerObserver(DataRole::NameChanged, &onSub);

    sub->setName("Main");
    EXPECT_EQ(sub->getName(), "Main2");
    // Observers are told the name the program ended up with, "Main2", not the one that was asked
    // for.
    ASSERT_EQ(onSub.roles(), std::vector<DataRole>{DataRole::NameChanged});
    EXPECT_EQ(onSub.calls[0].value.toString(), "Main2");

    // A program's own name does not count as taken, so "Main" is not numbered when set again, and
    // an unchanged name is not announced.
    model->setName("Main");
    EXPECT_EQ(model->getName(), "Main");
    EXPECT_TRUE(announced.calls.empty());

    model->setName("Other");
    EXPECT_EQ(model->getName(), "Other");
}

// The name is put into lower case and its space becomes an underscore, behind a fixed prefix: "My
// Loop" gives "sdfmodel_my_loop". The second program need not be in the project for this.
TEST_F(ModelTest, IdentifiesItselfByItsNameAsACIdentifier) {
    const auto session = orvogen::gen::session::SerializationIdSession::create();
    const auto other = Model::create(project.get(), "My Loop");
    EXPECT_EQ(model->getIdentifier(*session), "sdfmodel_main");
    EXPECT_EQ(other->getIdentifier(*session), "sdfmodel_my_loop");
}

// A block refers to a global variable by bearing its name: the gain called "gain" does not count,
// the writer called "speed" does.
TEST_F(ModelTest, AProgramIsReferencedByTheBlocksOfAGlobalVariable) {
    project->addGlobalVariable("speed", float32);
    const auto speed = project->globalVariableByName("speed");
    add(gainType, "gain");
    EXPECT_FALSE(project->isGlobalVariableReferenced(speed));
    add(writerType, "speed");
    EXPECT_TRUE(project->isGlobalVariableReferenced(speed));
    // The writer stays in the graph of the removed program, but only programs held by the project
    // are searched.
    project->removeSDFModel(model);
    EXPECT_FALSE(project->isGlobalVariableReferenced(speed));
}

// Derives from both bases because acceptGenerator takes any Generator and lets it in only if it is
// an SDFVisitor too. Only visitModel stores anything, so a visit that went to another method would
// leave visited null.
class ModelVisitor : public orvoutil::gen::Generator, public orvogen::sdf::gen::SDFVisitor {
public:
    void visitActor(std::shared_ptr<Actor>) override {}
    void visitActorTypeSpecialization(std::shared_ptr<orvogen::sdf::ActorTypeSpecialization>) override {}
    void visitModel(std::shared_ptr<Model> model) override { visited = model; }
    void visitSDFGraph(std::shared_ptr<SDFGraph>) override {}
    void visitSDFScheduleNode(std::shared_ptr<SDFScheduleNode>) override {}

    std::shared_ptr<Model> visited;
};

TEST_F(ModelTest, OnlyAnSDFVisitorIsLetIn) {
    ModelVisitor visitor;
    model->acceptGenerator(visitor);
    EXPECT_EQ(visitor.visited, model);
    // A plain Generator compiles as an argument but is no SDFVisitor, so the refusal happens at
    // run time, as an exception.
    orvoutil::gen::Generator stranger;
    try {
        model->acceptGenerator(stranger);
        FAIL() << "a stranger was let in";
    } catch (const orvogen::sdf::gen::NoSDFVisitor& refusal) {
        EXPECT_STREQ(refusal.what(), "Generator is not an SDFVisitor!");
    }
}

} // namespace
