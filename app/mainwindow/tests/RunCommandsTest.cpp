// The window's run, code-generation and edit commands: a simulation of a new
// project started, suspended and resumed through the global actions, the
// generate command's question, and copying from the message dock.

#include "MainWindowFixture.h"
#include "orvoutil/Log.h"
#include "zeb/qt/log/View.h"
#include "zeb/qt/log/Window.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>

namespace mainwindow_testing {
namespace {

class RunCommands : public MainWindowTest {
protected:
    // The new project's main program running in the simulation.
    void startSimulation() {
        startedWindow();
        actions().startAllAction.trigger();
        QTRY_COMPARE_WITH_TIMEOUT(project()->executionState(), orvogen::sim::ExecutionState::Running, 10000);
    }
    ~RunCommands() override {
        if (project())
            project()->on_terminate();
    }
};

TEST_F(RunCommands, GenerateAsksBeforeEndingARunAndResumesASuspendedOne) {
    startSimulation();
    auto& a = actions();
    const QString question =
        "Generating code will terminate the execution that is currently active. Would you like to continue?";

    m_answers = {QMessageBox::No};
    a.generateAction.trigger();
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].icon, QMessageBox::Question);
    EXPECT_EQ(m_boxes[0].parent, m_window.get());
    EXPECT_EQ(m_boxes[0].title, application());
    EXPECT_EQ(m_boxes[0].text, question);
    EXPECT_EQ(m_boxes[0].buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(m_boxes[0].defaultButton, QMessageBox::No);
    EXPECT_TRUE(m_dialogs.isEmpty());
    settle();
    EXPECT_EQ(project()->executionState(), orvogen::sim::ExecutionState::Running);

    // Suspending turns off the window's own actions until the run goes on.
    ASSERT_TRUE(a.suspendGlobalAction.isEnabled());
    a.suspendGlobalAction.trigger();
    QTRY_COMPARE_WITH_TIMEOUT(project()->executionState(), orvogen::sim::ExecutionState::Suspended, 10000);
    EXPECT_FALSE(a.disableMagnifier.isEnabled());
    a.generateAction.trigger();
    QTRY_COMPARE_WITH_TIMEOUT(project()->executionState(), orvogen::sim::ExecutionState::Running, 10000);
    EXPECT_EQ(m_boxes.size(), 1u);
    EXPECT_TRUE(m_dialogs.isEmpty());

    // "&Start" goes on with a suspended run as it was started.
    a.suspendGlobalAction.trigger();
    QTRY_COMPARE_WITH_TIMEOUT(project()->executionState(), orvogen::sim::ExecutionState::Suspended, 10000);
    ASSERT_TRUE(a.startGlobalAction.isEnabled());
    a.startGlobalAction.trigger();
    QTRY_COMPARE_WITH_TIMEOUT(project()->executionState(), orvogen::sim::ExecutionState::Running, 10000);
    EXPECT_TRUE(a.disableMagnifier.isEnabled());

    // Yes ends the run before the dialog opens.
    m_answers = {QMessageBox::Yes};
    a.generateAction.trigger();
    EXPECT_EQ(m_boxes.size(), 2u);
    EXPECT_EQ(m_dialogs, QStringList{"tolvane::gui::dialog::CodeGen"});
    QTRY_COMPARE_WITH_TIMEOUT(project()->executionState(), orvogen::sim::ExecutionState::Terminated, 10000);
}

TEST_F(RunCommands, ClosingEndsTheRunAlsoWhenTheUserStaysWithTheProject) {
    startSimulation();
    project()->setLayoutModified(true);
    m_answers = {QMessageBox::Cancel};
    EXPECT_FALSE(m_window->close());
    EXPECT_EQ(m_boxes.size(), 1u);
    QTRY_COMPARE_WITH_TIMEOUT(project()->executionState(), orvogen::sim::ExecutionState::Terminated, 10000);
    EXPECT_TRUE(project()->isModified());
}

TEST_F(RunCommands, CopyWithTheFocusInTheMessageDockCopiesItsText) {
    auto& w = startedWindow();
    auto& a = actions();
    auto* dock = w.findChild<zeb::qt::log::Window*>();
    ASSERT_TRUE(dock);
    dock->show();
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    orvoutil::Log::singleton() << orvoutil::Log::Note << "a line to copy" << '\n';
    settle();
    auto* log = dock->findChild<zeb::qt::log::View*>();
    ASSERT_TRUE(log);
    log->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), log);

    a.selectAllGlobalAction.trigger();
    EXPECT_EQ(log->textCursor().selectedText(), log->toPlainText().replace('\n', QChar::ParagraphSeparator));
    QApplication::clipboard()->clear();
    a.copyGlobalAction.trigger();
    EXPECT_TRUE(QApplication::clipboard()->text().contains("a line to copy"));
    EXPECT_EQ(QApplication::clipboard()->text(), log->toPlainText());
    a.clearSelectionGlobalAction.trigger();
    EXPECT_FALSE(log->textCursor().hasSelection());

    // Elsewhere the commands go to the editors' own actions.
    const QSignalSpy copy(&a.copyAction, &QAction::triggered);
    const QSignalSpy selectAll(&a.selectAllAction, &QAction::triggered);
    const QSignalSpy clearSelection(&a.clearSelectionAction, &QAction::triggered);
    view()->setFocus();
    a.copyGlobalAction.trigger();
    a.selectAllGlobalAction.trigger();
    a.clearSelectionGlobalAction.trigger();
    EXPECT_EQ(copy.count(), 1);
    EXPECT_EQ(selectAll.count(), 1);
    EXPECT_EQ(clearSelection.count(), 1);
}

} // namespace
} // namespace mainwindow_testing
