/*
 * Runs an execution on a thread of its own; destroying the object blocks until run() has returned.
 */
#include "orvogen/sim/ExecutionThread.h"

#include "orvogen/sim/Execution.h"

namespace orvogen::sim {

ExecutionThread::ExecutionThread(std::shared_ptr<Execution> execution)
    : m_execution(std::move(execution)), m_thread([&execution = *m_execution] { execution.run(); }) {}

ExecutionThread::~ExecutionThread() {
    m_thread.join();
}

} // namespace orvogen::sim
