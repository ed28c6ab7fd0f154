/*
 * Controls a run from the GUI thread while the engine works in a thread of its own. startProgram()
 * makes the worker or wakes the one it has, and the worker's announcements come back through
 * on_notify(), which stores the session and passes the rest on with tell(). Terminated is the one
 * engine state acted on: it leads to terminate(), which takes the worker out, meets it at its
 * barrier, destroys it and drops the session. The live accessors need that session, so they depend
 * on the worker having announced it.
 */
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

#include <QThread>
#include <mutex>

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
    // Qt must know these types to carry them as arguments of queued signals; the static registers
    // them once per process.
    static const bool registered = [] {
        qRegisterMetaType<orvogen::sim::ExecutionState::State_t>();
        qRegisterMetaType<std::shared_ptr<orvogen::model::ProgramRef>>();
        qRegisterMetaType<std::shared_ptr<orvogen::model::Program>>();
        return true;
    }();
    (void)registered;
    // The worker's reports arrive through tell(); the GUI thread's own end
    // is direct: that is what makes a user's termination nest.
    connect(this, &Execution::stateChangedPrivate, this, &Execution::on_stateChangedPrivate);
    // Queued, so the worker goes on at once and the slot runs from the event loop of this object's
    // thread.
    connect(this, &Execution::noticesLeft, this, &Execution::on_noticesLeft, Qt::QueuedConnection);
    connect(&zeb::qt::translation::Manager::singleton(), &zeb::qt::translation::Manager::languageChanged,
            this, &Execution::translate);
}

Execution::~Execution() {
    // Qualified, as the derived parts are gone by now. A derived class ends its run in its own
    // destructor, while its on_notify() can still be called; this call then finds no worker.
    Execution::terminate();
    detachFromObservables();
    m_session.reset();
}

zeb::core::variant::Variant Execution::read(orvogen::model::Variable* variable,
                                            orvogen::device::model::DeviceInstance* instance) {
    const std::lock_guard lock(m_project->getExecutionMutex());
    zeb::core::variant::Variant value;
    // Without an active run the value stays empty and is returned as such; a read the session
    // declines gives an empty value too.
    if (isActive() && !m_session->read(variable, value, instance))
        return {};
    return value;
}

void Execution::write(orvogen::model::Variable* variable, const zeb::core::variant::Variant& value,
                      orvogen::device::model::DeviceInstance* instance) {
    const std::lock_guard lock(m_project->getExecutionMutex());
    if (isActive())
        m_session->write(variable, value, instance);
}

// The session answers from the variable itself, as the variable does without
// a session.
zeb::core::variant::Variant Execution::getProperty(orvogen::model::Variable* variable,
                                                   const std::string& name,
                                                   orvogen::device::model::DeviceInstance* instance) {
    const std::lock_guard lock(m_project->getExecutionMutex());
    zeb::core::variant::Variant value;
    // Asks for the session alone, not isActive(): while terminate() has taken the worker but not
    // yet dropped the session, read() already gives empty values and this still asks the session.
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
    const std::lock_guard lock(m_project->getExecutionMutex());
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
        const std::lock_guard lock(m_project->getExecutionMutex());
        thread = m_thread.get();
    }
    // With a worker present none is made and `program` is not used: the start below wakes that
    // worker's run.
    if (!thread) {
        setThread(createThread(m_project->orvogenProject(), program));
        thread = m_thread.get();
        // Comes on top of executionRoles. on_notify() in this class ignores the role; the
        // debugging run's override acts on it.
        thread->getExecution()->registerObserver(DataRole::HistoryUpdated, this);
        // Without the mutex: the worker may announce its session meanwhile.
        thread->getExecution()->sync();
    }
    thread->getExecution()->start();
    // Running is told once, when both the start and the session are there. If the session came
    // first, it is told here; otherwise the flag leaves it to on_notify(). The mutex makes the
    // check and the flag one step, so an announcement cannot slip in between.
    const std::lock_guard lock(m_project->getExecutionMutex());
    if (m_session)
        emit stateChanged(orvogen::sim::ExecutionState::Running);
    else
        m_runningToBeSignalled = true;
}

void Execution::suspend() {
    const std::lock_guard lock(m_project->getExecutionMutex());
    if (!m_thread)
        return;
    m_thread->getExecution()->suspend();
    // Emitted under the mutex; as that is recursive, a slot called directly may still ask for
    // getState() or live values.
    emit stateChanged(orvogen::sim::ExecutionState::Suspended);
}

void Execution::resume() {
    const std::lock_guard lock(m_project->getExecutionMutex());
    if (!m_thread)
        return;
    m_thread->getExecution()->start();
    emit stateChanged(orvogen::sim::ExecutionState::Running);
}

void Execution::terminate() {
    // The engine announces the end inside its own lock, and the announcement
    // nests a termination in the one under way: that one only tells the end,
    // without the project's lock, which is never taken under the engine's.
    if (m_terminating) {
        emit stateChanged(orvogen::sim::ExecutionState::Terminated);
        return;
    }
    m_terminating = true;
    bool live = false;
    {
        const std::lock_guard lock(m_project->getExecutionMutex());
        m_project->setMode(Project::EditingMode);
        // False both without a worker and when the engine has already reached its end; the second
        // case still leaves a worker to collect below.
        live = m_thread && getState() != orvogen::sim::ExecutionState::Terminated;
    }
    std::unique_ptr<orvogen::sim::ExecutionThread> ended;
    if (live) {
        {
            const std::lock_guard lock(m_project->getExecutionMutex());
            // From here on getState() says Terminated and isActive() is false, though the worker
            // still lives in `ended`. Holding it locally lets the waits below go without the
            // mutex, which the worker may need to finish.
            ended = std::move(m_thread);
        }
        const auto execution = ended->getExecution();
        execution->deregisterObserver(DataRole::ExecutionSessionChanged, this);
        // Announces the end here, synchronously: the nested termination.
        execution->terminate();
        execution->sync();
    } else {
        std::unique_lock lock(m_project->getExecutionMutex());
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
    // A run the user ends tells Terminated twice, in the nested call and here. One that ended by
    // itself tells it here only, because its announcement came from the worker before this
    // termination began.
    emit stateChanged(orvogen::sim::ExecutionState::Terminated);
    {
        const std::lock_guard lock(m_project->getExecutionMutex());
        // After a user's termination the session is still held, since its withdrawal was no longer
        // observed; it is polled a last time before it goes.
        if (m_session) {
            m_session->pollHistory();
            m_session.reset();
        }
    }
    m_terminating = false;
}

// No worker counts as Terminated, so this holds before the first start as well as after
// terminate().
Execution::State Execution::getState() const {
    const std::lock_guard lock(m_project->getExecutionMutex());
    if (!m_thread)
        return orvogen::sim::ExecutionState::Terminated;
    return m_thread->getExecution()->getExecutionState();
}

bool Execution::isActive() const {
    const std::lock_guard lock(m_project->getExecutionMutex());
    return m_thread && m_session;
}

std::shared_ptr<orvogen::sim::session::ExecutionSession> Execution::getExecSession() const {
    const std::lock_guard lock(m_project->getExecutionMutex());
    return m_session;
}

void Execution::setThread(std::unique_ptr<orvogen::sim::ExecutionThread> thread) {
    const std::lock_guard lock(m_project->getExecutionMutex());
    // Leaves the old worker before the pointer changes, as observeExecution() works on whatever
    // m_thread holds; with no worker it does nothing.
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

void Execution::tell(std::function<void()> notice) {
    // The synchronous branch is what lets an end announced during terminate() nest inside it. In
    // the worker the notice is only stored, so no slot runs under locks the worker holds.
    if (QThread::currentThread() == thread()) {
        notice();
        return;
    }
    {
        const std::lock_guard lock(m_noticesMutex);
        m_notices.push_back(std::move(notice));
    }
    emit noticesLeft();
}

void Execution::on_noticesLeft() {
    std::vector<std::function<void()>> notices;
    {
        const std::lock_guard lock(m_noticesMutex);
        // Swapped out so that the notices run without the lock and the worker can leave more
        // meanwhile. Three notices left before the event loop turns are all run by the first call;
        // the two calls after it find an empty list.
        notices.swap(m_notices);
    }
    for (const auto& notice : notices)
        notice();
}

// Other states are dropped, since start, suspend and resume tell them themselves. The call is
// virtual, so a derived class's own ending steps run too.
void Execution::on_stateChangedPrivate(orvogen::sim::ExecutionState::State_t state) {
    if (state == orvogen::sim::ExecutionState::Terminated)
        terminate();
}

void Execution::on_notify(const orvogen::observer::DataRole& role, ObservableType*,
                          const zeb::core::variant::Variant& value) {
    switch (role) {
    case DataRole::StepEntered:
    case DataRole::StepLeft: {
        // An empty or null reference is not reported. The lambdas copy the pointer, which keeps
        // the object alive until the notice has run.
        const auto reference =
            value.isEmpty() ? nullptr : value.get<std::shared_ptr<orvogen::model::ProgramRef>>();
        if (!reference)
            return;
        if (role == DataRole::StepEntered)
            tell([this, reference] { emit enterProgramRef(reference); });
        else
            tell([this, reference] { emit leaveProgramRef(reference); });
        return;
    }
    case DataRole::ProgramStarted:
    case DataRole::ProgramStopped: {
        const auto program =
            value.isEmpty() ? nullptr : value.get<std::shared_ptr<orvogen::model::Program>>();
        if (!program)
            return;
        if (role == DataRole::ProgramStarted)
            tell([this, program] { emit enterProgram(program); });
        else
            tell([this, program] { emit leaveProgram(program); });
        return;
    }
    case DataRole::ExecutionSessionChanged: {
        const std::lock_guard lock(m_project->getExecutionMutex());
        // An empty value withdraws the session. A session of another type casts to null and is
        // treated the same way, with the project going back to editing.
        m_session = value.isEmpty() ? nullptr
                                    : std::dynamic_pointer_cast<orvogen::sim::session::ExecutionSession>(
                                          value.get<std::shared_ptr<orvogen::sdf::plugin::RunSession>>());
        if (m_runningToBeSignalled) {
            tell([this] { emit stateChanged(orvogen::sim::ExecutionState::Running); });
            m_runningToBeSignalled = false;
        }
        if (!m_session)
            tell([this] { m_project->setMode(Project::EditingMode); });
        // Heard again after the run's own observers of the core project.
        const auto core = m_project->orvogenProject();
        core->deregisterObserver(DataRole::GlobalVariableAdded, m_project);
        core->registerObserver(DataRole::GlobalVariableAdded, m_project);
        return;
    }
    case DataRole::ExecutionStateChanged: {
        const auto state = value.get<orvogen::sim::ExecutionState::State_t>();
        // Goes through the private signal because terminate() waits for the worker and so must not
        // run in it.
        tell([this, state] { emit stateChangedPrivate(state); });
        return;
    }
    default:
        return;
    }
}

} // namespace tolvane::project
