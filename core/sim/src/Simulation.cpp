#include "orvogen/sim/Simulation.h"

#include "RunDevices.h"
#include "orvogen/Exceptions.h"
#include "orvogen/model/Project.h"
#include "orvogen/sim/RunClock.h"
#include "orvogen/sim/Simulator.h"
#include "orvogen/sim/session/SimulationSession.h"
#include "orvoutil/Log.h"
#include "plugin/simulation/PluginException.h"

#include <cerrno>
#include <exception>
#include <sys/resource.h>
#include <unistd.h>

namespace orvogen::sim {

using orvogen::observer::DataRole;
using orvoutil::Log;
using zeb::core::variant::Variant;

namespace {

// The highest normal thread priority, as a nice value of the thread. Priority
// levels are logged the other way round (a higher level runs first).
constexpr int highestNormalNice = -2;

void raisePriority() {
    const auto thread = static_cast<id_t>(gettid());
    errno = 0;
    const int before = getpriority(PRIO_PROCESS, thread);
    if ((before == -1 && errno != 0) || setpriority(PRIO_PROCESS, thread, highestNormalNice) != 0) {
        Log::singleton() << Log::Warning << "Unable to increase priority of the simulation thread!" << '\n';
        return;
    }
    const int after = getpriority(PRIO_PROCESS, thread);
    Log::singleton() << Log::Note << "Priority of simulation thread changed from " << -before << " to "
                     << -after << '\n';
}

// Logs the failure that ended a stage of the run, whatever its kind, so that
// no exception leaves the worker and the controlling thread is always met.
void logFailure(const char* pluginPrefix, const char* otherPrefix) {
    try {
        throw;
    } catch (const ::plugin::simulation::PluginException& failure) {
        Log::singleton() << Log::Error << pluginPrefix << failure.what() << '\n';
    } catch (const ExecutionTerminatedException&) {
        // The normal end.
    } catch (const std::exception& failure) {
        Log::singleton() << Log::Error << otherPrefix << failure.what() << '\n';
    } catch (...) {
        Log::singleton() << Log::Error << otherPrefix << "unknown error" << '\n';
    }
}

} // namespace

Simulation::Simulation(std::shared_ptr<orvogen::model::Project> project,
                       std::shared_ptr<orvogen::model::Program> program, const util::XTime& period,
                       std::shared_ptr<RunClock> clock)
    : Execution(std::move(project)), m_program(std::move(program)), m_period(period),
      m_clock(std::make_shared<SuspendableClock>(std::move(clock))) {}

void Simulation::on_notify(const DataRole& role, ObservableType* sender, const Variant& value) {
    if (role == DataRole::ExecutionStateChanged) {
        if (value.get<ExecutionState::State_t>() == ExecutionState::Suspended)
            m_clock->suspend();
        else
            m_clock->resume();
    }
    Execution::on_notify(role, sender, value);
}

void Simulation::run() {
    sync();
    raisePriority();
    Log::singleton() << Log::Note << "Simulation thread ready" << '\n';

    std::shared_ptr<session::ExecutionSession> session;
    try {
        session = session::SimulationSession::create(getProject(), m_clock);
    } catch (...) {
        logFailure("Failed to start simulation: ", "Failed to start simulation: ");
    }
    const std::shared_ptr<orvogen::sdf::plugin::RunSession> announced = session;
    notify(DataRole::ExecutionSessionChanged, this, session ? Variant(announced) : Variant());
    if (session)
        simulate(session);

    terminate();
    notify(DataRole::ExecutionSessionChanged, this, Variant());
    session.reset();
    sync();
    Log::singleton() << Log::Note << "Simulation terminated" << '\n';
}

void Simulation::simulate(const std::shared_ptr<session::ExecutionSession>& session) {
    Simulator simulator(&getState(), session, m_program, m_period);
    simulator.addAsChildObservable(this);
    try {
        startDevices(*getProject(), session);
        getProject()->acceptGenerator(simulator);
    } catch (...) {
        logFailure("Simulation plugin failed with the following error: ",
                   "Simulation failed with the following generic error: ");
    }
    try {
        stopDevices(*getProject(), session);
    } catch (...) {
        logFailure("Simulation failed with the following message: ",
                   "Simulation failed with the following generic error: ");
    }
}

SimulationThread::SimulationThread(std::shared_ptr<orvogen::model::Project> project,
                                   std::shared_ptr<orvogen::model::Program> program,
                                   const util::XTime& period, std::shared_ptr<RunClock> clock)
    : ExecutionThread(
          std::make_shared<Simulation>(std::move(project), std::move(program), period, std::move(clock))) {}

Simulation& SimulationThread::getSim() const {
    return static_cast<Simulation&>(*getExecution());
}

std::shared_ptr<RunClock> SimulationThread::defaultClock() {
    return std::make_shared<SteadyClock>();
}

} // namespace orvogen::sim
