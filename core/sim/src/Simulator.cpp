#include "orvogen/sim/Simulator.h"

#include "orvogen/Exceptions.h"
#include "orvogen/model/Project.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/sim/SimulationHookGenerator.h"
#include "orvogen/sdf/sim/SimulationStepGenerator.h"
#include "orvogen/sdf/sim/session/ExecutionSession.h"
#include "orvogen/sfc/Model.h"
#include "orvogen/sfc/sim/Simulator.h"
#include "orvogen/sim/ExecutionState.h"
#include "orvogen/sim/session/ExecutionSession.h"

#include <exception>
#include <thread>

namespace orvogen::sim {

using orvogen::observer::DataRole;
using zeb::core::variant::Variant;

Simulator::Simulator(ExecutionState* state, std::shared_ptr<session::ExecutionSession> session,
                     std::shared_ptr<orvogen::model::Program> program, const util::XTime& period)
    : m_state(state), m_session(std::move(session)), m_program(std::move(program)), m_period(period) {}

Simulator::~Simulator() = default;

void Simulator::visitProject(std::shared_ptr<orvogen::model::Project>) {
    if (const auto chart = std::dynamic_pointer_cast<orvogen::sfc::Model>(m_program))
        runChart(chart);
    else if (const auto program = std::dynamic_pointer_cast<orvogen::sdf::Model>(m_program))
        runDataflow(program);
}

void Simulator::visitProjectSettings(std::shared_ptr<orvogen::model::ProjectSettings>) {}

void Simulator::announce(DataRole role) {
    notify(role, this, Variant(m_program));
}

void Simulator::runChart(const std::shared_ptr<orvogen::sfc::Model>& chart) {
    // The interpreter paces itself by its steps' time slices.
    orvogen::sfc::sim::Simulator interpreter(m_state, m_session);
    interpreter.addAsChildObservable(this);
    announce(DataRole::ProgramStarted);
    try {
        chart->acceptGenerator(interpreter);
    } catch (...) {
        announce(DataRole::ProgramStopped);
        throw;
    }
    announce(DataRole::ProgramStopped);
}

void Simulator::runDataflow(const std::shared_ptr<orvogen::sdf::Model>& program) {
    const auto session = m_session->addSDFSession(program);
    announce(DataRole::ProgramStarted);
    try {
        orvogen::sdf::sim::SimulationStartGenerator start(session);
        program->acceptGenerator(start);
        for (;;) {
            orvogen::sdf::sim::SimulationStepGenerator step(session, m_period);
            program->acceptStepGenerator(step, true, true);
            m_state->checkState();
            std::this_thread::yield();
        }
    } catch (const ExecutionTerminatedException&) {
        stopDataflow(program, session);
        throw;
    } catch (...) {
        // The error that ended the run is the one reported; the blocks are
        // stopped all the same, so that none stays running.
        try {
            stopDataflow(program, session);
        } catch (...) {
        }
        throw;
    }
}

void Simulator::stopDataflow(const std::shared_ptr<orvogen::sdf::Model>& program,
                             const std::shared_ptr<orvogen::sdf::sim::session::ExecutionSession>& session) {
    std::exception_ptr failure;
    try {
        orvogen::sdf::sim::SimulationStopGenerator stop(session);
        program->acceptGenerator(stop);
    } catch (...) {
        failure = std::current_exception();
    }
    announce(DataRole::ProgramStopped);
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace orvogen::sim
