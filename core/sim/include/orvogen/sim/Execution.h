#pragma once

#include "orvogen/observer/DataRole.h"
#include "orvogen/sim/Barrier.h"
#include "orvogen/sim/ExecutionState.h"

#include <memory>

namespace orvogen::model {
class Project;
}

namespace orvogen::sim {

// One run of a project, a simulation or a debugging run, performed by a worker
// thread (run) and controlled from another (start, suspend, terminate). The two
// meet at a barrier twice per run: once when the worker is ready, and once when
// the run has ended. State changes are announced on the execution
// (ExecutionStateChanged, the new ExecutionState::State_t) in the thread that
// made them, while the state's lock is held: observers that reach a GUI hand
// the event over.
//
// Expected of the controlling thread: register its observers, sync, start;
// suspend and start at will; to end, terminate, sync, then destroy the thread
// object. When the worker has ended the run itself (state Terminated), only sync.
class Execution : public util::observer::Observable<orvogen::observer::DataRole, zeb::core::variant::Variant>,
                  public util::observer::Observer<orvogen::observer::DataRole, zeb::core::variant::Variant> {
public:
    using ObservableType =
        util::observer::Observable<orvogen::observer::DataRole, zeb::core::variant::Variant>;

    // Running at first. The project hears of the run's session
    // (ExecutionSessionChanged) through the execution.
    explicit Execution(std::shared_ptr<orvogen::model::Project> project);
    Execution(const Execution&) = delete;
    Execution& operator=(const Execution&) = delete;
    ~Execution() override;

    // The first start and every resume.
    void start();
    void suspend();
    // Does nothing once terminated, so that both threads may call it.
    void terminate();
    // Meets the other thread.
    void sync();

    ExecutionState::State_t getExecutionState() const;
    std::shared_ptr<orvogen::model::Project> getProject() const { return m_project; }

    // Passes the state's announcements on as the execution's own.
    void on_notify(const orvogen::observer::DataRole& role, ObservableType* sender,
                   const zeb::core::variant::Variant& value) override;

    // The worker's whole run. It meets the controlling thread twice, ends every
    // run with terminate, and treats ExecutionTerminatedException as the normal end.
    virtual void run() = 0;

protected:
    // For the objects of a run that check the state between their steps.
    ExecutionState& getState() { return m_state; }

private:
    ExecutionState m_state;
    std::shared_ptr<orvogen::model::Project> m_project;
    Barrier m_barrier;
};

} // namespace orvogen::sim
