#pragma once

#include "orvogen/expr/sim/RunSession.h"
#include "orvogen/sdf/sim/session/ProjectSession.h"
#include "orvogen/sim/session/SubSessions.h"
#include "util/SharedForThisEnabled.h"
#include "util/observer/Observer.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace orvogen::model {
class GlobalVariable;
class Project;
class Variable;
} // namespace orvogen::model

namespace orvogen::sdf {
class Model;
}

namespace orvogen::sdf::sim::session {
class ExecutionSession;
}

namespace orvogen::sim::session {

class VariableSession;

// The run-time state of one executing project: a sub-session per top-level
// device instance with a plug-in, per global variable and per dataflow
// program, kept in step with the project while the run lasts. Every read and
// write of a model variable during the run goes to the sub-session that holds
// it; the model objects keep their editing values. The one object serves the
// blocks' delegates, the device model, the dataflow program sessions and the
// expression evaluator.
//
// Threads: the editing thread adds and removes the sessions of device
// instances and global variables as the project announces them, while the
// worker and the GUI thread look sessions up; each table locks itself and no
// sub-session is called under its lock. Programs bring blocks, which are made
// and released on the worker only: their additions and removals wait in a
// queue until the worker applies them (applyProgramChanges).
class ExecutionSession
    : public orvogen::sdf::sim::session::ProjectSession,
      public orvogen::expr::sim::RunSession,
      public util::observer::Observer<orvogen::observer::DataRole, zeb::core::variant::Variant>,
      public util::SharedForThisEnabled<ExecutionSession> {
public:
    using ObservableType =
        util::observer::Observable<orvogen::observer::DataRole, zeb::core::variant::Variant>;
    using DeviceSession = orvogen::device::sim::session::DeviceExecutionSession;
    using ProgramSession = orvogen::sdf::sim::session::ExecutionSession;

    ExecutionSession(const ExecutionSession&) = delete;
    ExecutionSession& operator=(const ExecutionSession&) = delete;
    // Releases the program sessions, then the device sessions, then the
    // variable sessions.
    ~ExecutionSession() override;

    const std::shared_ptr<orvogen::model::Project>& getProject() const { return m_project; }

    // The existing session, else a new one; empty, and nothing entered, for no variable.
    std::shared_ptr<VariableSession>
    addGlobalVariableSession(const std::shared_ptr<orvogen::model::GlobalVariable>& variable);
    // The existing session, else a new one when the instance has a plug-in
    // connection and a type other than "Generic"; empty otherwise. The session
    // answers the instance's DelegateCreated.
    std::shared_ptr<DeviceSession>
    addDeviceExecutionSession(const std::shared_ptr<orvogen::device::model::DeviceInstance>& instance);
    // The existing session, else a new one, which may throw util::Exception.
    // The session answers the program's DelegateCreated.
    std::shared_ptr<ProgramSession> addSDFSession(const std::shared_ptr<orvogen::sdf::Model>& program);
    void removeGlobalVariableSession(const std::shared_ptr<orvogen::model::GlobalVariable>& variable);
    void
    removeDeviceExecutionSession(const std::shared_ptr<orvogen::device::model::DeviceInstance>& instance);
    void removeSDFSession(const std::shared_ptr<orvogen::sdf::Model>& program);

    // Empty when there is none.
    std::shared_ptr<DeviceSession> getDeviceExecutionSession(
        const std::shared_ptr<orvogen::device::model::DeviceInstance>& instance) const override;
    std::shared_ptr<VariableSession>
    getGlobalVariableSession(const std::shared_ptr<orvogen::model::GlobalVariable>& variable) const;
    std::shared_ptr<VariableSession>
    getGlobalVariableSession(const orvogen::model::GlobalVariable& variable) const override;
    std::shared_ptr<ProgramSession> getSDFSession(const std::shared_ptr<orvogen::sdf::Model>& program) const;

    // With an instance, its device session answers (false without one);
    // otherwise the session of the variable's program, else the variable's
    // session when it is a global variable. False, `value` untouched, when no
    // sub-session holds the variable. Writing a global variable appends to its
    // session and leaves the model variable alone.
    bool read(orvogen::model::Variable* variable, zeb::core::variant::Variant& value,
              orvogen::device::model::DeviceInstance* instance) const;
    virtual bool write(orvogen::model::Variable* variable, const zeb::core::variant::Variant& value,
                       orvogen::device::model::DeviceInstance* instance);
    // The expression evaluator's read: no device instance.
    bool read(const std::shared_ptr<orvogen::model::Variable>& variable,
              zeb::core::variant::Variant& value) const override;
    // Properties stay with the model variable; the instance is not used.
    bool getProperty(orvogen::model::Variable* variable, const std::string& name,
                     zeb::core::variant::Variant& value,
                     orvogen::device::model::DeviceInstance* instance) const;
    bool setProperty(orvogen::model::Variable* variable, const std::string& name,
                     const zeb::core::variant::Variant& value,
                     orvogen::device::model::DeviceInstance* instance);

    // Publishes the histories of the devices, programs and global variables,
    // in this order, then announces HistoryUpdated on the session.
    void pollHistory();

    // Makes the sessions of the programs added since and drops those of the
    // programs removed, in the order of the edits. A program whose session
    // cannot be made is reported in the run's log and left without one.
    void applyProgramChanges() override;

    orvogen::sim::RunClock& clock() const override { return *m_clock; }
    std::shared_ptr<orvogen::sdf::sim::session::ProjectSession> sharedSession() override { return getPtr(); }
    // The block's callback in its program's session; null when there is none.
    ::plugin::simulation::UnitCallback*
    getActorCallback(const std::shared_ptr<orvogen::sdf::Actor>& actor) const override;

    // Follows the project's device instances and global variables, queues
    // its program changes for the worker, and answers DelegateCreated with
    // ExecutionSessionChanged on its sender.
    void on_notify(const orvogen::observer::DataRole& role, ObservableType* sender,
                   const zeb::core::variant::Variant& value) override;

protected:
    // Observes the project and makes the global variables' sessions; the
    // concrete kind adds the devices and programs once it is shared.
    ExecutionSession(std::shared_ptr<orvogen::model::Project> project,
                     std::shared_ptr<orvogen::sim::RunClock> clock);
    // The sub-sessions of a run's kind.
    virtual std::shared_ptr<DeviceSession>
    createDeviceExecutionSession(orvogen::device::model::DeviceInstance& instance) = 0;
    virtual std::shared_ptr<ProgramSession>
    createSDFSession(const std::shared_ptr<orvogen::sdf::Model>& program) = 0;
    // Adds the sessions of every device instance and program of the project.
    void addProjectSessions();

private:
    // A program the editing thread added to or removed from the project.
    struct ProgramChange {
        std::shared_ptr<orvogen::sdf::Model> program;
        bool added;
    };

    // The session of the program that holds a connector or state variable.
    std::shared_ptr<ProgramSession> getSDFSession(const orvogen::model::Variable& variable) const;
    // Tells the object's observers of this session (ExecutionSessionChanged).
    void announceOn(ObservableType& observable);

    std::shared_ptr<orvogen::model::Project> m_project;
    std::shared_ptr<orvogen::sim::RunClock> m_clock;
    SubSessions<orvogen::model::GlobalVariable, VariableSession> m_globalSessions;
    SubSessions<orvogen::device::model::DeviceInstance, DeviceSession> m_deviceSessions;
    SubSessions<orvogen::sdf::Model, ProgramSession> m_programSessions;
    std::vector<ProgramChange> m_programChanges;
    std::mutex m_programChangesLock;
};

} // namespace orvogen::sim::session
