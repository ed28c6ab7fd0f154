#pragma once

#include <memory>
#include <thread>

namespace orvogen::sim {

class Execution;

// Owns the worker thread of one execution, which starts at once and performs
// the execution's run. The execution lives at least as long as this object.
class ExecutionThread {
public:
    explicit ExecutionThread(std::shared_ptr<Execution> execution);
    ExecutionThread(const ExecutionThread&) = delete;
    ExecutionThread& operator=(const ExecutionThread&) = delete;
    // Waits until the run has returned.
    ~ExecutionThread();

    std::shared_ptr<Execution> getExecution() const { return m_execution; }

private:
    std::shared_ptr<Execution> m_execution;
    std::thread m_thread;
};

} // namespace orvogen::sim
