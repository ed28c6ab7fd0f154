/*
 * Checks how the session of a simulation run stores values and follows changes to its project.
 * Reads and writes enter through the run session, which passes them on to the session of a global
 * variable, of the program that holds the block, or of a device if one is given. Where no such
 * session exists, the call returns false and leaves the caller's value alone. Global variables
 * added or removed take effect at once, while programs wait for applyProgramChanges.
 */
#include "ProgramSessionTestSupport.h"
#include "orvogen/sfc/Model.h"
#include "orvogen/sim/session/SimulationSession.h"

namespace {

using namespace program_testing;
using orvogen::sim::session::SimulationSession;

// A project with the global variable "g" and a program of a pass block, held
// by the session of a simulation that has not started yet.
class ExecutionSessionTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        // The project offers a reader block of every global variable.
        testBlock("ZEB GmbH Global Variable Reader", {}, {{"value", int16}});
        project->addGlobalVariable("g", int16);
        passing = add(pass, "pass");
        project->addSDFModel(model);
        // Created last, so that the session finds the variable and the program already in the
        // project; later additions take the path that the tests for changes during a run exercise.
        runSession = SimulationSession::create(project, clock);
    }
    void TearDown() override {
        // The session is released while the project it was made from still exists in the base
        // fixture.
        runSession.reset();
        ProgramFixture::TearDown();
    }

    // Finds only variables the project holds at the moment, so a test that removes one has to
    // fetch and keep its pointer beforehand.
    std::shared_ptr<orvogen::model::GlobalVariable> global(const std::string& name) const {
        return project->globalVariableByName(name);
    }
    int read(orvogen::model::Variable* variable) const {
        // Starts at -1, which no test writes, so a failed read cannot pass for a stored value. The
        // null pointer in the call means that no device is chosen.
        Variant value(-1);
        EXPECT_TRUE(runSession->read(variable, value, nullptr));
        return value.toInt32();
    }

    std::shared_ptr<orvogen::sim::ManualClock> clock = std::make_shared<orvogen::sim::ManualClock>();
    std::shared_ptr<Actor> passing;
    std::shared_ptr<orvogen::sim::session::ExecutionSession> runSession;
};

TEST_F(ExecutionSessionTest, GlobalVariablesKeepTheirRunValuesApartFromTheModel) {
    const auto g = global("g");
    // The model gets 3 and the run 5. Each must read back its own number, so a write in the run
    // never reaches the model's value.
    g->write(Variant(static_cast<std::int16_t>(3)));
    EXPECT_TRUE(runSession->write(g.get(), Variant(static_cast<std::int16_t>(5)), nullptr));
    EXPECT_EQ(read(g.get()), 5);
    EXPECT_EQ(g->read().toInt32(), 3);

    // Added and removed while the run lasts.
    project->addGlobalVariable("h", int16);
    EXPECT_TRUE(runSession->getGlobalVariableSession(global("h")));
    // The local pointer g keeps the variable alive after the project has dropped it, so g.get()
    // may still be passed below. Its session is gone, and the read has to fail without touching
    // the -1.
    ASSERT_TRUE(project->removeGlobalVariable(g));
    EXPECT_FALSE(runSession->getGlobalVariableSession(g));
    Variant untouched(-1);
    EXPECT_FALSE(runSession->read(g.get(), untouched, nullptr));
    EXPECT_EQ(untouched.toInt32(), -1);
}

// Blocks that convert read the "type" property on every firing; the run
// answers with the specialization of the moment, one value for every
// variable of that answer.
TEST_F(ExecutionSessionTest, TheTypePropertyFollowsTheSpecialization) {
    const auto g = global("g");
    const auto session = runSession->getGlobalVariableSession(g);
    ASSERT_TRUE(session);
    project->addGlobalVariable("h", int16);
    const auto other = runSession->getGlobalVariableSession(global("h"));
    ASSERT_TRUE(other);
    EXPECT_EQ(session->getProperty("type").toString(), "int16");
    // Equal ids show that both sessions hand out the same stored value and not two values with
    // equal text.
    EXPECT_EQ(session->getProperty("type").id(), other->getProperty("type").id());
    // Changes the type of g alone. The session obtained earlier must answer with the new type,
    // while h stays at int16.
    templateOf(g)->setCurrentSpecializationId(boolean->getId(true));
    EXPECT_EQ(session->getProperty("type").toString(), "bool");
    EXPECT_EQ(other->getProperty("type").toString(), "int16");
    templateOf(g)->setCurrentSpecializationId(int16->getId(true));
    EXPECT_EQ(session->getProperty("type").toString(), "int16");
    // After the change back, g shares the one int16 value with h again instead of getting a new
    // one.
    EXPECT_EQ(session->getProperty("type").id(), other->getProperty("type").id());
}

TEST_F(ExecutionSessionTest, BlockVariablesGoToTheSessionOfTheirProgram) {
    EXPECT_TRUE(runSession->write(passing->getInConnector("x").get(), Variant(static_cast<std::int16_t>(7)),
                                  nullptr));
    EXPECT_EQ(read(passing->getInConnector("x").get()), 7);
    // The callback is the very object that the program's session keeps for the block, so the
    // pointers are compared, not their contents.
    EXPECT_EQ(runSession->getActorCallback(passing),
              runSession->getSDFSession(model)->getActorSession(passing).get());

    // A block of a program the project does not hold has no session to go to.
    const auto other = orvogen::sdf::Model::create(project.get(), "Other");
    const auto stray =
        other->getSDFGraph()->addVertex(pass->getId(), "stray", &device, variantOf(pass, "variant")->getId());
    Variant untouched(-1);
    EXPECT_FALSE(runSession->read(stray->getInConnector("x").get(), untouched, nullptr));
    EXPECT_EQ(untouched.toInt32(), -1);
    EXPECT_EQ(runSession->getActorCallback(stray), nullptr);
}

// The editing thread only announces a program it adds or removes: the
// worker makes or drops the program's session when it applies the changes.
TEST_F(ExecutionSessionTest, ProgramsAddedDuringTheRunGetASessionAndChartsNone) {
    // The session is missing after adding and still present after removing; each time only
    // applyProgramChanges brings it into line with the project.
    const auto added = orvogen::sdf::Model::create(project.get(), "Added");
    project->addSDFModel(added);
    EXPECT_FALSE(runSession->getSDFSession(added));
    runSession->applyProgramChanges();
    EXPECT_TRUE(runSession->getSDFSession(added));
    project->removeSDFModel(added);
    EXPECT_TRUE(runSession->getSDFSession(added));
    runSession->applyProgramChanges();
    EXPECT_FALSE(runSession->getSDFSession(added));

    const auto chart = orvogen::sfc::Model::create(project.get());
    project->addSFCModel(chart);
    // Adding a chart must not disturb the session of the program that was there from the start.
    EXPECT_TRUE(runSession->getSDFSession(model));
}

TEST_F(ExecutionSessionTest, ADelegateAnnouncedOnAProgramIsAnsweredWithTheSession) {
    Recorder heardOnProgram;
    model->registerObserver(DataRole::ExecutionSessionChanged, &heardOnProgram);
    // Sent by hand on behalf of a delegate. The answer arrives on the program, not on the run
    // session, which is why the recorder is registered there.
    model->notify(DataRole::DelegateCreated, model.get(), Variant());
    ASSERT_EQ(heardOnProgram.calls.size(), 1U);
    EXPECT_EQ(heardOnProgram.calls[0].sender, model.get());
    // Converted to the interface type first, because the variant is asked for a pointer of exactly
    // that type.
    const std::shared_ptr<orvogen::sdf::plugin::RunSession> expected = runSession;
    EXPECT_EQ(heardOnProgram.calls[0].value.get<std::shared_ptr<orvogen::sdf::plugin::RunSession>>(),
              expected);
}

TEST_F(ExecutionSessionTest, EveryPollIsAnnouncedEvenWithNothingNew) {
    Recorder heard;
    runSession->registerObserver(DataRole::HistoryUpdated, &heard);
    runSession->pollHistory();
    runSession->pollHistory();
    // Stops the test if an announcement is missing, since the next line reads the second entry.
    // That entry carries an empty value.
    ASSERT_EQ(heard.calls.size(), 2U);
    EXPECT_TRUE(heard.calls[1].value.isEmpty());
}

TEST_F(ExecutionSessionTest, DevicesWithoutPluginHaveNoSession) {
    const auto& variables = project->variableDevice();
    EXPECT_FALSE(runSession->getDeviceExecutionSession(variables));
    Variant untouched(-1);
    // The variable g has a session and could be read without a device. Naming a device that has no
    // session must fail and not fall back to that value.
    EXPECT_FALSE(runSession->read(global("g").get(), untouched, variables.get()));
    EXPECT_FALSE(runSession->write(global("g").get(), Variant(1), variables.get()));
    EXPECT_EQ(untouched.toInt32(), -1);
}

TEST_F(ExecutionSessionTest, PropertiesStayWithTheModelVariable) {
    const auto g = global("g");
    // Without its place in the project, g has no session in the run. Setting and reading the
    // property still succeed because they act on the model variable itself, as the last check on g
    // shows.
    ASSERT_TRUE(project->removeGlobalVariable(g));
    EXPECT_TRUE(
        runSession->setProperty(g.get(), orvogen::model::Variable::debugProperty, Variant(true), nullptr));
    Variant value;
    EXPECT_TRUE(runSession->getProperty(g.get(), orvogen::model::Variable::debugProperty, value, nullptr));
    EXPECT_TRUE(value.toBool());
    EXPECT_TRUE(g->getProperty(orvogen::model::Variable::debugProperty).toBool());
}

} // namespace
