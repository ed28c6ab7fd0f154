/*
 * Holds the state of a run under one mutex and blocks a thread that calls checkState while the
 * state is Suspended; setState wakes it for other states, and checkState then returns, or throws
 * once terminated.
 */
#include "orvogen/sim/ExecutionState.h"

#include "orvogen/Exceptions.h"

namespace orvogen::sim {

ExecutionState::ExecutionState(State_t state) : m_state(state) {}

ExecutionState::~ExecutionState() = default;

ExecutionState::State_t ExecutionState::getState() const {
    std::lock_guard lock(m_mutex);
    return m_state;
}

void ExecutionState::setState(State_t state) {
    std::lock_guard lock(m_mutex);
    m_state = state;
    if (state != Suspended)
        m_changed.notify_one();
    notify(orvogen::observer::DataRole::ExecutionStateChanged, this, zeb::core::variant::Variant(state));
}

// Just the call that ends the run returns true; a repeat returns false and sends no second
// notification.
bool ExecutionState::terminate() {
    std::lock_guard lock(m_mutex);
    if (m_state == Terminated)
        return false;
    setState(Terminated);
    return true;
}

void ExecutionState::checkState() {
    std::unique_lock lock(m_mutex);
    // A wake-up that still finds the run suspended waits on: a suspended run
    // performs no step.
    m_changed.wait(lock, [this] { return m_state != Suspended; });
    if (m_state == Terminated)
        throw ExecutionTerminatedException();
}

} // namespace orvogen::sim
