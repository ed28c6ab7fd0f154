#pragma once

#include "orvogen/sim/session/ExecutionSession.h"

#include <memory>
#include <mutex>
#include <set>

namespace orvogen::sim {
class DebuggerHandle;
class RunClock;
} // namespace orvogen::sim

namespace orvogen::sim::session {

// The execution session of a debugging run: its sub-sessions mirror the program
// running on the board, and it owns the connection to the board through the
// project's debugger plug-in. It records every variable written during the
// run, so that the target value access sends those values to the board.
//
// Threads: built in the debugging worker; written from the GUI thread and the
// worker; the written variables are handed over under the session's lock.
class DebuggingSession final : public ExecutionSession {
public:
    // Ordered by identity.
    using WrittenVariables = std::set<std::shared_ptr<orvogen::model::Variable>>;

    // Builds the sessions, connects to the board (up to 10 attempts, one second
    // of `clock` apart), checks that the board runs the program of the last
    // code generation and starts it. Throws util::Exception when the run cannot
    // start; nothing is left connected then.
    static std::shared_ptr<DebuggingSession> create(const std::shared_ptr<orvogen::model::Project>& project,
                                                    const std::shared_ptr<orvogen::sim::RunClock>& clock);
    // Ends the target program and closes the connection; failures are logged.
    ~DebuggingSession() override;

    // Routed as in every run; a variable the routing accepts is recorded.
    bool write(orvogen::model::Variable* variable, const zeb::core::variant::Variant& value,
               orvogen::device::model::DeviceInstance* instance) override;
    // Moves the recorded variables into `variables`.
    void takeWrittenVariables(WrittenVariables& variables);

    const std::shared_ptr<orvogen::sim::DebuggerHandle>& getDebuggerHandle() const { return m_debugger; }

protected:
    std::shared_ptr<DeviceSession>
    createDeviceExecutionSession(orvogen::device::model::DeviceInstance& instance) override;
    std::shared_ptr<ProgramSession>
    createSDFSession(const std::shared_ptr<orvogen::sdf::Model>& program) override;

private:
    using ExecutionSession::ExecutionSession;

    // Keeps the handle only once the target runs.
    void startTarget(const std::shared_ptr<orvogen::sim::RunClock>& clock);

    std::shared_ptr<orvogen::sim::DebuggerHandle> m_debugger;
    std::recursive_mutex m_writtenLock;
    WrittenVariables m_written;
};

} // namespace orvogen::sim::session
