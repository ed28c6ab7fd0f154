#pragma once

#include "orvogen/observer/DataRole.h"

#include <condition_variable>
#include <mutex>

namespace orvogen::sim {

// The run state of one execution, shared by the controlling thread, which
// changes it, and the worker, which checks it between two steps of its work.
// Every change is announced (ExecutionStateChanged, the new State_t) while the
// state's lock is held, in the thread that made the change.
class ExecutionState
    : public util::observer::Observable<orvogen::observer::DataRole, zeb::core::variant::Variant> {
public:
    enum State_t { Running = 0, Suspended = 1, Terminated = 2 };

    explicit ExecutionState(State_t state);
    ExecutionState(const ExecutionState&) = delete;
    ExecutionState& operator=(const ExecutionState&) = delete;
    ~ExecutionState() override;

    State_t getState() const;
    // Running and Terminated wake the worker waiting in checkState.
    void setState(State_t state);
    // Sets Terminated unless the state already is; tells whether it changed.
    // One test-and-set, so that the worker and the controlling thread ending a
    // run at the same time announce the end once.
    bool terminate();

    // The worker's check between two steps: returns while running, waits while
    // suspended and throws ExecutionTerminatedException once terminated.
    void checkState();

private:
    mutable std::recursive_mutex m_mutex;
    std::condition_variable_any m_changed;
    State_t m_state;
};

} // namespace orvogen::sim
