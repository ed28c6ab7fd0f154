#include "orvogen/sim/Execution.h"

#include "orvogen/model/Project.h"
#include "orvoutil/Log.h"

namespace orvogen::sim {

using orvogen::observer::DataRole;
using orvoutil::Log;

namespace {

void logStateChange(const char* state) {
    Log::singleton() << Log::Note << "Execution state changed to \"" << state << "\"" << '\n';
}

} // namespace

Execution::Execution(std::shared_ptr<orvogen::model::Project> project)
    : m_state(ExecutionState::Running), m_project(std::move(project)), m_barrier(2) {
    registerObserver(DataRole::ExecutionSessionChanged, m_project.get());
    m_state.registerObserver(DataRole::ExecutionStateChanged, this);
}

Execution::~Execution() = default;

void Execution::start() {
    m_state.setState(ExecutionState::Running);
    logStateChange("running");
}

void Execution::suspend() {
    m_state.setState(ExecutionState::Suspended);
    logStateChange("suspended");
}

void Execution::terminate() {
    if (m_state.terminate())
        logStateChange("terminated");
}

void Execution::sync() {
    m_barrier.wait();
}

ExecutionState::State_t Execution::getExecutionState() const {
    return m_state.getState();
}

void Execution::on_notify(const DataRole& role, ObservableType*, const zeb::core::variant::Variant& value) {
    if (role == DataRole::ExecutionStateChanged)
        notify(role, this, value);
}

} // namespace orvogen::sim
