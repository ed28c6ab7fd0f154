#pragma once

#include "orvogen/observer/DataRole.h"
#include "orvogen/sim/ExecutionState.h"
#include "zeb/core/variant/Variant.h"

#include <QObject>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace orvogen::device::model {
class DeviceInstance;
}
namespace orvogen::model {
class Program;
class ProgramRef;
class Project;
class Variable;
} // namespace orvogen::model
namespace orvogen::sim {
class ExecutionThread;
}
namespace orvogen::sim::session {
class ExecutionSession;
}

namespace tolvane::project {

class Project;

// The run control of a GUI project: starts, suspends, resumes and terminates
// a run of the project's program on an engine worker, gives the GUI thread
// the run's live values and turns the engine's notifications, which arrive
// in the worker, into Qt signals. The project's recursive execution mutex
// guards the worker object, the run's session and every live access; the GUI
// thread never holds it while it waits for the worker, and never takes it
// while the engine holds its own lock (the nested termination).
class Execution : public QObject,
                  public util::observer::Observer<orvogen::observer::DataRole, zeb::core::variant::Variant> {
    Q_OBJECT

public:
    using State = orvogen::sim::ExecutionState::State_t;

    explicit Execution(Project* project);
    ~Execution() override;

    // Live values of the running program; empty values and no effect while
    // no run has announced its session.
    virtual zeb::core::variant::Variant read(orvogen::model::Variable* variable,
                                             orvogen::device::model::DeviceInstance* instance);
    virtual void write(orvogen::model::Variable* variable, const zeb::core::variant::Variant& value,
                       orvogen::device::model::DeviceInstance* instance);
    virtual zeb::core::variant::Variant getProperty(orvogen::model::Variable* variable,
                                                    const std::string& name,
                                                    orvogen::device::model::DeviceInstance* instance);
    virtual bool setProperty(orvogen::model::Variable* variable, const std::string& name,
                             const zeb::core::variant::Variant& value,
                             orvogen::device::model::DeviceInstance* instance);

    // Runs the main program, or the project's active program; a suspended
    // run is resumed instead.
    virtual void start(bool mainProgram);
    virtual void suspend();
    virtual void resume();
    virtual void terminate();
    State getState() const;

    void on_notify(const orvogen::observer::DataRole& role, ObservableType* sender,
                   const zeb::core::variant::Variant& value) override;

signals:
    void stateChanged(orvogen::sim::ExecutionState::State_t state);
    void stateChangedPrivate(orvogen::sim::ExecutionState::State_t state);
    void enterProgramRef(std::shared_ptr<orvogen::model::ProgramRef> reference);
    void leaveProgramRef(std::shared_ptr<orvogen::model::ProgramRef> reference);
    void enterProgram(std::shared_ptr<orvogen::model::Program> program);
    void leaveProgram(std::shared_ptr<orvogen::model::Program> program);
    // The worker has left notices (tell) for the run control's thread.
    void noticesLeft();

public slots:
    void translate() {}

private slots:
    void on_stateChangedPrivate(orvogen::sim::ExecutionState::State_t state);
    // Carries out, in the run control's thread, what the worker left.
    void on_noticesLeft();

protected:
    virtual void startProgram(const std::shared_ptr<orvogen::model::Program>& program);
    // Makes the worker object, whose thread starts at once.
    virtual std::unique_ptr<orvogen::sim::ExecutionThread>
    createThread(const std::shared_ptr<orvogen::model::Project>& project,
                 const std::shared_ptr<orvogen::model::Program>& program) = 0;

    bool isActive() const;
    std::shared_ptr<orvogen::sim::session::ExecutionSession> getExecSession() const;
    Project* getProject() const { return m_project; }
    // Whether a termination is under way, in which another one nests.
    bool isTerminating() const { return m_terminating; }
    orvogen::sim::ExecutionThread* getThread() const { return m_thread.get(); }
    void setThread(std::unique_ptr<orvogen::sim::ExecutionThread> thread);
    // Tells the session's observers, the widgets' delegates, to show its
    // published values.
    static void announceHistory(orvogen::sim::session::ExecutionSession& session);

private:
    void observeExecution(bool observe);
    // Carries out `notice` (a signal with its values, a change of the
    // project) in the run control's thread: at once in it, else left under
    // a lock of ours for it to take, so that the hand-over of the values is
    // one the sanitizers see, where Qt's event queue is not.
    void tell(std::function<void()> notice);

    Project* m_project;
    std::unique_ptr<orvogen::sim::ExecutionThread> m_thread;
    std::shared_ptr<orvogen::sim::session::ExecutionSession> m_session;
    bool m_terminating = false;
    bool m_runningToBeSignalled = false;
    std::mutex m_noticesMutex;
    std::vector<std::function<void()>> m_notices;
};

} // namespace tolvane::project
