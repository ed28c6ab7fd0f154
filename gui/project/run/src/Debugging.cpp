/*
 * Runs the program on the board under the debugger, with one such run at a time in the process.
 * startProgram() takes a process-wide flag before the base class makes the worker, and terminate()
 * gives it back after the base has ended that worker. In between, the engine's history updates
 * become a signal whose slot, under the execution mutex, has the session's observers show the
 * values.
 */
#include "tolvane/project/Debugging.h"

#include "orvogen/sim/Debugging.h"
#include "orvogen/sim/session/ExecutionSession.h"
#include "tolvane/project/Project.h"

#include <QApplication>
#include <QMessageBox>
#include <mutex>

namespace tolvane::project {

bool Debugging::s_dbgRunning = false;
std::mutex Debugging::s_dbgRunningMutex;

Debugging::Debugging(Project* project) : Execution(project) {
    connect(this, &Debugging::debuggingStepComplete, this, &Debugging::on_debuggingStepComplete);
}

// Ends the run here, since the base destructor can no longer reach the code that gives the flag
// back.
Debugging::~Debugging() {
    Debugging::terminate();
}

bool Debugging::dbgRunning() {
    const std::lock_guard lock(s_dbgRunningMutex);
    return s_dbgRunning;
}

std::unique_ptr<orvogen::sim::ExecutionThread>
Debugging::createThread(const std::shared_ptr<orvogen::model::Project>& project,
                        const std::shared_ptr<orvogen::model::Program>&) {
    // The debugger follows whatever runs on the board.
    return std::make_unique<orvogen::sim::DebuggingThread>(project);
}

void Debugging::startProgram(const std::shared_ptr<orvogen::model::Program>& program) {
    bool refused = false;
    {
        // Test and set share one lock, so of two starts at once at most one finds the flag false.
        // A refused start writes true over true.
        const std::lock_guard lock(s_dbgRunningMutex);
        refused = s_dbgRunning;
        s_dbgRunning = true;
    }
    if (refused) {
        const QString text =
            tr("There is already an active debugging session which must be terminated first.");
        if (m_refusalMessage)
            m_refusalMessage(text);
        else
            QMessageBox::critical(QApplication::activeWindow(), QCoreApplication::applicationName(), text,
                                  QMessageBox::Ok);
        return;
    }
    m_ownsDbgRunning = true;
    Execution::startProgram(program);
}

void Debugging::terminate() {
    // The termination under way does this.
    if (isTerminating()) {
        Execution::terminate();
        return;
    }
    // Fetched first, because the base drops its session; this copy keeps it alive for a last
    // announcement.
    const auto session = getExecSession();
    Execution::terminate();
    if (session)
        announceHistory(*session);
    if (!m_ownsDbgRunning)
        return;
    m_ownsDbgRunning = false;
    const std::lock_guard lock(s_dbgRunningMutex);
    s_dbgRunning = false;
}

void Debugging::on_notify(const orvogen::observer::DataRole& role, ObservableType* sender,
                          const zeb::core::variant::Variant& value) {
    if (role == orvogen::observer::DataRole::HistoryUpdated) {
        // When the worker emits this, the slot runs later from the event loop, so the worker does
        // not wait here for the execution mutex.
        emit debuggingStepComplete();
        return;
    }
    Execution::on_notify(role, sender, value);
}

void Debugging::on_debuggingStepComplete() {
    const std::lock_guard lock(getProject()->getExecutionMutex());
    if (const auto session = getExecSession())
        announceHistory(*session);
}

} // namespace tolvane::project
