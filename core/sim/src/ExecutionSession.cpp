#include "orvogen/sim/session/ExecutionSession.h"

#include "orvogen/device/model/DeviceInstance.h"
#include "orvogen/device/sim/session/DeviceExecutionSession.h"
#include "orvogen/model/GlobalVariable.h"
#include "orvogen/model/Project.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/Connector.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/StateVariable.h"
#include "orvogen/sdf/sim/session/ActorExecutionSession.h"
#include "orvogen/sdf/sim/session/ExecutionSession.h"
#include "orvogen/sim/RunClock.h"
#include "orvogen/sim/session/VariableSession.h"
#include "orvoutil/Log.h"
#include "util/Exception.h"

namespace orvogen::sim::session {

using orvogen::device::model::DeviceInstance;
using orvogen::model::GlobalVariable;
using orvogen::observer::DataRole;
using zeb::core::variant::Variant;

namespace {

// Only a top-level device whose type has a plug-in is simulated or debugged.
bool hasDeviceSession(const DeviceInstance* instance) {
    return instance && instance->connection() && !DeviceInstance::getPluginId(instance).isEmpty();
}

} // namespace

ExecutionSession::ExecutionSession(std::shared_ptr<orvogen::model::Project> project,
                                   std::shared_ptr<orvogen::sim::RunClock> clock)
    : m_project(std::move(project)), m_clock(std::move(clock)) {
    for (const DataRole role :
         {DataRole::GlobalVariableAdded, DataRole::GlobalVariableRemoved, DataRole::DeviceInstanceAdded,
          DataRole::DeviceInstanceRemoved, DataRole::ProgramAdded, DataRole::ProgramRemoved})
        m_project->registerObserver(role, this);
    for (auto entry = m_project->getGlobalVariablesBegin(); entry != m_project->getGlobalVariablesEnd();
         ++entry)
        addGlobalVariableSession(orvogen::model::Project::globalVariableFromIterator(entry));
}

ExecutionSession::~ExecutionSession() {
    // No notification may reach a session that is half destroyed.
    detachFromObservables();
    m_programSessions.clear();
    m_deviceSessions.clear();
    m_globalSessions.clear();
}

void ExecutionSession::addProjectSessions() {
    for (const auto& instance : m_project->deviceInstances())
        addDeviceExecutionSession(instance);
    for (auto entry = m_project->getSDFModelsBegin(); entry != m_project->getSDFModelsEnd(); ++entry)
        addSDFSession(orvogen::model::Project::sdfModelFromIterator(entry));
}

std::shared_ptr<VariableSession>
ExecutionSession::addGlobalVariableSession(const std::shared_ptr<GlobalVariable>& variable) {
    if (!variable)
        return nullptr;
    if (auto existing = m_globalSessions.find(variable.get()))
        return existing;
    return m_globalSessions.enter(variable, VariableSession::create(variable.get())).first;
}

std::shared_ptr<ExecutionSession::DeviceSession>
ExecutionSession::addDeviceExecutionSession(const std::shared_ptr<DeviceInstance>& instance) {
    if (!hasDeviceSession(instance.get()))
        return nullptr;
    if (auto existing = m_deviceSessions.find(instance.get()))
        return existing;
    const auto [session, entered] = m_deviceSessions.enter(instance, createDeviceExecutionSession(*instance));
    if (entered)
        instance->registerObserver(DataRole::DelegateCreated, this);
    return session;
}

std::shared_ptr<ExecutionSession::ProgramSession>
ExecutionSession::addSDFSession(const std::shared_ptr<orvogen::sdf::Model>& program) {
    if (!program)
        return nullptr;
    if (auto existing = m_programSessions.find(program.get()))
        return existing;
    const auto [session, entered] = m_programSessions.enter(program, createSDFSession(program));
    if (entered)
        program->registerObserver(DataRole::DelegateCreated, this);
    return session;
}

void ExecutionSession::applyProgramChanges() {
    std::vector<ProgramChange> changes;
    {
        std::lock_guard lock(m_programChangesLock);
        changes.swap(m_programChanges);
    }
    for (const ProgramChange& change : changes) {
        if (!change.added) {
            removeSDFSession(change.program);
            continue;
        }
        try {
            addSDFSession(change.program);
        } catch (const util::Exception& failure) {
            orvoutil::Log::singleton()
                << orvoutil::Log::Error << "Subprogram \"" << change.program->getName().toStdString()
                << "\" added during the run cannot take part in it: " << failure.what() << '\n';
            continue;
        }
        // Delegates made before the session existed have missed it.
        announceOn(*change.program);
    }
}

void ExecutionSession::removeGlobalVariableSession(const std::shared_ptr<GlobalVariable>& variable) {
    m_globalSessions.erase(variable.get());
}

void ExecutionSession::removeDeviceExecutionSession(const std::shared_ptr<DeviceInstance>& instance) {
    if (m_deviceSessions.erase(instance.get()))
        instance->deregisterObserver(DataRole::DelegateCreated, this);
}

void ExecutionSession::removeSDFSession(const std::shared_ptr<orvogen::sdf::Model>& program) {
    if (m_programSessions.erase(program.get()))
        program->deregisterObserver(DataRole::DelegateCreated, this);
}

std::shared_ptr<ExecutionSession::DeviceSession>
ExecutionSession::getDeviceExecutionSession(const std::shared_ptr<DeviceInstance>& instance) const {
    return m_deviceSessions.find(instance.get());
}

std::shared_ptr<VariableSession>
ExecutionSession::getGlobalVariableSession(const std::shared_ptr<GlobalVariable>& variable) const {
    return m_globalSessions.find(variable.get());
}

std::shared_ptr<VariableSession>
ExecutionSession::getGlobalVariableSession(const GlobalVariable& variable) const {
    return m_globalSessions.find(&variable);
}

std::shared_ptr<ExecutionSession::ProgramSession>
ExecutionSession::getSDFSession(const std::shared_ptr<orvogen::sdf::Model>& program) const {
    return m_programSessions.find(program.get());
}

std::shared_ptr<ExecutionSession::ProgramSession>
ExecutionSession::getSDFSession(const orvogen::model::Variable& variable) const {
    std::shared_ptr<orvogen::sdf::Actor> actor;
    if (const auto* connector = dynamic_cast<const orvogen::sdf::Connector*>(&variable))
        actor = connector->getActor();
    else if (const auto* state = dynamic_cast<const orvogen::sdf::StateVariable*>(&variable))
        actor = state->getActor();
    return actor ? m_programSessions.find(actor->getModel()) : nullptr;
}

bool ExecutionSession::read(orvogen::model::Variable* variable, Variant& value,
                            DeviceInstance* instance) const {
    if (!variable)
        return false;
    if (instance) {
        const auto device = m_deviceSessions.find(instance);
        return device && device->read(*variable, value);
    }
    if (const auto program = getSDFSession(*variable))
        return program->read(*variable, value);
    if (const auto* global = dynamic_cast<const GlobalVariable*>(variable)) {
        if (const auto session = m_globalSessions.find(global)) {
            value = session->read();
            return true;
        }
    }
    return false;
}

bool ExecutionSession::write(orvogen::model::Variable* variable, const Variant& value,
                             DeviceInstance* instance) {
    if (!variable)
        return false;
    if (instance) {
        const auto device = m_deviceSessions.find(instance);
        return device && device->write(*variable, value);
    }
    if (const auto program = getSDFSession(*variable))
        return program->write(*variable, value);
    if (const auto* global = dynamic_cast<const GlobalVariable*>(variable)) {
        if (const auto session = m_globalSessions.find(global)) {
            session->write(value);
            return true;
        }
    }
    return false;
}

bool ExecutionSession::read(const std::shared_ptr<orvogen::model::Variable>& variable, Variant& value) const {
    return read(variable.get(), value, nullptr);
}

bool ExecutionSession::getProperty(orvogen::model::Variable* variable, const std::string& name,
                                   Variant& value, DeviceInstance*) const {
    value = variable->getProperty(name);
    return true;
}

bool ExecutionSession::setProperty(orvogen::model::Variable* variable, const std::string& name,
                                   const Variant& value, DeviceInstance*) {
    return variable->setProperty(name, value);
}

void ExecutionSession::pollHistory() {
    for (const auto& [instance, session] : m_deviceSessions.entries())
        session->pollHistory();
    for (const auto& [program, session] : m_programSessions.entries())
        session->pollHistory();
    for (const auto& [variable, session] : m_globalSessions.entries())
        session->pollHistory();
    notify(DataRole::HistoryUpdated, this, Variant());
}

::plugin::simulation::UnitCallback*
ExecutionSession::getActorCallback(const std::shared_ptr<orvogen::sdf::Actor>& actor) const {
    if (!actor)
        return nullptr;
    const auto program = m_programSessions.find(actor->getModel());
    return program ? program->getActorSession(actor).get() : nullptr;
}

void ExecutionSession::on_notify(const DataRole& role, ObservableType* sender, const Variant& value) {
    switch (role) {
    case DataRole::ProgramAdded:
    case DataRole::ProgramRemoved:
        if (auto* program = dynamic_cast<orvogen::sdf::Model*>(sender)) {
            std::lock_guard lock(m_programChangesLock);
            m_programChanges.push_back({program->getPtr(), role == DataRole::ProgramAdded});
        }
        break;
    case DataRole::DeviceInstanceAdded:
        addDeviceExecutionSession(value.get<std::shared_ptr<DeviceInstance>>());
        break;
    case DataRole::DeviceInstanceRemoved:
        removeDeviceExecutionSession(value.get<std::shared_ptr<DeviceInstance>>());
        break;
    case DataRole::GlobalVariableAdded:
        addGlobalVariableSession(value.get<std::shared_ptr<GlobalVariable>>());
        break;
    case DataRole::GlobalVariableRemoved:
        removeGlobalVariableSession(value.get<std::shared_ptr<GlobalVariable>>());
        break;
    case DataRole::DelegateCreated:
        announceOn(*sender);
        break;
    default:
        break;
    }
}

void ExecutionSession::announceOn(ObservableType& observable) {
    const std::shared_ptr<orvogen::sdf::plugin::RunSession> session = getPtr();
    observable.notify(DataRole::ExecutionSessionChanged, &observable, Variant(session));
}

} // namespace orvogen::sim::session
