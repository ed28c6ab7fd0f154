#include "tolvane/project/Execution.h"

#include "orvogen/model/Program.h"
#include "orvogen/model/ProgramRef.h"
#include "orvogen/model/Project.h"
#include "orvogen/sim/Execution.h"
#include "orvogen/sim/ExecutionThread.h"
#include "orvogen/sim/session/ExecutionSession.h"
#include "tolvane/project/Program.h"
#include "tolvane/project/Project.h"
#include "zeb/qt/translation/Manager.h"

#include <QMutexLocker>

namespace tolvane::project {

namespace {

using orvogen::observer::DataRole;

// The roles of the worker's execution the run control hears.
constexpr DataRole executionRoles[] = {DataRole::ExecutionSessionChanged,
                                       DataRole::ExecutionStateChanged,
                                       DataRole::StepEntered,
                                       DataRole::StepLeft,
                                       DataRole::ProgramStarted,
                                       DataRole::ProgramStopped};

} // namespace

Execution::Execution(Project* project) : QObject(project), m_project(project) {
    static const bool registered = [] {
        qRegisterMetaType<orvogen::sim::ExecutionState::State_t>();
        qRegisterMetaType<std::shared_ptr<orvogen::model::ProgramRef>>();
        qRegisterMetaType<std::shared_ptr<orvogen::model::Program>>();
        return true;
    }();
    (void)registered;
    // Queued when the worker reports, direct when the GUI thread itself ends
    // the run: that is what makes a user's termination nest.
    connect(this, &Execution::stateChangedPrivate, this, &Execution::on_stateChangedPrivate);
    connect(&zeb::qt::translation::Manager::singleton(), &zeb::qt::translation::Manager::languageChanged,
            this, &Execution::translate);
}

Execution::~Execution() {
    Execution::terminate();
    detachFromObservables();
    m_session.reset();
}

zeb::core::variant::Variant Execution::read(orvogen::model::Variable* variable,
                                            orvogen::device::model::DeviceInstance* instance) {
    QMutexLocker lock(&m_project->getExecutionMutex());
    zeb::core::variant::Variant value;
    if (isActive() && !m_session->read(variable, value, instance))
        return {};
    return value;
}

void Execution::write(orvogen::model::Variable* variable, const zeb::core::variant::Variant& value,
                      orvogen::device::model::DeviceInstance* instance) {
    QMutexLocker lock(&m_project->getExecutionMutex());
    if (isActive())
        m_session->write(variable, value, instance);
}

// The session answers from the variable itself, as the variable does without
// a session.
zeb::core::variant::Variant Execution::getProperty(orvogen::model::Variable* variable,
                                                   const std::string& name,
                                                   orvogen::device::model::DeviceInstance* instance) {
    QMutexLocker lock(&m_project->getExecutionMutex());
    zeb::core::variant::Variant value;
    if (m_session) {
        if (!m_session->getProperty(variable, name, value, instance))
            return {};
        return value;
    }
    return variable->getProperty(name);
}

bool Execution::setProperty(orvogen::model::Variable* variable, const std::string& name,
                            const zeb::core::variant::Variant& value,
                            orvogen::device::model::DeviceInstance* instance) {
    QMutexLocker lock(&m_project->getExecutionMutex());
    if (m_session)
        return m_session->setProperty(variable, name, value, instance);
    return variable->setProperty(name, value);
}

void Execution::start(bool mainProgram) {
    if (mainProgram) {
        startProgram(m_project->orvogenProject()->getProgramRef());
        return;
    }
    if (const ProgramPtr active = m_project->activeProgram())
        startProgram(active->program());
}

void Execution::startProgram(const std::shared_ptr<orvogen::model::Program>& program) {
    orvogen::sim::ExecutionThread* thread = nullptr;
    {
        QMutexLocker lock(&m_project->getExecutionMutex());
        thread = m_thread.get();
    }
    if (!thread) {
        setThread(createThread(m_project->orvogenProject(), program));
        thread = m_thread.get();
        thread->getExecution()->registerObserver(DataRole::HistoryUpdated, this);
        // Without the mutex: the worker may announce its session meanwhile.
        thread->getExecution()->sync();
    }
    thread->getExecution()->start();
    QMutexLocker lock(&m_project->getExecutionMutex());
    if (m_session)
        emit stateChanged(orvogen::sim::ExecutionState::Running);
    else
        m_runningToBeSignalled = true;
}

void Execution::suspend() {
    QMutexLocker lock(&m_project->getExecutionMutex());
    if (!m_thread)
        return;
    m_thread->getExecution()->suspend();
    emit stateChanged(orvogen::sim::ExecutionState::Suspended);
}

void Execution::resume() {
    QMutexLocker lock(&m_project->getExecutionMutex());
    if (!m_thread)
        return;
    m_thread->getExecution()->start();
    emit stateChanged(orvogen::sim::ExecutionState::Running);
}

void Execution::terminate() {
    const bool nested = m_terminating;
    m_terminating = true;
    bool live = false;
    {
        QMutexLocker lock(&m_project->getExecutionMutex());
        m_project->setMode(Project::EditingMode);
        live = m_thread && getState() != orvogen::sim::ExecutionState::Terminated;
    }
    std::unique_ptr<orvogen::sim::ExecutionThread> ended;
    if (live) {
        {
            QMutexLocker lock(&m_project->getExecutionMutex());
            ended = std::move(m_thread);
        }
        const auto execution = ended->getExecution();
        execution->deregisterObserver(DataRole::ExecutionSessionChanged, this);
        // Announces the end here, synchronously: the nested termination.
        execution->terminate();
        execution->sync();
    } else if (!nested) {
        QMutexLocker lock(&m_project->getExecutionMutex());
        ended = std::move(m_thread);
        lock.unlock();
        // The worker ended the run itself and waits at its final barrier.
        if (ended)
            ended->getExecution()->sync();
    }
    if (ended) {
        ended->getExecution()->deregisterObserverAllRoles(this);
        // Waits for the worker thread to end.
        ended.reset();
    }
    emit stateChanged(orvogen::sim::ExecutionState::Terminated);
    if (!nested) {
        QMutexLocker lock(&m_project->getExecutionMutex());
        if (m_session) {
            m_session->pollHistory();
            m_session.reset();
        }
    }
    m_terminating = nested;
}

Execution::State Execution::getState() const {
    QMutexLocker lock(&m_project->getExecutionMutex());
    if (!m_thread)
        return orvogen::sim::ExecutionState::Terminated;
    return m_thread->getExecution()->getExecutionState();
}

bool Execution::isActive() const {
    QMutexLocker lock(&m_project->getExecutionMutex());
    return m_thread && m_session;
}

std::shared_ptr<orvogen::sim::session::ExecutionSession> Execution::getExecSession() const {
    QMutexLocker lock(&m_project->getExecutionMutex());
    return m_session;
}

void Execution::setThread(std::unique_ptr<orvogen::sim::ExecutionThread> thread) {
    QMutexLocker lock(&m_project->getExecutionMutex());
    observeExecution(false);
    m_thread = std::move(thread);
    observeExecution(true);
}

void Execution::observeExecution(bool observe) {
    if (!m_thread)
        return;
    const auto execution = m_thread->getExecution();
    for (const DataRole role : executionRoles) {
        if (observe)
            execution->registerObserver(role, this);
        else
            execution->deregisterObserver(role, this);
    }
}

void Execution::announceHistory(orvogen::sim::session::ExecutionSession& session) {
    session.notify(DataRole::HistoryUpdated, &session, zeb::core::variant::Variant());
}

void Execution::on_stateChangedPrivate(orvogen::sim::ExecutionState::State_t state) {
    if (state == orvogen::sim::ExecutionState::Terminated)
        terminate();
}

void Execution::on_notify(const orvogen::observer::DataRole& role, ObservableType*,
                          const zeb::core::variant::Variant& value) {
    switch (role) {
    case DataRole::StepEntered:
    case DataRole::StepLeft: {
        const auto reference =
            value.isEmpty() ? nullptr : value.get<std::shared_ptr<orvogen::model::ProgramRef>>();
        if (!reference)
            return;
        if (role == DataRole::StepEntered)
            emit enterProgramRef(reference);
        else
            emit leaveProgramRef(reference);
        return;
    }
    case DataRole::ProgramStarted:
    case DataRole::ProgramStopped: {
        const auto program =
            value.isEmpty() ? nullptr : value.get<std::shared_ptr<orvogen::model::Program>>();
        if (!program)
            return;
        if (role == DataRole::ProgramStarted)
            emit enterProgram(program);
        else
            emit leaveProgram(program);
        return;
    }
    case DataRole::ExecutionSessionChanged: {
        QMutexLocker lock(&m_project->getExecutionMutex());
        m_session = value.isEmpty() ? nullptr
                                    : std::dynamic_pointer_cast<orvogen::sim::session::ExecutionSession>(
                                          value.get<std::shared_ptr<orvogen::sdf::plugin::RunSession>>());
        if (m_runningToBeSignalled) {
            emit stateChanged(orvogen::sim::ExecutionState::Running);
            m_runningToBeSignalled = false;
        }
        if (!m_session)
            m_project->setMode(Project::EditingMode);
        // Heard again after the run's own observers of the core project.
        const auto core = m_project->orvogenProject();
        core->deregisterObserver(DataRole::GlobalVariableAdded, m_project);
        core->registerObserver(DataRole::GlobalVariableAdded, m_project);
        return;
    }
    case DataRole::ExecutionStateChanged:
        emit stateChangedPrivate(value.get<orvogen::sim::ExecutionState::State_t>());
        return;
    default:
        return;
    }
}

} // namespace tolvane::project
