// Code generation: the generate command and the start pop-up's profiles.

#include "tolvane/gui/MainWindow.h"
#include "tolvane/gui/dialog/CodeGen.h"
#include "tolvane/profile/Profile.h"
#include "tolvane/project/Execution.h"

#include <QAction>
#include <QCoreApplication>
#include <mutex>

namespace tolvane::gui {

// A suspended run goes on instead: generating code would end it.
void MainWindow::on_generateAction_triggered() {
    if (m_activeProject) {
        project::Execution* execution = m_activeProject->getExecution();
        if (execution && execution->getState() == orvogen::sim::ExecutionState::Suspended) {
            execution->start(true);
            return;
        }
    }
    runCodeGeneration(nullptr);
}

void MainWindow::on_profileAction_triggered() {
    if (const auto* action = qobject_cast<const QAction*>(sender()))
        runCodeGeneration(action->data().value<profile::ProfilePtr>());
}

void MainWindow::runCodeGeneration(const std::shared_ptr<profile::Profile>& profile) {
    project::Project* project = m_activeProject;
    if (!project)
        return;
    // The lock is not held while the run is ended: the worker takes it to
    // announce the end that the termination waits for.
    bool active = false;
    {
        const std::lock_guard lock(project->getExecutionMutex());
        const project::Execution* execution = project->getExecution();
        active = execution && execution->getState() != orvogen::sim::ExecutionState::Terminated;
    }
    if (active) {
        if (ask(QMessageBox::Question, QCoreApplication::applicationName(),
                tr("Generating code will terminate the execution that is currently active. Would you like "
                   "to continue?"),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
            return;
        project->terminateAction()->trigger();
    }
    dialog::CodeGen codeGen(this, project, profile);
    codeGen.exec();
    if (!codeGen.startRequested())
        return;
    project->setStartMode(project::Project::DebuggingMode);
    project->startAction()->setEnabled(false);
    project->startAllAction()->trigger();
}

} // namespace tolvane::gui
