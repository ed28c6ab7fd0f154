/*
 * Runs a project's subprogram in the simulation engine and collects, period by period, the text of
 * its output values. An observer learns the current execution session from the simulation's
 * notifications, and a callback on the clock reads the outputs through that session. The callback
 * also ends the run, so the number of rows in the trace decides when the simulation stops.
 */
#include "EngineTrace.h"

#include "orvogen/model/Project.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/Connector.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/SDFGraph.h"
#include "orvogen/sim/Simulation.h"
#include "orvogen/sim/session/ExecutionSession.h"
#include "testing/PeriodClock.h"
#include "testing/ValueText.h"
#include "util/XTime.h"
#include "zeb/core/variant/Variant.h"

#include <stdexcept>

namespace differential {

using orvogen::observer::DataRole;
using testing_support::valueText;
using zeb::core::variant::Variant;

namespace {

unsigned engineRunCount = 0;

// Follows the run's execution session and, at the end of each period, reads
// the blocks' outputs into the trace; ends the run after the last period.
class EngineRecorder : public util::observer::Observer<DataRole, Variant> {
public:
    EngineRecorder(const orvogen::sdf::Model& subprogram, const Graph& graph, unsigned periods,
                   const std::vector<PeriodRead>& extraReads)
        : m_periods(periods), m_outputs(outputConnectors(subprogram, graph)), m_extraReads(extraReads) {}
    ~EngineRecorder() override { detachFromObservables(); }

    void run(orvogen::sim::SimulationThread& thread,
             const std::shared_ptr<testing_support::PeriodClock>& clock) {
        m_simulation = &thread.getSim();
        clock->atPeriodEnd = [this] { periodEnded(); };
        // Registered before the start, so that a session announced while the simulation starts is
        // not missed.
        m_simulation->registerObserver(this);
        m_simulation->start();
        m_simulation->sync();
        m_simulation->sync();
        // The callback captures this recorder, and the clock is shared with the thread, so it must
        // not keep the callback after the run.
        clock->atPeriodEnd = nullptr;
    }

    void on_notify(const DataRole& role, ObservableType*, const Variant& value) override {
        if (role != DataRole::ExecutionSessionChanged)
            return;
        const auto session = value.get<std::shared_ptr<orvogen::sdf::plugin::RunSession>>();
        // A session of another kind leaves the last one in place.
        if (auto* running = dynamic_cast<orvogen::sim::session::ExecutionSession*>(session.get()))
            m_session = running;
    }

    Trace trace;

private:
    void periodEnded() {
        // Periods that still end after the request to terminate add no row.
        if (trace.size() == m_periods)
            return;
        std::vector<std::string> row;
        for (const auto& output : m_outputs) {
            Variant value;
            m_session->read(output.get(), value, nullptr);
            row.push_back(valueText(value));
        }
        for (const PeriodRead& read : m_extraReads)
            row.push_back(read(*m_session));
        trace.push_back(std::move(row));
        // With m_periods 5, the fifth call brings the size to 5 and terminates; a sixth returns at
        // the top.
        if (trace.size() == m_periods)
            m_simulation->terminate();
    }

    const unsigned m_periods;
    std::vector<std::shared_ptr<orvogen::sdf::Connector>> m_outputs;
    // Only a reference: the caller's vector must outlive the recorder.
    const std::vector<PeriodRead>& m_extraReads;
    orvogen::sim::Simulation* m_simulation = nullptr;
    orvogen::sim::session::ExecutionSession* m_session = nullptr;
};

} // namespace

Trace simulate(const std::shared_ptr<orvogen::model::Project>& project, const Graph& graph, unsigned periods,
               const std::vector<PeriodRead>& extraReads) {
    const std::shared_ptr<orvogen::sdf::Model>& subprogram = subprogramOf(*project);
    // Declared before the thread, so it is destroyed after it.
    EngineRecorder recorder(*subprogram, graph, periods, extraReads);
    const auto clock = std::make_shared<testing_support::PeriodClock>();
    orvogen::sim::SimulationThread thread(project, subprogram, util::XTime(0.01), clock);
    recorder.run(thread, clock);
    // A run that throws is not counted.
    ++engineRunCount;
    // A member of a local is not moved implicitly; without the move the trace would be copied.
    return std::move(recorder.trace);
}

unsigned engineRuns() {
    return engineRunCount;
}

} // namespace differential
