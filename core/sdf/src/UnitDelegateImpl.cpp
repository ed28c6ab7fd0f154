/*
 * Links one actor to the widget that shows it. Notifications from the subprogram, the actor, its
 * variables and a running session arrive in on_notify, which either changes the callback the
 * widget talks to or puts values into the history bundle and flushes it. Outside a run the actor
 * itself is the callback; during a run the session supplies one. The session pointer, the callback
 * and the bundle entries are changed under mutex(), but a session is asked for its callback before
 * that lock is taken.
 */
#include "orvogen/sdf/plugin/UnitDelegateImpl.h"

#include "ActorVariables.h"
#include "orvogen/model/Project.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/Connector.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/StateVariable.h"
#include "orvogen/sdf/plugin/RunSession.h"

#include <utility>

namespace orvogen::sdf::plugin {

using orvogen::observer::DataRole;
using ::plugin::gui::PropertyBuffer;
using ::plugin::gui::VariableHistoryBuffer;
using zeb::core::variant::Variant;

namespace {

// The constructor registers for these roles on each variable, and on_notify has a case for each; a
// role added here needs a case there, or it ends in the default and is ignored.
constexpr DataRole unitVariableRoles[] = {DataRole::ValueChanged, DataRole::VariableHistoryUpdated,
                                          DataRole::PropertyChanged, DataRole::TypeChanged};

enum class UnitVariableKind { Input, Output, StateVariable, None };

UnitVariableKind kindOf(const orvogen::model::Variable& variable) {
    if (const auto* connector = dynamic_cast<const Connector*>(&variable))
        return connector->getDirection() == ConnectorDirectionType::Input ? UnitVariableKind::Input
                                                                          : UnitVariableKind::Output;
    return dynamic_cast<const StateVariable*>(&variable) ? UnitVariableKind::StateVariable
                                                         : UnitVariableKind::None;
}

// The bundle takes histories, so a single present value is wrapped in one of its own.
std::shared_ptr<VariableHistoryBuffer> oneUnitValue(const Variant& value) {
    auto history = VariableHistoryBuffer::create(1);
    history->insert(value);
    return history;
}

// The session as the sender of its polls.
UnitDelegateImpl::ObservableType* pollsOf(const std::shared_ptr<RunSession>& session) {
    // Null for a null session and for one that is not an observable, which is why the callers test
    // the result before they use it.
    return dynamic_cast<UnitDelegateImpl::ObservableType*>(session.get());
}

} // namespace

UnitDelegateImpl::UnitDelegateImpl(const std::shared_ptr<Actor>& actor)
    : ::plugin::gui::UnitDelegate(actor.get(), nullptr), m_actor(actor) {
    // Without an actor nothing is observed, and executionMode answers 0.
    if (!m_actor)
        return;
    m_actor->getModel()->registerObserver(DataRole::ExecutionSessionChanged, this);
    m_actor->registerObserver(DataRole::GraphElementAdded, this);
    m_actor->registerObserver(DataRole::GraphElementRemoved, this);
    forEachVariable(*m_actor, [this](orvogen::model::Variable& variable) {
        for (DataRole role : unitVariableRoles)
            variable.registerObserver(role, this);
    });
    // A running session answers DelegateCreated on the actor, not on the
    // subprogram; without listening there a delegate made during a run would
    // never reach the run-time callback.
    m_actor->registerObserver(DataRole::ExecutionSessionChanged, this);
    // Sent last, so that an answer given during this call finds all the registrations in place.
    m_actor->notify(DataRole::DelegateCreated, m_actor.get(), Variant(this));
}

UnitDelegateImpl::~UnitDelegateImpl() {
    // The registrations hold a plain pointer to this object, so they have to go before it does.
    detachFromObservables();
}

::plugin::simulation::UnitCallback* UnitDelegateImpl::engineCallback() const {
    // bindSession and the graph cases of on_notify replace the callback under this same lock.
    std::lock_guard lock(mutex());
    return getSimCallback();
}

::plugin::gui::ExecutionMode_t UnitDelegateImpl::executionMode() const {
    return static_cast<::plugin::gui::ExecutionMode_t>(
        m_actor ? m_actor->getModel()->getProject()->executionMode() : 0);
}

void UnitDelegateImpl::on_notify(const DataRole& role, ObservableType* sender, const Variant& value) {
    switch (role) {
    case DataRole::GraphElementAdded: {
        // GraphElementRemoved drops this registration, so an actor that comes back needs it again.
        m_actor->getModel()->registerObserver(DataRole::ExecutionSessionChanged, this);
        std::shared_ptr<RunSession> session;
        {
            std::lock_guard lock(mutex());
            // The copy keeps the session alive for the calls after the lock, even if another
            // thread replaces m_session meanwhile.
            session = m_session;
            if (!session)
                setSimCallback(m_actor.get());
        }
        // Announced without our lock held: the session's answer runs its own
        // code, and takes its own locks, before it binds us.
        if (session) {
            if (ObservableType* polls = pollsOf(session))
                polls->registerObserver(DataRole::HistoryUpdated, this);
            m_actor->notify(DataRole::DelegateCreated, m_actor.get(), Variant(this));
        }
        return;
    }
    case DataRole::GraphElementRemoved: {
        m_actor->getModel()->deregisterObserver(DataRole::ExecutionSessionChanged, this);
        std::lock_guard lock(mutex());
        // Only the polls are dropped. m_session is kept, and GraphElementAdded uses it to
        // subscribe again.
        if (ObservableType* polls = pollsOf(m_session))
            polls->deregisterObserver(DataRole::HistoryUpdated, this);
        // The callback stays null until the actor is added again or a session change binds one.
        setSimCallback(nullptr);
        return;
    }
    case DataRole::ExecutionSessionChanged:
        // A null session in the value means that the run is over, and bindSession then goes back
        // to the edit-time values.
        bindSession(value.get<std::shared_ptr<RunSession>>());
        return;
    case DataRole::ValueChanged:
    case DataRole::PropertyChanged:
        addChange(sender);
        flush();
        return;
    // Neither role adds an entry here: HistoryUpdated sends what the polls have gathered so far,
    // and a type change just flushes.
    case DataRole::TypeChanged:
    case DataRole::HistoryUpdated:
        flush();
        return;
    case DataRole::VariableHistoryUpdated:
        // No flush at this point. Polled values of several variables collect in the bundle until
        // the session's HistoryUpdated sends them together.
        addPolled(sender, value);
        return;
    default:
        return;
    }
}

// The session is asked and subscribed to before the lock is taken: it may
// hold its own lock while it announces itself. The session ended is released
// after the lock: the last reference takes it down.
void UnitDelegateImpl::bindSession(const std::shared_ptr<RunSession>& session) {
    ::plugin::simulation::UnitCallback* const callback =
        session ? session->getActorCallback(m_actor) : m_actor.get();
    if (ObservableType* polls = pollsOf(session))
        polls->registerObserver(DataRole::HistoryUpdated, this);
    // Declared before the lock guard because locals are destroyed in reverse order: the mutex is
    // freed first, and the old session goes after it.
    std::shared_ptr<RunSession> ended;
    std::lock_guard lock(mutex());
    ended = std::exchange(m_session, session);
    // A starting run only needs its callback, since its values come in through polls; the
    // edit-time values are rebuilt only when a run has ended.
    if (session) {
        setSimCallback(callback);
        return;
    }
    // Has to come before showEditValues, which fills the same bundle; cleared afterwards, the
    // edit-time values would be lost.
    historyBundle().clear();
    setSimCallback(callback);
    showEditValues();
}

// After a run the widget shows the edit-time values again: the actor's inputs
// and state variables, and no output values.
void UnitDelegateImpl::showEditValues() {
    // No lock is taken here: bindSession calls this with mutex() already held.
    if (!getInterface() || !m_actor)
        return;
    ::plugin::gui::UnitHistoryBundle& bundle = historyBundle();
    for (const auto& [name, size] : registeredInputs())
        bundle.addInputHistory(name.c_str(), oneUnitValue(m_actor->readInput(name.c_str())));
    // Each registered output still gets an entry, but one that holds an empty value.
    for (const auto& [name, size] : registeredOutputs())
        bundle.addOutputHistory(name.c_str(), oneUnitValue(Variant()));
    for (const auto& [name, size] : registeredStateVariables())
        bundle.addStateVariableHistory(name.c_str(), oneUnitValue(m_actor->readStateVariable(name.c_str())));
}

// Where a watched variable's buffers go in the bundle; null for a variable
// the widget does not watch.
const UnitDelegateImpl::BundleEntry*
UnitDelegateImpl::entryOf(const orvogen::model::Variable& variable) const {
    using Bundle = ::plugin::gui::HistoryBundle;
    // Each entry pairs the two bundle methods for one kind of variable, so addChange and addPolled
    // can call through it without a switch of their own. The entries are static, so their
    // addresses stay valid after the return.
    static const BundleEntry input{&Bundle::addInputHistory, &Bundle::addInputPropertyHistory};
    static const BundleEntry output{&Bundle::addOutputHistory, &Bundle::addOutputPropertyHistory};
    static const BundleEntry state{&Bundle::addStateVariableHistory,
                                   &Bundle::addStateVariablePropertyHistory};
    const std::string& name = variable.getVarName();
    switch (kindOf(variable)) {
    case UnitVariableKind::Input:
        // The name is looked up only among those of its own kind: an input "a" is not found
        // because an output "a" is watched.
        return registeredInputs().contains(name) ? &input : nullptr;
    case UnitVariableKind::Output:
        return registeredOutputs().contains(name) ? &output : nullptr;
    case UnitVariableKind::StateVariable:
        return registeredStateVariables().contains(name) ? &state : nullptr;
    case UnitVariableKind::None:
        break;
    }
    return nullptr;
}

// The variable's current value and all its properties, for an attached widget.
void UnitDelegateImpl::addChange(ObservableType* sender) {
    std::lock_guard lock(mutex());
    auto* variable = dynamic_cast<orvogen::model::Variable*>(sender);
    if (!getInterface() || !variable)
        return;
    const BundleEntry* entry = entryOf(*variable);
    if (!entry)
        return;
    const char* name = variable->getVarName().c_str();
    (historyBundle().*entry->history)(name, oneUnitValue(variable->read()));
    (historyBundle().*entry->properties)(name, variable->getProperties());
}

// What a poll found: new values, changed properties, or both.
void UnitDelegateImpl::addPolled(ObservableType* sender, const Variant& value) {
    std::lock_guard lock(mutex());
    auto* variable = dynamic_cast<orvogen::model::Variable*>(sender);
    bool held = false;
    // The flag tells whether the value really held such a pair; a value of another type is ignored
    // below.
    const auto [history, properties] =
        value.get<std::pair<std::shared_ptr<VariableHistoryBuffer>, std::shared_ptr<PropertyBuffer>>>(&held);
    if (!variable || !held)
        return;
    const BundleEntry* entry = entryOf(*variable);
    if (!entry)
        return;
    const char* name = variable->getVarName().c_str();
    // Either half may be null or empty and is then skipped, so a poll that found only changed
    // properties adds no empty history.
    if (history && !history->empty())
        (historyBundle().*entry->history)(name, history);
    if (properties && !properties->empty())
        (historyBundle().*entry->properties)(name, properties);
}

} // namespace orvogen::sdf::plugin
