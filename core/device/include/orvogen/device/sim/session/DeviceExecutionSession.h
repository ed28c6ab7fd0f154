#pragma once

#include "orvogen/sim/session/VariableSession.h"
#include "plugin/simulation/DeviceCallbackOf.h"

#include <map>
#include <memory>
#include <string>

namespace orvogen::model {
class Variable;
}

namespace orvogen::device::model {
class DeviceInstance;
}

namespace orvogen::device::sim::session {

// A device's callback for the length of a run, in the device instance's
// place: inputs, outputs and state variables are read and written through
// variable sessions, so that a run never changes the project's values;
// configuration variables, the variant queries and the input and output lists
// stay with the device instance. A debugging run uses this class as it is.
// No lock of its own: the maps are fixed at construction and each variable
// session locks itself. The callback's operations are its source file's
// VariableOperations and DeviceOperations.
class DeviceExecutionSession : public ::plugin::simulation::DeviceCallbackOf<DeviceExecutionSession> {
public:
    using Sessions = std::map<std::string, std::shared_ptr<orvogen::sim::session::VariableSession>>;
    using Kind = ::plugin::simulation::VariableKind;

    // A variable session for every variable the device instance has now.
    static std::shared_ptr<DeviceExecutionSession> create(model::DeviceInstance* device);
    DeviceExecutionSession(const DeviceExecutionSession&) = delete;
    DeviceExecutionSession& operator=(const DeviceExecutionSession&) = delete;
    ~DeviceExecutionSession() override;

    // By the variable's name, looked for among inputs, outputs, state and
    // configuration variables in this order; empty when none holds it.
    std::shared_ptr<orvogen::sim::session::VariableSession>
    getVariableSession(const orvogen::model::Variable& variable) const;
    // False when the variable has no session.
    bool read(const orvogen::model::Variable& variable, zeb::core::variant::Variant& value) const;
    bool write(const orvogen::model::Variable& variable, const zeb::core::variant::Variant& value);
    // Polls every variable session: inputs, outputs, state, then configuration
    // variables, each by name.
    void pollHistory();

    // The run starts and stops; the device refreshes its inputs before a
    // dataflow step and takes over its outputs after it. Nothing here.
    virtual void startDevice();
    virtual void stopDevice();
    virtual void readDevice();
    virtual void writeDevice();

    model::DeviceInstance* getDeviceInstance() const { return m_device; }

protected:
    explicit DeviceExecutionSession(model::DeviceInstance* device);

private:
    friend struct ::plugin::simulation::VariableOperations<DeviceExecutionSession>;
    friend struct ::plugin::simulation::DeviceOperations<DeviceExecutionSession>;

    Sessions& sessions(Kind kind);
    const Sessions& sessions(Kind kind) const;
    // The session of the name among the inputs, outputs or state variables;
    // null, after a warning of the attempt to "read from" or "write to" it, when absent.
    orvogen::sim::session::VariableSession* find(Kind kind, const char* name, const char* attempt) const;
    // The same for a property operation, whose warning names the property.
    orvogen::sim::session::VariableSession* findForProperty(Kind kind, const char* name, const char* property,
                                                            const char* opening) const;

    Sessions m_configSessions;
    Sessions m_inputSessions;
    Sessions m_outputSessions;
    Sessions m_stateSessions;
    model::DeviceInstance* m_device;
    mutable std::string m_basePath;
};

} // namespace orvogen::device::sim::session

extern template class ::plugin::simulation::DataCallbackByKind<
    orvogen::device::sim::session::DeviceExecutionSession, ::plugin::simulation::DeviceCallback>;
extern template class ::plugin::simulation::PluginCallbackByKind<
    orvogen::device::sim::session::DeviceExecutionSession, ::plugin::simulation::DeviceCallback>;
extern template class ::plugin::simulation::DeviceCallbackOf<
    orvogen::device::sim::session::DeviceExecutionSession>;
