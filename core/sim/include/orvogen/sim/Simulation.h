#pragma once

#include "orvogen/sim/Execution.h"
#include "orvogen/sim/ExecutionThread.h"
#include "util/XTime.h"

#include <memory>

namespace orvogen::model {
class Program;
}

namespace orvogen::sim::session {
class ExecutionSession;
}

namespace orvogen::sim {

class RunClock;
class SuspendableClock;

// A simulation run of a project on the PC: every block computes through its
// simulation plug-in and every device through its device plug-in, on the
// worker thread. The run announces its execution session on the execution
// (ExecutionSessionChanged; the empty value when it ends or could not be
// built). Every failure ends the run by itself: it is logged, the program and
// the devices are stopped, and the state becomes terminated.
class Simulation : public Execution {
public:
    // `program` is a chart or a dataflow program of the project; `period` is
    // the length of every period of a dataflow main program on `clock`. The
    // periods and the blocks go by `clock` less the time the run spends
    // suspended.
    Simulation(std::shared_ptr<orvogen::model::Project> project,
               std::shared_ptr<orvogen::model::Program> program, const util::XTime& period,
               std::shared_ptr<RunClock> clock);

    void run() override;
    // Stops the run's time while the run is suspended, then passes the
    // state's announcements on.
    void on_notify(const orvogen::observer::DataRole& role, ObservableType* sender,
                   const zeb::core::variant::Variant& value) override;

private:
    // Starts the devices, runs the program and stops the devices, logging
    // every failure.
    void simulate(const std::shared_ptr<session::ExecutionSession>& session);

    std::shared_ptr<orvogen::model::Program> m_program;
    util::XTime m_period;
    std::shared_ptr<SuspendableClock> m_clock;
};

// The worker thread of a simulation, started at once; joined on destruction.
class SimulationThread : public ExecutionThread {
public:
    // On the real-time clock unless a test gives one.
    SimulationThread(std::shared_ptr<orvogen::model::Project> project,
                     std::shared_ptr<orvogen::model::Program> program, const util::XTime& period,
                     std::shared_ptr<RunClock> clock = defaultClock());

    Simulation& getSim() const;

private:
    static std::shared_ptr<RunClock> defaultClock();
};

} // namespace orvogen::sim
