/*
 * Hands execution states straight to a project and checks what follows from them: which run
 * actions are enabled, the project's mode and whether undo is offered. Other tests cover how the
 * start and execution modes bear on the start action, and what makes the clipboard count as
 * filled. The run tests alternate report(), which delivers a state, with reads of the project, so
 * the order of the reports matters.
 */
#include "ProjectFixture.h"
#include "tolvane/project/actions/Action.h"
#include "zeb/qt/UndoAction.h"

#include <QAction>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using orvogen::sim::ExecutionState;
using tolvane::project::Project;

// A command that does nothing but carry its kind, so undo permission depends on the kind alone.
class RunStateKind : public tolvane::project::actions::Action {
public:
    explicit RunStateKind(int kind) : Action(kind, false) {}
    void redo() override {}
    void undo() override {}
};

class ProjectRunState : public project_testing::ProjectTest {
protected:
    // What the run control object reports, as its queued signal delivers it.
    void report(ExecutionState::State_t state) {
        // The slot is called by name, so a renamed slot fails here at run time. The direct
        // connection finishes it before the call returns, and no event loop is needed.
        ASSERT_TRUE(QMetaObject::invokeMethod(&m_project, "on_executionStateChanged", Qt::DirectConnection,
                                              Q_ARG(orvogen::sim::ExecutionState::State_t, state)));
    }

    // Start all, start, suspend, terminate.
    std::vector<bool> runActions() const {
        return {m_project.startAllAction()->isEnabled(), m_project.startAction()->isEnabled(),
                m_project.suspendAction()->isEnabled(), m_project.terminateAction()->isEnabled()};
    }
};

TEST_F(ProjectRunState, TheRunActionsAndTheModeFollowTheRun) {
    QSignalSpy modes(&m_project, &Project::modeChanged);
    report(ExecutionState::Running);
    EXPECT_EQ(runActions(), (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(m_project.getMode(), Project::SimulationMode);
    report(ExecutionState::Suspended);
    EXPECT_EQ(runActions(), (std::vector<bool>{true, false, false, true}));
    EXPECT_EQ(m_project.getMode(), Project::SimulationMode);
    report(ExecutionState::Terminated);
    EXPECT_EQ(runActions(), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(m_project.getMode(), Project::EditingMode);
    // Three reports give two changes, because Suspended stays in SimulationMode. The count is
    // asserted first since at(0) needs an entry.
    ASSERT_EQ(modes.count(), 2);
    EXPECT_EQ(modes.at(0).at(0).value<Project::Mode_t>(), Project::SimulationMode);
    EXPECT_EQ(m_project.executionState(), ExecutionState::Terminated);
}

// A run's start tests the command next in line against the running mode, and
// its end lets it be replayed again.
TEST_F(ProjectRunState, UndoIsDecidedAgainWhenARunStartsAndEnds) {
    stack().push(new RunStateKind(7));
    EXPECT_TRUE(m_project.undoAction()->isEnabled());
    // Nothing is pushed or undone in between, so the report alone must refresh the undo action.
    report(ExecutionState::Running);
    EXPECT_FALSE(m_project.undoAction()->isEnabled());
    EXPECT_EQ(m_project.undoAction()->toolTip(), "Action not permitted while program is running");
    report(ExecutionState::Terminated);
    EXPECT_TRUE(m_project.undoAction()->isEnabled());
}

TEST_F(ProjectRunState, AStartModeOtherThanSimulationDisablesStart) {
    m_project.setStartMode(Project::DebuggingMode);
    EXPECT_FALSE(m_project.startAction()->isEnabled());
    report(ExecutionState::Terminated);
    // Without the debugging start mode this would be true, true, false, false; only the single
    // start is withheld.
    EXPECT_EQ(runActions(), (std::vector<bool>{true, false, false, false}));
    m_project.setExecutionMode(plugin::gui::CodeGenerationMode);
    EXPECT_TRUE(m_project.startAction()->isEnabled());
}

TEST_F(ProjectRunState, TheExecutionModeReachesTheCoreProjectOnlyWhenItChanges) {
    QSignalSpy changed(&m_project, &Project::executionModeChanged);
    // The project already starts in this mode, so setting it again must not signal.
    m_project.setExecutionMode(plugin::gui::SimulationMode);
    EXPECT_EQ(changed.count(), 0);
    m_project.setExecutionMode(plugin::gui::InterpretationMode);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(m_core->executionMode(), 1);
    EXPECT_EQ(m_project.getExecutionMode(), plugin::gui::InterpretationMode);
}

using ProjectClipboard = project_testing::ProjectTest;

TEST_F(ProjectClipboard, CopiedRatesAloneLeaveItEmpty) {
    EXPECT_TRUE(m_project.isClipboardEmpty());
    tolvane::project::Clipboard::Rates rates;
    // A null key is enough here, as the rates are only stored and read back.
    rates.insert(nullptr, {1, 2, 3});
    m_project.copy({}, {}, rates, {});
    EXPECT_TRUE(m_project.isClipboardEmpty());
    tolvane::project::Clipboard::Rates read;
    m_project.getClipboard(nullptr, nullptr, &read, nullptr);
    EXPECT_EQ(read.value(nullptr), (tolvane::project::Clipboard::EdgeRates{1, 2, 3}));
    // One null item already fills the clipboard: the number of items counts, not what they point
    // to.
    m_project.copy({}, {}, {}, tolvane::project::Clipboard::Items{nullptr});
    EXPECT_FALSE(m_project.isClipboardEmpty());
}

} // namespace
