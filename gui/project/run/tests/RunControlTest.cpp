#include "orvogen/model/GlobalVariable.h"
#include "orvogen/model/Project.h"
#include "orvogen/model/Variable.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sfc/Model.h"
#include "orvogen/sfc/SFCSimple.h"
#include "testing/CapturedLog.h"
#include "testing/Installation.h"
#include "testing/ProjectFiles.h"
#include "testing/QueuedSignalLog.h"
#include "tolvane/project/Debugging.h"
#include "tolvane/project/Project.h"
#include "tolvane/project/Simulation.h"

#include <QAction>
#include <QSignalSpy>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

using orvogen::sim::ExecutionState;
using tolvane::project::Project;
using States = std::vector<int>;
// The run control's states, heard in the test's thread: the worker tells
// some of them.
using StateLog = testing_support::QueuedSignalLog<ExecutionState::State_t>;
using ModeLog = testing_support::QueuedSignalLog<Project::Mode_t>;

// A demonstration project, loaded as the application loads it, under a GUI
// project; its chart blinks a pin until it is stopped.
class RunControl : public ::testing::Test {
protected:
    // The installed tables and the block plug-ins beside the programs.
    static void SetUpTestSuite() {
        project_file::loadInstalledTables(testing_support::stagedDataDir());
        util::PluginLoader::singleton().addGlobalSearchPath(testing_support::binDir());
    }

    RunControl() {
        util::XmlSerializer serializer;
        const auto document =
            project_file::parse(serializer, project_file::fixture("Blink.xml"));
        m_project.setOrvogenProject(project_file::read(*document));
    }

    static States states(const StateLog& log) { return States(log.values().begin(), log.values().end()); }

    // Waits until the log has heard `count` signals.
    template <class Log> static bool heard(Log& log, std::size_t count) {
        while (log.size() < count)
            if (!log.wait())
                return false;
        return true;
    }

    // The global variable the chart's first step counts its periods in.
    orvogen::model::Variable* litPeriods() const {
        return m_project.orvogenProject()->globalVariableByName("lit_periods").get();
    }

    Project m_project;
};

TEST_F(RunControl, ASimulationStartsSuspendsResumesAndStopsWithTheStatesItReports) {
    tolvane::project::Simulation simulation(&m_project, 40);
    StateLog spy(&simulation, &tolvane::project::Execution::stateChanged);

    simulation.start(true);
    // Running is told once the worker has announced its session.
    ASSERT_TRUE(heard(spy, 1));
    EXPECT_EQ(simulation.getState(), ExecutionState::Running);

    simulation.suspend();
    EXPECT_EQ(simulation.getState(), ExecutionState::Suspended);
    simulation.resume();
    EXPECT_EQ(simulation.getState(), ExecutionState::Running);
    simulation.suspend();
    // A start while suspended resumes the same run.
    simulation.start(true);
    EXPECT_EQ(simulation.getState(), ExecutionState::Running);

    simulation.terminate();
    // The end is told twice: first by the termination the engine's own
    // announcement nests, then by the user's.
    EXPECT_EQ(states(spy), (States{0, 1, 0, 1, 0, 2, 2}));
    EXPECT_EQ(simulation.getState(), ExecutionState::Terminated);
    EXPECT_EQ(m_project.getMode(), Project::EditingMode);

    // The refresh stops at its next tick: nothing is left to show.
    auto* refresh = simulation.findChild<QTimer*>();
    ASSERT_NE(refresh, nullptr);
    if (refresh->isActive()) {
        QSignalSpy ticks(refresh, &QTimer::timeout);
        ASSERT_TRUE(ticks.wait());
    }
    EXPECT_FALSE(refresh->isActive());
}

TEST_F(RunControl, StartingTheCurrentProgramWithoutOneDoesNothing) {
    tolvane::project::Simulation simulation(&m_project, 40);
    StateLog spy(&simulation, &tolvane::project::Execution::stateChanged);
    simulation.start(false);
    EXPECT_TRUE(spy.empty());
    EXPECT_EQ(simulation.getState(), ExecutionState::Terminated);
}

TEST_F(RunControl, LiveValuesComeFromTheRunningSessionOnly) {
    tolvane::project::Simulation simulation(&m_project, 40);
    orvogen::model::Variable* count = litPeriods();
    EXPECT_TRUE(simulation.read(count, nullptr).isEmpty());
    simulation.write(count, zeb::core::variant::Variant(5.0), nullptr);
    EXPECT_TRUE(simulation.read(count, nullptr).isEmpty());

    StateLog spy(&simulation, &tolvane::project::Execution::stateChanged);
    simulation.start(true);
    ASSERT_TRUE(heard(spy, 1));
    simulation.suspend();
    EXPECT_FALSE(simulation.read(count, nullptr).isEmpty());
    simulation.terminate();
    EXPECT_TRUE(simulation.read(count, nullptr).isEmpty());
}

// The project's run actions make the run control and follow its states.
TEST_F(RunControl, TheProjectsActionsRunTheMainProgram) {
    ModeLog modes(&m_project, &Project::modeChanged);
    m_project.startAllAction()->trigger();
    ASSERT_TRUE(heard(modes, 1));
    EXPECT_EQ(m_project.getMode(), Project::SimulationMode);
    ASSERT_NE(m_project.getExecution(), nullptr);

    m_project.suspendAction()->trigger();
    EXPECT_EQ(m_project.getExecution()->getState(), ExecutionState::Suspended);
    EXPECT_TRUE(m_project.startAllAction()->isEnabled());
    // Start all on a suspended run resumes it.
    m_project.startAllAction()->trigger();
    EXPECT_EQ(m_project.getExecution()->getState(), ExecutionState::Running);

    m_project.terminateAction()->trigger();
    EXPECT_EQ(m_project.getMode(), Project::EditingMode);
    EXPECT_EQ(m_project.getExecution()->getState(), ExecutionState::Terminated);
    EXPECT_TRUE(m_project.startAllAction()->isEnabled());
}

// A chart of one step that no transition leaves ends after the step; the
// end reaches the GUI through the queued state, which terminates once. The
// step lasts long enough for the start to come before the end.
TEST_F(RunControl, ARunThatEndsByItselfIsTerminatedOnce) {
    const testing_support::CapturedLog log;
    const auto core = orvogen::model::Project::create();
    const auto chart = orvogen::sfc::Model::create(core.get());
    core->addSFCModel(chart);
    const auto idle = orvogen::sdf::Model::create(core.get(), util::XmlString("Idle"));
    core->addSDFModel(idle);
    const auto step = orvogen::sfc::SFCSimple::create(chart.get(), util::XTime(0.5));
    std::static_pointer_cast<orvogen::sfc::SFCSimple>(step)->setSDFModel(idle);
    chart->setRootItem(step);
    Project project;
    project.setOrvogenProject(core);
    tolvane::project::Simulation simulation(&project, 40);
    StateLog spy(&simulation, &tolvane::project::Execution::stateChanged);

    simulation.start(true);
    while (spy.empty() || states(spy).back() != ExecutionState::Terminated)
        ASSERT_TRUE(spy.wait());
    const States seen = states(spy);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), int(ExecutionState::Terminated)), 1);
    EXPECT_EQ(simulation.getState(), ExecutionState::Terminated);
    EXPECT_EQ(project.getMode(), Project::EditingMode);
}

// One debugging run at a time; a refused run must not free the line that
// another holds.
TEST_F(RunControl, OnlyTheDebuggingRunThatTookTheLineGivesItBack) {
    const testing_support::CapturedLog log;
    tolvane::project::Debugging first(&m_project);
    tolvane::project::Debugging second(&m_project);
    QStringList refusals;
    second.setRefusalMessage([&refusals](const QString& text) { refusals.append(text); });

    StateLog spy(&first, &tolvane::project::Execution::stateChanged);
    first.start(true);
    EXPECT_TRUE(tolvane::project::Debugging::dbgRunning());
    second.start(true);
    EXPECT_EQ(refusals,
              QStringList{"There is already an active debugging session which must be terminated first."});
    second.terminate();
    EXPECT_TRUE(tolvane::project::Debugging::dbgRunning());
    first.terminate();
    EXPECT_FALSE(tolvane::project::Debugging::dbgRunning());
}

} // namespace
