/*
 * Runs the program on the PC and polls its session from a timer while it runs. The base class does
 * the starting and ending; this class adds the timer and keeps the session that the worker
 * withdraws, so that a run ending by itself can still show its final values. Where both mutexes
 * are needed, the project's is taken before m_lastSessionMutex, and new code must keep that order.
 */
#include "tolvane/project/Simulation.h"

#include "orvogen/sim/Simulation.h"
#include "orvogen/sim/session/ExecutionSession.h"
#include "tolvane/project/Project.h"

#include <mutex>
#include <QSettings>
#include <QTimer>

namespace tolvane::project {

Simulation::Simulation(Project* project, int refreshIntervalMs)
    : Execution(project), m_refreshTimer(new QTimer(this)) {
    // An interval of 40, for example, gives at most 25 polls a second.
    m_refreshTimer->setInterval(refreshIntervalMs);
    connect(m_refreshTimer, &QTimer::timeout, this, &Simulation::on_refreshTimer_timeout);
}

Simulation::~Simulation() {
    Execution::terminate();
    m_refreshTimer->stop();
}

std::unique_ptr<orvogen::sim::ExecutionThread>
Simulation::createThread(const std::shared_ptr<orvogen::model::Project>& project,
                         const std::shared_ptr<orvogen::model::Program>& program) {
    // Read at every start: the preferences may have changed it.
    const double seconds = QSettings().value(QStringLiteral("Models/SDF/DefaultTimeSlice")).toDouble();
    return std::make_unique<orvogen::sim::SimulationThread>(project, program, util::XTime(seconds));
}

void Simulation::startProgram(const std::shared_ptr<orvogen::model::Program>& program) {
    Execution::startProgram(program);
    m_refreshTimer->start();
    // on_notify() keeps a session only if none is kept yet, so one left from an earlier run must
    // go.
    const std::lock_guard lock(m_lastSessionMutex);
    m_lastSession.reset();
}

void Simulation::suspend() {
    const std::lock_guard lock(getProject()->getExecutionMutex());
    Execution::suspend();
    m_refreshTimer->stop();
}

void Simulation::resume() {
    Execution::resume();
    // Without a worker the first tick stops the timer again.
    m_refreshTimer->start();
}

void Simulation::terminate() {
    // The termination under way does this.
    if (!isTerminating()) {
        const std::lock_guard lock(getProject()->getExecutionMutex());
        const std::lock_guard lastLock(m_lastSessionMutex);
        // Tells the two endings apart. When the user ends a run, the engine's announcement follows
        // inside Execution::terminate() and clears this, so the next tick just stops the timer.
        // When the run ends by itself, the announcement came earlier, this stays true and the next
        // tick does the final refresh.
        m_finalRefreshPending = true;
        if (!m_refreshTimer->isActive())
            m_refreshTimer->start();
    }
    Execution::terminate();
}

void Simulation::on_notify(const orvogen::observer::DataRole& role, ObservableType* sender,
                           const zeb::core::variant::Variant& value) {
    if (role == orvogen::observer::DataRole::ExecutionSessionChanged) {
        const std::lock_guard lock(getProject()->getExecutionMutex());
        {
            const std::lock_guard lastLock(m_lastSessionMutex);
            // Must come before the base call, which replaces the session with null.
            if (value.isEmpty() && !m_lastSession)
                m_lastSession = getExecSession();
        }
        Execution::on_notify(role, sender, value);
        return;
    }
    if (role == orvogen::observer::DataRole::ExecutionStateChanged)
        m_finalRefreshPending = false;
    Execution::on_notify(role, sender, value);
}

void Simulation::on_refreshTimer_timeout() {
    const std::lock_guard lock(getProject()->getExecutionMutex());
    if (const auto session = getExecSession())
        session->pollHistory();
    // Reads and clears in one step, so the final refresh is done once per request.
    if (!m_finalRefreshPending.exchange(false)) {
        // A run the user ended has nothing left to show.
        if (!getThread())
            m_refreshTimer->stop();
        return;
    }
    m_refreshTimer->stop();
    const std::lock_guard lastLock(m_lastSessionMutex);
    if (m_lastSession) {
        announceHistory(*m_lastSession);
        m_lastSession.reset();
    }
}

} // namespace tolvane::project
